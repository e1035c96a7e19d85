/*
 * Builds a PNG in memory from an indexed picture, with the image data framed but not compressed.
 * EncodeStoredPng prepares the contents of each chunk, and PutChunk adds the length, type and CRC
 * around them. The pixel rows first pass through StoredZlib, which cuts them into deflate blocks
 * and ends with an Adler-32 sum. The chunks must go out in the order written here, since a reader
 * needs the header and palette before the pixels.
 */
#include "platform/web/stored_png.h"

#include <algorithm>
#include <string_view>

#include "platform/web/crc32.h"

namespace web_files {
namespace {

// A stored block gives its length in 16 bits, so one block can hold no more.
constexpr size_t LargestStoredBlock = 65535;

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length, which is why start is taken after the length
  // went out.
  Put32(out, Crc32(0, out.data() + start, out.size() - start));
}

uint32_t Adler32(const std::vector<uint8_t>& bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// A zlib stream of stored deflate blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t offset = 0;
  // The body runs at least once, so empty input still gives a final block. 70,000 bytes give a
  // block of 65,535 with flag 0, then one of 4,465 with flag 1.
  do {
    const size_t length = std::min(LargestStoredBlock, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    // The inverted length follows as a check; both go low byte first, unlike the numbers from
    // Put32.
    out.push_back(static_cast<uint8_t>(~length));
    out.push_back(static_cast<uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + static_cast<long>(offset),
               raw.begin() + static_cast<long>(offset + length));
    offset += length;
  } while (offset < raw.size());
  Put32(out, Adler32(raw));
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeStoredPng(const screen::IndexedImage& image) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(image.width));
  Put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);
  std::vector<uint8_t> palette;
  for (const auto& colour : image.palette) palette.insert(palette.end(), colour.begin(), colour.end());
  PutChunk(out, "PLTE", palette);
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(image.width + 1) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter: none
    const auto row = image.pixels.begin() + static_cast<long>(y) * image.width;
    raw.insert(raw.end(), row, row + image.width);
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace web_files
