/*
 * Checks ShowPictureAt and ShowFullScreenPicture from the archive entry to the screen. Each test
 * packs PCX entries into an archive, starts the screen fixture with it, draws, and compares the
 * emulated video memory with a screen computed here. Palette registers, the display mode and the
 * number of window moves are read back where they matter. The fixture must be started before the
 * screen is filled and the picture is drawn, and window moves are counted as a difference taken
 * around the draw call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/xms_cache.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "pcx_writer.h"
#include "platform/pc/machine.h"
#include "screen_fixture.h"

namespace {

// Not zero, so a stored 0 can be told from an untouched byte, and not among the pixel values that
// the tests draw over it.
constexpr uint8_t Background = 0xEE;
constexpr uint32_t ScreenSize = 640 * 480;

// Fills the visible 640x480 bytes only. Memory behind them keeps its contents, so
// NothingStoredFrom(ScreenSize) still works after a fill.
void FillScreen(uint8_t value) {
  uint8_t* memory = pc::MutableVideoMemory();
  for (uint32_t i = 0; i < ScreenSize; ++i) memory[i] = value;
}

// True when no byte of video memory from `from` on differs from zero: nothing
// was stored past the screen.
bool NothingStoredFrom(uint32_t from) {
  // Depends on that memory being zero before the draw. A 0 stored there goes unnoticed, so the
  // pictures used with this check need other values.
  for (uint32_t i = from; i < pc::VideoMemoryBytes; ++i) {
    if (VideoByte(i) != 0) return false;
  }
  return true;
}

// Builds the expected screen: pixel i goes to row y + i / width and column x + i % width. With x =
// 10, y = 20 and width 5, pixel 7 lands at 21 * 640 + 12 = 13452. Nothing is clipped, so the
// caller's rectangle must lie on the screen, and width must not be 0 when there are pixels.
std::vector<uint8_t> ScreenWith(uint16_t x, uint16_t y, uint16_t width, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> screen(ScreenSize, Background);
  for (size_t i = 0; i < pixels.size(); ++i) {
    screen[(y + i / width) * 640 + x + i % width] = pixels[i];
  }
  return screen;
}

struct CodeCase {
  const char* what;
  uint16_t width;
  uint16_t height;
  // Only the coded bytes between header and palette, including the padding byte of odd rows.
  std::string data;
  std::vector<uint8_t> pixels;  // row by row
};

TEST(ShowPictureAt, DecodesTheRunLengthCode) {
  // A byte with both top bits set is a count in its low six bits, and the next byte is the value.
  // Rows are stored with an even length. In the last case C5h 07h fills the three pixels of row 0
  // and two of row 1, the padding byte AAh is dropped although it follows the run, and 08h is the
  // sixth pixel.
  const CodeCase cases[] = {
      {"C1h 07h is one pixel of 7", 2, 1, PcxBytes({0xC1, 0x07, 0x05}), {7, 5}},
      {"C5h C9h is five pixels of C9h",
       6,
       1,
       PcxBytes({0xC5, 0xC9, 0x01}),
       {0xC9, 0xC9, 0xC9, 0xC9, 0xC9, 1}},
      {"a lone C0h is one pixel of C0h", 2, 1, PcxBytes({0xC0, 0x00}), {0xC0, 0}},
      {"FFh is a run of 63", 64, 1, PcxBytes({0xFF, 0x04, 0x09}),
       [] {
         // The parentheses matter: they give 63 elements of 4, while braces would give the two
         // elements 63 and 4.
         std::vector<uint8_t> row(63, 4);
         row.push_back(9);
         return row;
       }()},
      {"width 5: a run of five and one padding byte per row",
       5,
       3,
       PcxBytes({0xC5, 0x01, 0x00, 0xC5, 0x02, 0x00, 0xC5, 0x03, 0x00}),
       {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}},
      {"a run longer than the row goes on in the next row",
       4,
       2,
       PcxBytes({0xC6, 0x09, 0x01, 0x02}),
       {9, 9, 9, 9, 9, 9, 1, 2}},
      {"odd width: the byte after the run is skipped when the row ends inside it",
       3,
       2,
       PcxBytes({0xC5, 0x07, 0xAA, 0x08}),
       {7, 7, 7, 7, 7, 8}},
  };
  for (const CodeCase& c : cases) {
    // The header holds the last column and row, not the size, hence the - 1: width is Xmax - Xmin
    // + 1.
    StartScreenFixture({{"P.PCX", PcxWithData(0, 0, c.width - 1, c.height - 1, c.data)}});
    FillScreen(Background);
    ShowPictureAt("P.PCX", 10, 20, false);
    EXPECT_EQ(ScreenSnapshot(), ScreenWith(10, 20, c.width, c.pixels)) << c.what;
  }
}

TEST(ShowPictureAt, UsesTheHeaderExtentsAndUpperCasesTheName) {
  PcxImage image = SolidPcxImage(3, 2, 0);
  image.pixels = {1, 2, 3, 4, 5, 6};
  // The second entry reuses the coded pixels of this file: what is left after the 128-byte header
  // and without the last 769 bytes, which are the marker and the 256 palette colours of three
  // bytes.
  std::string file = EncodePcx(image);
  // The same picture with Xmin, Ymin at (100, 50): only the extents count.
  std::string shifted = PcxWithData(100, 50, 102, 51, file.substr(128, file.size() - 128 - 769));
  StartScreenFixture({{"A.PCX", file}, {"B.PCX", shifted}});
  FillScreen(Background);
  ShowPictureAt("a.pcx", 0, 0, false);
  ShowPictureAt("B.PCX", 600, 400, false);
  std::vector<uint8_t> expected = ScreenWith(0, 0, 3, image.pixels);
  std::vector<uint8_t> second = ScreenWith(600, 400, 3, image.pixels);
  // Lays the second picture over the first. This works because no pixel of the picture has the
  // value Background.
  for (uint32_t i = 0; i < ScreenSize; ++i) {
    if (second[i] != Background) expected[i] = second[i];
  }
  EXPECT_EQ(ScreenSnapshot(), expected);
}

TEST(ShowPictureAt, StepsIntoTheNextBankInsideARow) {
  PcxImage image = SolidPcxImage(4, 2, 0);
  image.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  // Runs once with the default machine and once with split windows and 4 KB granularity. There a
  // step of 64 KB is 16 window units, yet CurrentBank must read 1 in both runs, since it counts
  // banks and not units.
  for (pc::MachineConfig config : {pc::MachineConfig{}, [] {
                                     pc::MachineConfig split;
                                     pc::UseSplitWindows(split);
                                     split.granularityKB = 4;
                                     return split;
                                   }()}) {
    StartScreenFixture({{"P.PCX", EncodePcx(image)}}, config);
    FillScreen(Background);
    // 102 * 640 + 255 = 65535, the last byte of bank 0. The first pixel therefore belongs to bank
    // 0 and the second to bank 1, with the change in the middle of a row.
    ShowPictureAt("P.PCX", 255, 102, false);
    EXPECT_EQ(VideoByte(65535), 1);
    EXPECT_EQ(VideoByte(65536), 2);
    EXPECT_EQ(ScreenSnapshot(), ScreenWith(255, 102, 4, image.pixels));
    EXPECT_EQ(Framebuffer.CurrentBank, 1);
  }
}

TEST(ShowPictureAt, WrapsPastTheRightEdgeOntoTheNextRow) {
  PcxImage image = SolidPcxImage(4, 2, 0);
  image.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  StartScreenFixture({{"P.PCX", EncodePcx(image)}});
  FillScreen(Background);
  ShowPictureAt("P.PCX", 638, 0, false);
  std::vector<uint8_t> expected(ScreenSize, Background);
  // Columns 638 and 639 take two pixels, and the other two continue at 640 and 641, the start of
  // the next screen row. The second picture row starts at 640 + 638 = 1278 and wraps in the same
  // way.
  const uint32_t offsets[] = {638, 639, 640, 641, 1278, 1279, 1280, 1281};
  for (int i = 0; i < 8; ++i) expected[offsets[i]] = image.pixels[i];
  EXPECT_EQ(ScreenSnapshot(), expected);
}

// A picture larger than one 30,000-byte chunk, with runs, literals and values
// above C0h, over the whole screen.
PcxImage BusyScreenPicture() {
  PcxImage image = SolidPcxImage(640, 480, 0);
  for (uint32_t y = 0; y < 480; ++y) {
    for (uint32_t x = 0; x < 640; ++x) {
      // The left 100 columns repeat one value per row and become runs; y is cut to a byte, so row
      // 300 holds 44. To the right, neighbours differ by 7 modulo 251 and cannot form runs, and
      // values from C0h on need a count byte of their own.
      image.pixels[y * 640 + x] = static_cast<uint8_t>(x < 100 ? y : (x * 7 + y * 13) % 251);
    }
  }
  return image;
}

TEST(ShowPictureAt, ReadsTheDataInChunksAndMovesTheWindowOncePerBank) {
  PcxImage image = BusyScreenPicture();
  std::string file = EncodePcx(image);
  // Guards the premise of the test: with a small file the data would fit in one chunk and the
  // refill would go untested.
  ASSERT_GT(file.size(), 300000u);
  StartScreenFixture({{"BIG.PCX", file}});
  uint32_t before = pc::WindowChanges(0);
  ShowPictureAt("BIG.PCX", 0, 0, false);
  EXPECT_EQ(ScreenSnapshot(), image.pixels);
  // Two positionings before the first pixel, then one per bank boundary.
  EXPECT_EQ(pc::WindowChanges(0) - before, 2u + 4u);
  EXPECT_TRUE(NothingStoredFrom(ScreenSize));
}

TEST(ShowPictureAt, DrawsTheSameFromTheExtendedMemoryCopy) {
  PcxImage image = BusyScreenPicture();
  StartScreenFixture({{"BIG.PCX", EncodePcx(image)}, {"AFTER.TXT", std::string(100, 'x')}});
  UploadArchive();
  // Without this check the test could pass by drawing from the archive file, and the copy would
  // not be tested.
  ASSERT_TRUE(Xms.XmsInUse);
  ShowPictureAt("BIG.PCX", 0, 0, true);
  EXPECT_EQ(ScreenSnapshot(), image.pixels);
  // The palette registers hold six bits per component, so the file's 8-bit values are shifted
  // right by two.
  EXPECT_EQ(DacComponent(146, 1), image.palette[3 * 146 + 1] >> 2);
}

TEST(ShowFullScreenPicture, Fills640x480InBanks0To4AndLoadsTheWholePalette) {
  PcxImage image = BusyScreenPicture();
  StartScreenFixture({{"INTRO.PCX", EncodePcx(image)}});
  uint32_t before = pc::WindowChanges(0);
  ShowFullScreenPicture("INTRO.PCX");
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vesa640x480);
  EXPECT_EQ(ScreenSnapshot(), image.pixels);
  EXPECT_EQ(pc::WindowChanges(0) - before, 1u + 4u);
  // All 256 entries are compared here, also 0 and 147, which ShowPictureAt leaves as they were.
  for (int k = 0; k < 256; ++k) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(DacComponent(k, c), image.palette[3 * k + c] >> 2) << k;
  }
  EXPECT_TRUE(NothingStoredFrom(ScreenSize));
}

TEST(ShowFullScreenPicture, SwitchesTo320x200ForAPictureOfThatSize) {
  PcxImage image = SolidPcxImage(320, 200, 0);
  // Values run from 1 to 200 and are never 0, so each drawn pixel differs from cleared memory. The
  // period of 200 does not divide the row length of 320, so neighbouring rows differ and a shifted
  // row would show.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(1 + i % 200);
  StartScreenFixture({{"LOW.PCX", EncodePcx(image)}});
  ShowFullScreenPicture("LOW.PCX");
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vga320x200);
  EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), pc::VideoMemory()));
  EXPECT_TRUE(NothingStoredFrom(64000));
  EXPECT_EQ(DacComponent(200, 0), image.palette[600] >> 2);
}

TEST(ShowFullScreenPicture, WritesOtherSizesAsOneRunInTheCurrentMode) {
  PcxImage image = SolidPcxImage(3, 2, 0);
  image.pixels = {1, 2, 3, 4, 5, 6};
  StartScreenFixture({{"P.PCX", EncodePcx(image)}});
  FillScreen(Background);
  ShowFullScreenPicture("P.PCX");
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vesa640x480);
  // No row handling: the padding byte 0 of the odd rows is a pixel too.
  EXPECT_EQ(ScreenSnapshot(), ScreenWith(0, 0, 640, {1, 2, 3, 0, 4, 5, 6, 0}));
}

// Entries that are not sound pictures: nothing is read outside the entry and
// nothing is stored outside the screen.
struct BadCase {
  const char* what;
  // For a cut archive the directory still gets the full length of these bytes as the entry's size.
  std::string bytes;
  size_t bytesInFile;  // 0: all; otherwise the archive ends after this many
  uint16_t x;
  uint16_t y;
  std::vector<uint8_t> pixels;  // what is drawn at (x, y), as rows of `width`
  uint16_t width;
  uint8_t red100;  // red of palette entry 100 afterwards: 50 as before, or from the file
};

// Codes count pixels as runs of at most 63, without regard to row ends. For 200 pixels that is
// three runs of 63 and one of 11, whose count byte is CBh. A multiple of 63 leaves no rest, and
// the test for it avoids writing a count of 0.
std::string PixelsData(size_t count, uint8_t value) {
  std::string data;
  for (; count >= 63; count -= 63) data += PcxBytes({0xFF, value});
  if (count > 0) data += PcxBytes({0xC0 | static_cast<int>(count), value});
  return data;
}

TEST(ShowPictureAt, StaysInsideTheEntryAndTheScreenForBadPictures) {
  const PcxPalette palette = DistinctPalette();  // entry 100 has red 100, shown as 25
  const std::string fourPixels = PcxWithData(0, 0, 1, 1, PcxBytes({1, 2, 3, 4}), palette);
  // The sizes sit right at the limits. 896 is one byte less than 128 + 1 + 768, extents 5 to 4
  // give width 4 - 5 + 1 = 0, and from row 470 on only 10 * 640 = 6400 pixels fit. A cut at 128 +
  // 3 + 150 leaves 50 palette colours, so entry 100 is read as 0.
  const BadCase cases[] = {
      {"an entry shorter than header, marker and palette", std::string(896, '\x11'), 0, 0, 0, {}, 1, 50},
      {"width 0", PcxWithData(5, 0, 4, 3, PcxBytes({1, 2, 3}), palette), 0, 0, 0, {}, 1, 25},
      {"height 0", PcxWithData(0, 9, 3, 8, PcxBytes({1, 2, 3}), palette), 0, 0, 0, {}, 1, 25},
      {"data ends before the picture is complete",
       PcxWithData(0, 0, 3, 3, PcxBytes({1, 2}), palette),
       0,
       0,
       0,
       {1, 2},
       4,
       25},
      {"a count byte without its value byte",
       PcxWithData(0, 0, 3, 0, PcxBytes({1, 0xC3}), palette),
       0,
       0,
       0,
       {1},
       4,
       25},
      {"more data than the header's rows",
       PcxWithData(0, 0, 1, 0, PcxBytes({1, 2, 3, 4}), palette),
       0,
       0,
       0,
       {1, 2},
       2,
       25},
      {"width 65,535 runs on to the end of the screen and stops",
       PcxWithData(0, 0, 65534, 0, PixelsData(20000, 0x44), palette), 0, 0, 470,
       std::vector<uint8_t>(6400, 0x44), 640, 25},
      {"height 65,535 below the last row stops at the end of the screen",
       PcxWithData(0, 0, 639, 65534, PixelsData(640 * 100, 0x45), palette), 0, 0, 400,
       std::vector<uint8_t>(640 * 80, 0x45), 640, 25},
      {"placed below the last row", fourPixels, 0, 0, 480, {}, 1, 25},
      {"placed at the largest coordinates", fourPixels, 0, 65535, 65535, {}, 1, 25},
      {"the archive ends inside the image data",
       PcxWithData(0, 0, 9, 0, PcxBytes({1, 2, 3, 4, 5, 6, 7, 8}), palette),
       128 + 3,
       0,
       0,
       {1, 2, 3},
       10,
       0},
      {"the archive ends inside the palette",
       PcxWithData(0, 0, 1, 0, PcxBytes({1, 2}), palette),
       128 + 3 + 3 * 50,
       0,
       0,
       {1, 2},
       2,
       0},
      {"the archive ends inside the header",
       PcxWithData(0, 0, 9, 0, PcxBytes({1, 2, 3}), palette),
       60,
       0,
       0,
       {},
       1,
       50},
  };
  for (const BadCase& c : cases) {
    if (c.bytesInFile == 0) {
      // An entry behind the picture whose bytes would show if the decoder
      // read past the picture's own.
      StartScreenFixture({{"BAD.PCX", c.bytes}, {"NEXT.TXT", std::string(40000, '\x77')}});
    } else {
      StartScreenFixture({{"BAD.PCX", c.bytes.substr(0, c.bytesInFile)}});
      // The directory now promises more bytes than the archive holds, so the reads come up short.
      DirRow(1).Size = static_cast<int32_t>(c.bytes.size());
    }
    // 200 >> 2 is 50, the red value that marks a palette entry as untouched in the checks below.
    for (int k = 0; k < 256; ++k) SetPaletteEntry(static_cast<uint8_t>(k), 200, 100, 40);
    FillScreen(Background);
    ShowPictureAt("BAD.PCX", c.x, c.y, true);
    std::vector<uint8_t> expected(ScreenSize, Background);
    for (size_t i = 0; i < c.pixels.size(); ++i) {
      uint32_t offset = static_cast<uint32_t>((uint32_t{c.y} + i / c.width) * 640 + c.x + i % c.width);
      if (offset < ScreenSize) expected[offset] = c.pixels[i];
    }
    EXPECT_EQ(ScreenSnapshot(), expected) << c.what;
    EXPECT_TRUE(NothingStoredFrom(ScreenSize)) << c.what;
    // Entries 0 and 147 must keep the preset colour even in the cases where entry 100 takes the
    // one from the file.
    EXPECT_EQ(DacComponent(0, 0), 50) << c.what;
    EXPECT_EQ(DacComponent(147, 0), 50) << c.what;
    EXPECT_EQ(DacComponent(100, 0), c.red100) << c.what;
  }
}

TEST(ShowPictureAt, DrawsNothingForANameThatIsNotInTheDirectory) {
  StartScreenFixture({{"P.PCX", EncodePcx(SolidPcxImage(4, 4, 9))}});
  for (int k = 0; k < 256; ++k) SetPaletteEntry(static_cast<uint8_t>(k), 200, 100, 40);
  FillScreen(Background);
  ShowPictureAt("OPTIO.PCX", 59, 144, true);
  ShowFullScreenPicture("INTRO.PCX");
  EXPECT_EQ(ScreenSnapshot(), std::vector<uint8_t>(ScreenSize, Background));
  for (int k = 0; k < 256; ++k) EXPECT_EQ(DacComponent(k, 0), 50) << k;
}

TEST(ShowFullScreenPicture, StopsAtTheEndOfTheScreen) {
  struct Case {
    uint16_t width;
    uint16_t height;
    uint32_t pixels;
    uint32_t screenBytes;
  };
  const Case cases[] = {
      {640, 480, 640 * 490, 640 * 480},  // more data than the header says
      {640, 481, 640 * 481, 640 * 480},
      {320, 200, 70000, 64000},
  };
  for (const Case& c : cases) {
    StartScreenFixture({{"P.PCX", PcxWithData(0, 0, c.width - 1, c.height - 1, PixelsData(c.pixels, 0x33))}});
    ShowFullScreenPicture("P.PCX");
    uint32_t drawn = 0;
    // Counts the bytes that have the picture's value. Together with the check behind the screen
    // this shows that drawing filled the screen completely and then stopped.
    for (uint32_t i = 0; i < c.screenBytes; ++i) drawn += VideoByte(i) == 0x33;
    EXPECT_EQ(drawn, c.screenBytes) << c.width << "x" << c.height;
    EXPECT_TRUE(NothingStoredFrom(c.screenBytes)) << c.width << "x" << c.height;
  }
}

}  // namespace
