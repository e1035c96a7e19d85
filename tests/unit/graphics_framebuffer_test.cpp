/*
 * Checks how pixels reach video memory through 64 KB banks, and how the display modes and the
 * retrace wait behave. A pixel's offset is split into a bank and a position inside it; the bank is
 * turned into a window position in units of the card's granularity, and CurrentBank remembers it
 * so that an unchanged bank costs no window move. The tests repeat this for one shared window and
 * for separate read and write windows, and compare with the raw memory of the emulated machine.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "graphics/framebuffer.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "test_presenter.h"

namespace {

pc::MachineConfig WithGranularity(uint16_t kb) {
  pc::MachineConfig config;
  config.granularityKB = kb;
  return config;
}

pc::MachineConfig SplitWindows(uint16_t kb = 64) {
  pc::MachineConfig config = WithGranularity(kb);
  pc::UseSplitWindows(config);
  return config;
}

// Sums both windows, so that a move of either one is noticed.
uint32_t AllWindowChanges() { return pc::WindowChanges(0) + pc::WindowChanges(1); }

TEST(VesaPresent, IsTheAnswerOfTheVesaBios) {
  for (bool present : {true, false}) {
    pc::MachineConfig config;
    config.vesaPresent = present;
    pc::ResetMachine(config);
    ResetFramebuffer();
    EXPECT_EQ(VesaPresent(), present);
  }
}

TEST(SetGraphicsMode, ChoosesWindowsFromWindowAAttributes) {
  struct Case {
    uint8_t windowA;
    uint8_t windowB;
    uint8_t readWindow;
    uint8_t writeWindow;
    bool separate;
  };
  // In the VESA mode information bit 0 marks a window that exists, bit 1 one that can be read and
  // bit 2 one that can be written. 05h therefore is write-only and 03h read-only, and window B has
  // to take the role that A lacks.
  const Case cases[] = {
      {0x07, 0x00, 0, 0, false},  // A reads and writes
      {0x05, 0x03, 1, 0, true},   // A writes only
      {0x03, 0x05, 0, 1, true},   // A reads only
  };
  for (const Case& c : cases) {
    pc::MachineConfig config;
    config.windowAAttributes = c.windowA;
    config.windowBAttributes = c.windowB;
    StartScreenFixture({}, config);
    EXPECT_EQ(Framebuffer.ReadWindow, c.readWindow) << int(c.windowA);
    EXPECT_EQ(Framebuffer.WriteWindow, c.writeWindow) << int(c.windowA);
    EXPECT_EQ(Framebuffer.SeparateWindows, c.separate) << int(c.windowA);
    EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vesa640x480);
  }
}

TEST(SetGraphicsMode, ReadsTheGranularityAndLeavesCurrentBankAlone) {
  for (uint16_t kb : std::initializer_list<uint16_t>{4, 16, 64}) {
    StartScreenFixture({}, WithGranularity(kb));
    EXPECT_EQ(Framebuffer.WindowGranularity, kb);
    SetWriteBank(3);
    // Setting the mode again must not reset CurrentBank to 0, so later code cannot take bank 0 for
    // granted.
    SetGraphicsMode();
    EXPECT_EQ(Framebuffer.CurrentBank, 3);
  }
}

TEST(SetWriteBank, PositionsTheWindowInGranularityUnits) {
  struct Case {
    uint16_t granularity;
    uint16_t bank;
    uint16_t position;
  };
  // The position is the bank times 64 divided by the granularity: bank 3 at 4 KB gives 3 * 16 =
  // 48, at 16 KB 3 * 4 = 12, and at 64 KB just 3.
  const Case cases[] = {
      {4, 3, 48}, {16, 3, 12}, {64, 3, 3}, {4, 4, 64}, {16, 1, 4}, {64, 0, 0},
  };
  for (const Case& c : cases) {
    StartScreenFixture({}, WithGranularity(c.granularity));
    SetWriteBank(c.bank);
    EXPECT_EQ(pc::WindowPosition(0), c.position) << c.granularity << " KB, bank " << c.bank;
    EXPECT_EQ(Framebuffer.CurrentBank, c.bank);
    SetReadBank(0);
    EXPECT_EQ(pc::WindowPosition(0), 0);
    EXPECT_EQ(Framebuffer.CurrentBank, 0);
  }
}

TEST(SetWriteBank, KeepsOnlyTheLowByteInCurrentBank) {
  StartScreenFixture();
  SetWriteBank(0x0102);
  EXPECT_EQ(Framebuffer.CurrentBank, 0x02);
}

// A move of one window must leave the other where it was. CurrentBank is shared by both and holds
// the bank set last, here 2, although the read window is still at bank 3.
TEST(SetReadBank, MovesTheReadWindowAndSetWriteBankTheWriteWindowWhenSplit) {
  for (uint16_t kb : std::initializer_list<uint16_t>{4, 16, 64}) {
    StartScreenFixture({}, SplitWindows(kb));
    const uint16_t unitsPerBank = static_cast<uint16_t>(64 / kb);
    SetReadBank(3);
    EXPECT_EQ(pc::WindowPosition(Framebuffer.ReadWindow), 3 * unitsPerBank);
    EXPECT_EQ(pc::WindowPosition(Framebuffer.WriteWindow), 0);
    SetWriteBank(2);
    EXPECT_EQ(pc::WindowPosition(Framebuffer.WriteWindow), 2 * unitsPerBank);
    EXPECT_EQ(pc::WindowPosition(Framebuffer.ReadWindow), 3 * unitsPerBank);
    EXPECT_EQ(Framebuffer.CurrentBank, 2);
  }
}

// Pixels around the bank boundaries, written on every window layout.
TEST(PutPixel, StoresAtRowTimes640PlusColumn) {
  struct Pixel {
    uint16_t x;
    uint16_t y;
    uint32_t offset;
  };
  // The pairs sit on both sides of a bank boundary: 102 * 640 + 255 = 65535 is the last byte of
  // bank 0, and the next column starts bank 1. Row 307 does the same for banks 2 and 3.
  const Pixel pixels[] = {
      {0, 0, 0},          {255, 102, 65535},  {256, 102, 65536},  {512, 204, 131072}, {127, 307, 196607},
      {128, 307, 196608}, {384, 409, 262144}, {639, 479, 307199}, {640, 0, 640},  // beyond the right edge:
                                                                                  // the next row
  };
  const pc::MachineConfig configs[] = {WithGranularity(64), WithGranularity(16), WithGranularity(4),
                                       SplitWindows(64), SplitWindows(4)};
  for (const pc::MachineConfig& config : configs) {
    StartScreenFixture({}, config);
    // Starts at 1 and rises, so that no stored pixel equals the empty memory's 0; the count of
    // nonzero bytes below relies on that.
    uint8_t colour = 1;
    for (const Pixel& p : pixels) {
      PutPixel(p.x, p.y, colour);
      EXPECT_EQ(VideoByte(p.offset), colour)
          << "(" << p.x << ", " << p.y << ") granularity " << config.granularityKB << " split "
          << Framebuffer.SeparateWindows;
      EXPECT_EQ(Framebuffer.CurrentBank, p.offset >> 16);
      ++colour;
    }
    uint32_t written = 0;
    for (uint32_t i = 0; i < pc::VideoMemoryBytes; ++i) written += VideoByte(i) != 0;
    EXPECT_EQ(written, std::size(pixels)) << "a pixel was also stored somewhere else";
  }
}

TEST(GetPixel, LoadsThroughTheReadWindow) {
  const pc::MachineConfig configs[] = {WithGranularity(64), WithGranularity(4), SplitWindows(16)};
  for (const pc::MachineConfig& config : configs) {
    StartScreenFixture({}, config);
    uint8_t* memory = pc::MutableVideoMemory();
    memory[65535] = 0x11;
    memory[65536] = 0x22;
    memory[307199] = 0x33;
    EXPECT_EQ(GetPixel(255, 102), 0x11);
    EXPECT_EQ(GetPixel(256, 102), 0x22);
    EXPECT_EQ(Framebuffer.CurrentBank, 1);
    EXPECT_EQ(GetPixel(639, 479), 0x33);
    EXPECT_EQ(GetPixel(255, 102), 0x11);
  }
}

TEST(PutPixel, PositionsTheWindowOnlyWhenTheBankChanges) {
  StartScreenFixture();
  PutPixel(255, 102, 1);
  uint32_t before = pc::WindowChanges(0);
  PutPixel(256, 102, 2);
  EXPECT_EQ(pc::WindowChanges(0), before + 1);
  PutPixel(257, 102, 3);
  // Offset 203 * 640 + 639 = 130559 is still below 131072, where bank 2 starts, so the window
  // stays put.
  PutPixel(639, 203, 4);
  EXPECT_EQ(pc::WindowChanges(0), before + 1);
  EXPECT_EQ(VideoByte(65535), 1);
  EXPECT_EQ(VideoByte(65536), 2);
}

// With one shared window a bank set for reading serves the write as well. (256, 102) is offset
// 65536 in bank 1, so the window need not move.
TEST(PutPixel, TrustsCurrentBankLeftByARead) {
  StartScreenFixture();
  SetReadBank(1);
  uint32_t before = AllWindowChanges();
  PutPixel(256, 102, 9);
  EXPECT_EQ(AllWindowChanges(), before);
  EXPECT_EQ(VideoByte(65536), 9);
}

TEST(SetLowResMode, SwitchesTo320x200UntilTheNextGraphicsMode) {
  StartScreenFixture();
  SetLowResMode();
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vga320x200);
  EXPECT_EQ(ScreenRowLength(), 320);
  EXPECT_EQ(ScreenBytes(), 64000u);
  SetGraphicsMode();
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vesa640x480);
  EXPECT_EQ(ScreenRowLength(), 640);
  EXPECT_EQ(ScreenBytes(), 307200u);
}

TEST(WaitRetrace, ReturnsWhenTheNextRetraceBegins) {
  // When the retraces of this machine begin, and how far apart they are.
  uint64_t firstStart = 0;
  uint64_t frame = 0;
  {
    // Measures the retrace times on a fresh machine. The cases below start from a fresh fixture
    // again, so the same times apply to them.
    StartScreenFixture();
    ScopedTestPresenter presenter;
    WaitRetrace();
    firstStart = pc::NowMicroseconds();
    WaitRetrace();
    frame = pc::NowMicroseconds() - firstStart;
  }
  // These bounds accept a refresh rate between 40 and 100 Hz.
  ASSERT_GT(frame, 10000u);
  ASSERT_LT(frame, 25000u);
  // Called early in a frame, it returns at the start of that frame's retrace;
  // called inside a retrace, it lets that one pass and returns at the next.
  struct Case {
    uint64_t calledAt;
    uint64_t returnsAt;
  };
  // Half a frame before the first start the wait ends at that start. 200 microseconds after it the
  // retrace is still on, so the wait must last until one whole frame after the start.
  const Case cases[] = {
      {firstStart - frame / 2, firstStart},
      {firstStart + 200, firstStart + frame},
  };
  for (const Case& c : cases) {
    StartScreenFixture();
    ScopedTestPresenter presenter;
    AdvanceTestClock(c.calledAt);
    WaitRetrace();
    EXPECT_NEAR(static_cast<double>(pc::NowMicroseconds()), static_cast<double>(c.returnsAt), 150.0)
        << "called at " << c.calledAt;
  }
}

}  // namespace
