/*
 * Checks the VGA registers that a program reaches through raw port access: the palette (DAC) ports
 * and the retrace bit of the input status port. Palette tests write through the ports and compare
 * with pc::DacPalette or with a read back. Retrace tests run on virtual time, so the counts and
 * start times they expect are exact and do not depend on the speed of the host.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

// Port 0x3C8 sets the write index, and each byte sent to 0x3C9 then fills the next component.
void WriteDac(uint8_t index, std::initializer_list<uint8_t> components) {
  platform::PortOut(0x3C8, index);
  for (uint8_t value : components) platform::PortOut(0x3C9, value);
}

TEST(Dac, WritesAutoIncrementAndKeepSixBits) {
  pc::ResetMachine(pc::MachineConfig{});
  // Two and a third entries from 10: the index moves on after every third component.
  WriteDac(10, {1, 2, 3, 0x40 | 4, 0xFF, 0x3F, 7});
  // Entry 10 takes 1, 2, 3. Entry 11 takes the next three with the top two bits masked off: 0x44
  // becomes 4 and 0xFF becomes 0x3F. The 7 is left for entry 12.
  const auto& dac = pc::DacPalette();
  EXPECT_EQ(dac[10][0], 1);
  EXPECT_EQ(dac[10][2], 3);
  EXPECT_EQ(dac[11][0], 4);
  EXPECT_EQ(dac[11][1], 0x3F);
  EXPECT_EQ(dac[11][2], 0x3F);
  EXPECT_EQ(dac[12][0], 7);
  EXPECT_EQ(dac[12][1], 0);  // not yet written
}

TEST(Dac, IndexWrapsFrom255To0) {
  pc::ResetMachine(pc::MachineConfig{});
  WriteDac(255, {10, 20, 30, 40, 50, 60});
  EXPECT_EQ(pc::DacPalette()[255][2], 30);
  EXPECT_EQ(pc::DacPalette()[0][0], 40);
  EXPECT_EQ(pc::DacPalette()[0][2], 60);
}

TEST(Dac, ReadBackFollowsItsOwnIndex) {
  pc::ResetMachine(pc::MachineConfig{});
  WriteDac(254, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Port 0x3C7 sets the read index. Nine reads from 254 pass through 255 and wrap to entry 0.
  platform::PortOut(0x3C7, 254);
  uint8_t got[9];
  for (uint8_t& value : got) value = platform::PortIn(0x3C9);
  const uint8_t want[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], want[i]) << i;
  // A new write index restarts the component count too.
  WriteDac(3, {11});
  // The 11 left entry 3 one component in. Without the restart, 12 would land in the second
  // component.
  WriteDac(3, {12, 13, 14});
  EXPECT_EQ(pc::DacPalette()[3][0], 12);
  EXPECT_EQ(platform::PortIn(0x60), 0xFF);
}

bool Retrace() { return (platform::PortIn(0x3DA) & 0x08) != 0; }

// Counts the starts of a retrace in one second of virtual time.
int RetracesInOneSecond() {
  int starts = 0;
  bool previous = Retrace();
  // Nothing but port reads and clock queries happens here, so the reads themselves must move
  // virtual time on for the loop to end.
  while (pc::NowMicroseconds() < 1000000) {
    const bool now = Retrace();
    // The read may have crossed the one-second mark, so the time is checked again before the start
    // is counted.
    if (now && !previous && pc::NowMicroseconds() < 1000000) ++starts;
    previous = now;
  }
  return starts;
}

TEST(InputStatus, RetraceBitFollowsTheFrameRateOfTheMode) {
  struct Case {
    const char* name;
    void (*setMode)();
    int hz;
  };
  const Case cases[] = {
      {"640x480", [] { platform::VesaSetMode(0x101); }, 60},
      {"320x200", [] { platform::BiosSetVideoMode(0x13); }, 70},
      {"text", [] { platform::BiosSetVideoMode(0x03); }, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::ResetMachine(pc::MachineConfig{});
    c.setMode();
    EXPECT_EQ(RetracesInOneSecond(), c.hz);
  }
}

TEST(InputStatus, WaitForRetraceEndsAtTheStartOfTheNextOne) {
  pc::ResetMachine(pc::MachineConfig{});
  platform::VesaSetMode(0x101);
  for (int frame = 0; frame < 3; ++frame) {
    int reads = 0;
    while (Retrace()) ++reads;
    while (!Retrace()) ++reads;
    // So few reads are enough only if a polling loop makes time jump ahead instead of creeping.
    EXPECT_LE(reads, 4);
    // 480 of 525 lines at 60 frames per second, so frame n's retrace starts at (n + 480/525) / 60 s.
    const uint64_t start = (frame * 525 + 480) * 1000000ull / (60 * 525);
    // Frame 0 gives 480 × 1,000,000 / 31,500 = 15,238 microseconds and frame 1 gives 31,904. The
    // tolerance of 1 covers rounding.
    EXPECT_NEAR(static_cast<double>(pc::NowMicroseconds()), static_cast<double>(start), 1.0);
  }
}

}  // namespace
