/*
 * Checks the emulated display: the 64 KB windows into video memory, the VESA BIOS answers and the
 * effect of setting a mode. Tests configure a machine, set a mode, and then compare what goes
 * through the window pointers with the flat memory seen by pc::VideoMemory. Window positions count
 * in granularity units, so the same bank has a different number on each configuration. The window
 * pointers are fetched anew after each move, because a move changes where they point.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

// The machine is reset first, so window positions and change counts start afresh. A failed ASSERT
// here leaves just this helper; the calling test runs on.
void SetVesaMode(const pc::MachineConfig& config) {
  pc::ResetMachine(config);
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
}

pc::MachineConfig WithGranularity(uint16_t kb) {
  pc::MachineConfig config;
  config.granularityKB = kb;
  return config;
}

TEST(VesaWindow, BankThreeLandsAtItsByteForEachGranularity) {
  struct Case {
    uint16_t granularityKB;
    uint16_t position;  // bank 3 in granularity units
  };
  // Bank 3 starts at 3 × 64 = 192 KB, which is 48 units of 4 KB, 12 of 16 KB or 3 of 64 KB.
  for (const Case c : {Case{4, 48}, Case{16, 12}, Case{64, 3}}) {
    SCOPED_TRACE(c.granularityKB);
    SetVesaMode(WithGranularity(c.granularityKB));
    EXPECT_EQ(platform::VesaSetWindow(0, c.position), 0x004F);
    EXPECT_EQ(pc::WindowPosition(0), c.position);
    platform::VideoWriteWindow()[0x1234] = 0xAB;
    EXPECT_EQ(pc::VideoMemory()[3 * 65536 + 0x1234], 0xAB);
    EXPECT_EQ(platform::VideoReadWindow()[0x1234], 0xAB);
    // The last byte of the window is the last byte of bank 3.
    platform::VideoWriteWindow()[65535] = 0x5C;
    EXPECT_EQ(pc::VideoMemory()[4 * 65536 - 1], 0x5C);
  }
}

TEST(VesaWindow, PositionIsClampedSoTheWindowStaysInsideVideoMemory) {
  struct Case {
    uint16_t granularityKB;
    uint16_t asked;
    uint16_t highest;  // (VideoMemoryBytes - 64 KB) / granularity
  };
  // The highest start is 1,024 KB in each case: 16 × 64, 64 × 16 or 256 × 4. The last case asks
  // for exactly that limit and must be left alone.
  for (const Case c :
       {Case{64, 17, 16}, Case{64, 0xFFFF, 16}, Case{16, 65, 64}, Case{4, 300, 256}, Case{4, 256, 256}}) {
    SCOPED_TRACE(c.asked);
    SetVesaMode(WithGranularity(c.granularityKB));
    platform::VesaSetWindow(0, c.asked);
    EXPECT_EQ(pc::WindowPosition(0), c.highest);
    const uint8_t* window = platform::VideoReadWindow();
    EXPECT_GE(window, pc::VideoMemory());
    EXPECT_LE(window + 65536, pc::VideoMemory() + pc::VideoMemoryBytes);
    // At the highest position the window's last byte is also the last byte of video memory, so the
    // clamp gives away no space.
    platform::VideoWriteWindow()[65535] = 0x77;
    EXPECT_EQ(pc::VideoMemory()[pc::VideoMemoryBytes - 1], 0x77);
  }
}

TEST(VesaWindow, SplitWindowsSendStoresThroughAAndLoadsThroughB) {
  pc::MachineConfig config;
  pc::UseSplitWindows(config);
  SetVesaMode(config);
  platform::VesaSetWindow(0, 1);  // writes: bank 1
  platform::VesaSetWindow(1, 2);  // reads: bank 2
  // Stored directly in video memory, since the write window points at bank 1 and cannot reach bank
  // 2.
  pc::MutableVideoMemory()[2 * 65536 + 10] = 0x42;
  platform::VideoWriteWindow()[10] = 0x99;
  EXPECT_EQ(pc::VideoMemory()[65536 + 10], 0x99);
  EXPECT_EQ(platform::VideoReadWindow()[10], 0x42);
  // Each window counts its own moves, and the mode set before them adds none.
  EXPECT_EQ(pc::WindowChanges(0), 1u);
  EXPECT_EQ(pc::WindowChanges(1), 1u);
}

TEST(VesaWindow, WithoutWindowBOnlyWindowAMovesAndBothPointersFollowIt) {
  SetVesaMode(pc::MachineConfig{});
  platform::VesaSetWindow(0, 2);
  // The call is refused: position 1 stays 0, and the read pointer keeps following window A to bank
  // 2.
  EXPECT_NE(platform::VesaSetWindow(1, 4), 0x004F);
  EXPECT_EQ(pc::WindowPosition(1), 0);
  EXPECT_EQ(platform::VideoReadWindow(), pc::VideoMemory() + 2 * 65536);
  EXPECT_EQ(platform::VideoWriteWindow(), pc::VideoMemory() + 2 * 65536);
  EXPECT_EQ(pc::WindowChanges(0), 1u);
}

TEST(VesaBios, AbsentBiosDoesNotAnswer) {
  pc::MachineConfig config;
  config.vesaPresent = false;
  pc::ResetMachine(config);
  uint8_t info[512] = {};
  EXPECT_NE(platform::VesaControllerInfo(info), 0x4F);
  // A low byte of 0x4F means that the VESA function is supported, so here it must be something
  // else, and the display stays in text mode.
  EXPECT_NE(platform::VesaSetMode(0x101) & 0xFF, 0x4F);
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Text80x25);

  pc::ResetMachine(pc::MachineConfig{});
  EXPECT_EQ(platform::VesaControllerInfo(info), 0x4F);
  EXPECT_EQ(std::memcmp(info, "VESA", 4), 0);
}

TEST(VesaBios, ModeInformationBlockCarriesTheHostSettings) {
  struct Case {
    uint8_t windowA;
    uint8_t windowB;
    uint16_t granularityKB;
  };
  for (const Case c : {Case{0x07, 0x00, 64}, Case{0x05, 0x03, 4}, Case{0x03, 0x05, 16}}) {
    pc::MachineConfig config;
    config.windowAAttributes = c.windowA;
    config.windowBAttributes = c.windowB;
    config.granularityKB = c.granularityKB;
    pc::ResetMachine(config);
    uint8_t info[256];
    // The filler is neither 0 nor one of the expected values, so a byte the call left unwritten
    // would show up, down to info[255].
    std::memset(info, 0xEE, sizeof info);
    ASSERT_EQ(platform::VesaModeInfo(0x101, info), 0x004F);
    EXPECT_EQ(info[2], c.windowA);
    EXPECT_EQ(info[3], c.windowB);
    // Words are stored low byte first; the shift binds tighter than the |, so no parentheses are
    // needed.
    EXPECT_EQ(info[4] | info[5] << 8, c.granularityKB);
    EXPECT_EQ(info[6] | info[7] << 8, 64);     // window size
    EXPECT_EQ(info[16] | info[17] << 8, 640);  // bytes per line
    EXPECT_EQ(info[18] | info[19] << 8, 640);
    EXPECT_EQ(info[20] | info[21] << 8, 480);
    EXPECT_EQ(info[25], 8);   // bits per pixel
    EXPECT_EQ(info[255], 0);  // the whole block is written
  }
  uint8_t info[256];
  // Mode 0x103 is not offered, so asking about it must not report success.
  EXPECT_NE(platform::VesaModeInfo(0x103, info), 0x004F);
}

TEST(VideoModes, EveryModeSetClearsTheScreen) {
  pc::ResetMachine(pc::MachineConfig{});
  // Memory is filled with a nonzero byte before each graphics mode set, otherwise the zeros found
  // afterwards would prove nothing.
  std::memset(pc::MutableVideoMemory(), 0x3C, pc::VideoMemoryBytes);
  platform::VesaSetMode(0x101);
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vesa640x480);
  EXPECT_EQ(pc::VideoMemory()[0], 0);
  EXPECT_EQ(pc::VideoMemory()[640 * 480 - 1], 0);

  std::memset(pc::MutableVideoMemory(), 0x3C, 65536);
  platform::BiosSetVideoMode(0x13);
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vga320x200);
  // 320 × 200 = 64,000 bytes, so 63999 is the last pixel.
  EXPECT_EQ(pc::VideoMemory()[63999], 0);
  // Both pointers are the one 64,000-byte screen, whatever the windows did before.
  EXPECT_EQ(platform::VideoWriteWindow(), pc::VideoMemory());
  EXPECT_EQ(platform::VideoReadWindow(), pc::VideoMemory());

  platform::BiosSetVideoMode(0x03);
  platform::ConsoleWrite("abc", 3);
  // Setting the mode that is already active still clears: "abc" gives way to blanks (0x20) in
  // attribute 0x07, and the cursor returns to column 1.
  platform::BiosSetVideoMode(0x03);
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Text80x25);
  EXPECT_EQ(pc::Text().cells[0][0], 0x0720);
  EXPECT_EQ(pc::Text().cursorColumn, 1);
}

TEST(VideoModes, VesaModeSetPutsTheWindowsBackAtZero) {
  SetVesaMode(WithGranularity(16));
  // 20 units of 16 KB put the window at 320 KB, and the switch to text mode comes in between, so
  // the second VESA mode set has a stale position to undo.
  platform::VesaSetWindow(0, 20);
  platform::BiosSetVideoMode(0x03);
  platform::VesaSetMode(0x101);
  EXPECT_EQ(pc::WindowPosition(0), 0);
  EXPECT_EQ(platform::VideoWriteWindow(), pc::VideoMemory());
}

}  // namespace
