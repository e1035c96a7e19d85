// The decoder stores runs and stretches of single pixels a window span at a
// time; here it is held against a plain pixel-at-a-time decoding of the same
// stream, over pictures whose runs cross bank boundaries, row ends and the
// 30,000-byte chunks the data is read in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/pictures.h"
#include "pcx_writer.h"
#include "platform/pc/machine.h"
#include "screen_fixture.h"

namespace {

constexpr uint8_t Background = 0xEE;
constexpr uint32_t ChunkBytes = 30000;

// What the screen holds after decoding, worked out one pixel at a time: runs
// go on across row ends, an odd width skips the next stream byte after each
// row, and nothing is stored from the screen's end on.
struct Reference {
  std::vector<uint8_t> screen;
  uint32_t bankChanges = 0;
};

Reference DecodeOneByOne(const std::string& data, uint32_t start, uint32_t width, uint32_t height,
                         uint32_t rowLength, uint32_t screenBytes, bool rows) {
  Reference result{std::vector<uint8_t>(screenBytes, Background), 0};
  uint32_t offset = start;
  uint32_t bank = start >> 16;
  auto moveTo = [&](uint32_t next) {
    offset = next;
    if (offset < screenBytes && (offset >> 16) != bank) {
      bank = offset >> 16;
      ++result.bankChanges;
    }
  };
  size_t at = 0;
  uint32_t column = 0;
  uint32_t rowsDone = 0;
  while (at < data.size()) {
    uint8_t byte = static_cast<uint8_t>(data[at++]);
    uint32_t length = 1;
    if (byte > 0xC0) {
      if (at == data.size()) break;
      length = byte & 0x3F;
      byte = static_cast<uint8_t>(data[at++]);
    }
    for (uint32_t i = 0; i < length; ++i) {
      if (offset >= screenBytes) return result;
      result.screen[offset] = byte;
      moveTo(offset + 1);
      if (rows && ++column == width) {
        column = 0;
        if (++rowsDone == height) return result;
        moveTo(static_cast<uint32_t>(int64_t{offset} + int64_t{rowLength} - width));
        if (width % 2 == 1 && at < data.size()) ++at;
      }
    }
  }
  return result;
}

// A stream of runs up to 63 long and stretches of single pixels (values up to
// C0h), with a count byte as the last byte of the first chunk so that its
// value byte comes from the next one.
std::string MixedStream(uint32_t bytes, uint32_t seed) {
  std::string data;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  while (data.size() < bytes) {
    if (data.size() == ChunkBytes - 1) {
      data += static_cast<char>(0xC0 + 1 + next() % 63);
      data += static_cast<char>(next() % 256);
    } else if (next() % 3 == 0 && data.size() != ChunkBytes - 2) {
      data += static_cast<char>(0xC0 + 1 + next() % 63);
      data += static_cast<char>(next() % 256);
    } else {
      uint32_t stretch = 1 + next() % 40;
      for (uint32_t k = 0; k < stretch && data.size() < ChunkBytes - 1; ++k) {
        data += static_cast<char>(next() % 0xC1);
      }
      for (uint32_t k = 0; k < stretch && data.size() >= ChunkBytes; ++k)
        data += static_cast<char>(next() % 0xC1);
    }
  }
  return data;
}

std::vector<uint8_t> Screen(uint32_t bytes) {
  return std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + bytes);
}

struct PlacedCase {
  const char* what;
  uint16_t width;
  uint16_t height;
  uint16_t x;
  uint16_t y;
  uint16_t granularityKB;
  uint32_t streamBytes;
};

TEST(PcxSpans, PlacedPicturesMatchPixelByPixelDecoding) {
  const PlacedCase cases[] = {
      {"whole screen, even width", 640, 480, 0, 0, 64, 200000},
      {"odd width across every bank", 333, 470, 3, 5, 64, 160000},
      {"first pixel on the last byte of bank 0", 64, 100, 255, 102, 4, 9000},
      {"wider than the screen", 700, 300, 10, 0, 16, 150000},
      {"width 1", 1, 480, 639, 0, 64, 2000},
      {"runs past the bottom of the screen", 200, 400, 0, 300, 64, 90000},
      {"more rows than the stream holds", 640, 480, 0, 0, 64, 40000},
  };
  uint32_t seed = 7;
  for (const PlacedCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = MixedStream(c.streamBytes, seed++);
    std::string file = PcxWithData(0, 0, c.width - 1, c.height - 1, data);
    pc::MachineConfig config;
    config.granularityKB = c.granularityKB;
    StartScreenFixture({{"P.PCX", file}}, config);
    std::fill_n(pc::MutableVideoMemory(), pc::VideoMemoryBytes, Background);
    uint32_t before = pc::WindowChanges(0);
    ShowPictureAt("P.PCX", c.x, c.y, false);
    Reference expected =
        DecodeOneByOne(data, uint32_t{c.y} * 640 + c.x, c.width, c.height, 640, 640 * 480, true);
    EXPECT_EQ(Screen(640 * 480), expected.screen);
    // Bank 0 at the start, the placement's bank, then one per change.
    EXPECT_EQ(pc::WindowChanges(0) - before, 2 + expected.bankChanges);
    EXPECT_EQ(pc::VideoMemory()[640 * 480], Background) << "stored past the screen";
  }
}

TEST(PcxSpans, FullScreenPicturesMatchPixelByPixelDecoding) {
  struct FullCase {
    const char* what;
    uint16_t width;
    uint16_t height;
    uint32_t streamBytes;
    uint32_t screenBytes;
    uint8_t pastScreen;  // the mode set of 320x200 clears the first 64 KB
  };
  const FullCase cases[] = {
      {"640x480 with more data than pixels", 640, 480, 260000, 640 * 480, Background},
      {"640x480 with less", 640, 480, 50000, 640 * 480, Background},
      {"320x200", 320, 200, 70000, 320 * 200, 0},
  };
  uint32_t seed = 99;
  for (const FullCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = MixedStream(c.streamBytes, seed++);
    StartScreenFixture({{"F.PCX", PcxWithData(0, 0, c.width - 1, c.height - 1, data)}});
    std::fill_n(pc::MutableVideoMemory(), pc::VideoMemoryBytes, Background);
    ShowFullScreenPicture("F.PCX");
    Reference expected = DecodeOneByOne(data, 0, c.width, c.height, c.width, c.screenBytes, false);
    EXPECT_EQ(Screen(c.screenBytes), expected.screen);
    EXPECT_EQ(pc::VideoMemory()[c.screenBytes], c.pastScreen) << "stored past the screen";
  }
}

}  // namespace
