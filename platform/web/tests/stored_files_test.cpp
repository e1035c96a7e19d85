// The zip and PNG files that the browser build writes without zlib.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/web/crc32.h"
#include "platform/web/store_zip.h"
#include "platform/web/stored_png.h"

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is made unsigned before the shift, since a value of 128 or more moved up by 24
  // bits does not fit a signed int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(StoredFiles, Crc32IsTheZipAndPngOne) {
  const std::string check = "123456789";
  // 0xCBF43926 is the well-known check value of this CRC for the digits 1 to 9.
  EXPECT_EQ(web_files::Crc32(0, reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
  const uint32_t first = web_files::Crc32(0, reinterpret_cast<const uint8_t*>(check.data()), 4);
  // Passing the first result back in must continue the sum, so 4 bytes and then 5 give the same
  // value as all 9 at once.
  EXPECT_EQ(web_files::Crc32(first, reinterpret_cast<const uint8_t*>(check.data()) + 4, 5), 0xCBF43926u);
}

// Reads every member back through the central directory, as an unzipper does.
TEST(StoredFiles, ZipMembersAreFoundThroughTheCentralDirectory) {
  // The members cover a plain file, one in a folder with more than 65,535 bytes, and one with no
  // bytes at all.
  const std::vector<web_files::ZipMember> members = {
      {"KAL-01.TXT", {'h', 'e', 'l', 'l', 'o', '\r', '\n'}, 0},
      {"SAVED.2/ABRA1.PCX", std::vector<uint8_t>(70000, 0x5A), 0},
      {"EMPTY", {}, 0},
  };
  const std::vector<uint8_t> zip = web_files::StoreZip(members);
  // The end record is 22 bytes long when the archive has no comment, so it can be found by
  // counting back from the end.
  const size_t end = zip.size() - 22;
  ASSERT_EQ(Le32(zip, end), 0x06054B50u);
  ASSERT_EQ(Le16(zip, end + 10), members.size());
  size_t entry = Le32(zip, end + 16);
  // The directory must run right up to the end record, with no gap or overlap.
  EXPECT_EQ(entry + Le32(zip, end + 12), end);
  for (const web_files::ZipMember& member : members) {
    ASSERT_EQ(Le32(zip, entry), 0x02014B50u) << member.name;
    const uint32_t size = Le32(zip, entry + 24);
    const uint16_t nameLength = Le16(zip, entry + 28);
    // The name follows the 46 fixed bytes of a directory entry.
    EXPECT_EQ(std::string(zip.begin() + static_cast<long>(entry) + 46,
                          zip.begin() + static_cast<long>(entry) + 46 + nameLength),
              member.name);
    const size_t local = Le32(zip, entry + 42);
    ASSERT_EQ(Le32(zip, local), 0x04034B50u) << member.name;
    EXPECT_EQ(Le16(zip, local + 8), 0) << "stored";
    // The data starts after the 30 fixed bytes of the local header, its name and its extra field,
    // whose lengths are read from that header and not from the directory.
    const size_t data = local + 30 + Le16(zip, local + 26) + Le16(zip, local + 28);
    // Must hold before the comparison below, which reads as many bytes from the archive as the
    // member has.
    ASSERT_EQ(size, member.bytes.size());
    EXPECT_TRUE(std::equal(member.bytes.begin(), member.bytes.end(), zip.begin() + static_cast<long>(data)))
        << member.name;
    EXPECT_EQ(Le32(zip, entry + 16), web_files::Crc32(0, member.bytes.data(), member.bytes.size()))
        << member.name;
    // Name, extra field and comment vary in length, so all three are added to reach the next
    // entry.
    entry += 46 + nameLength + Le16(zip, entry + 30) + Le16(zip, entry + 32);
  }
}

TEST(StoredFiles, StoredPngDecodesToTheSamePixelsAndPalette) {
  // Larger than one stored block of 65,535 bytes.
  screen::IndexedImage image;
  // With a filter byte per row the raw data is 641 * 480 = 307,680 bytes, which makes four full
  // blocks and a last one of 45,540.
  image.width = 640;
  image.height = 480;
  // Row y starts with 129 * y modulo 256, so neighbouring rows differ and a shifted or repeated
  // row would show.
  for (int i = 0; i < 640 * 480; ++i) image.pixels.push_back(static_cast<uint8_t>((i * 7 + i / 640) % 256));
  for (int i = 0; i < 256; ++i) {
    image.palette.push_back(
        {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2)});
  }
  const std::vector<uint8_t> bytes = web_files::EncodeStoredPng(image);

  png_image decoded;
  // libpng wants the structure zeroed and its version set before the first call.
  std::memset(&decoded, 0, sizeof decoded);
  decoded.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&decoded, bytes.data(), bytes.size())) << decoded.message;
  ASSERT_EQ(decoded.width, 640u);
  ASSERT_EQ(decoded.height, 480u);
  ASSERT_EQ(decoded.colormap_entries, 256u);
  // The format has to be chosen before the two buffers are made, because their size macros read
  // it.
  decoded.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(decoded));
  std::vector<uint8_t> colours(PNG_IMAGE_COLORMAP_SIZE(decoded));
  ASSERT_TRUE(png_image_finish_read(&decoded, nullptr, pixels.data(), 0, colours.data())) << decoded.message;
  // The colour of each pixel through each file's palette.
  for (int i = 0; i < 640 * 480; i += 997) {
    // Colours are compared instead of indices, so the test still holds if the decoder numbers its
    // palette differently.
    const auto& want = image.palette[image.pixels[i]];
    // Each entry of the decoded palette takes three bytes, red, green and blue.
    const uint8_t* got = &colours[pixels[i] * 3];
    ASSERT_EQ((std::array<uint8_t, 3>{got[0], got[1], got[2]}), want) << "pixel " << i;
  }
}

}  // namespace
