/*
 * Checks the machine's clock in its two forms. With no presenter installed, time is virtual and
 * moves by delays and idle polls; with the fake presenter, time is whatever presenterTime holds,
 * and the fake records the polls and waits it is handed. The fixture starts each test on a fresh
 * machine and removes the presenter afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

// Shared by the fake's callbacks and the tests. A test may set presenterTime directly, so advanced
// separately sums only the time that was waited.
uint64_t presenterTime = 0;
uint64_t advanced = 0;
std::vector<std::pair<pc::PollKind, bool>> polls;
std::string caption;

const pc::Presenter fake{
    [](pc::PollKind kind, bool idle) {
      polls.emplace_back(kind, idle);
      return false;
    },
    [](uint64_t microseconds) {
      advanced += microseconds;
      presenterTime += microseconds;
    },
    [] { return presenterTime; },
    nullptr,
    [](const std::string& text) { caption = text; },
};

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ResetMachine(pc::MachineConfig{});
    presenterTime = advanced = 0;
    polls.clear();
  }
  // The installed presenter outlives a test unless it is removed here, and would then drive the
  // tests that follow.
  void TearDown() override { pc::InstallPresenter(nullptr); }
};

TEST_F(Clock, TickCountIsTheFloorOf18Point2PerSecond) {
  pc::InstallPresenter(&fake);
  struct Case {
    uint64_t microseconds;
    uint32_t ticks;
  };
  // One tick lasts 1000000 / 18.2 = 54945.05 microseconds, so 54945 is still tick 0 and 54946 is
  // tick 1. A whole day gives 86400 * 18.2 = 1572480 and needs the 64-bit time.
  for (const Case c : {Case{0, 0}, Case{54945, 0}, Case{54946, 1}, Case{5000000, 91},
                       Case{3600000000ull, 65520}, Case{86400000000ull, 1572480}}) {
    presenterTime = c.microseconds;
    EXPECT_EQ(platform::BiosTickCount(), c.ticks) << c.microseconds;
  }
}

TEST_F(Clock, VirtualClockMovesOnlyByDelaysAndIdlePolls) {
  EXPECT_EQ(pc::NowMicroseconds(), 0u);
  platform::DelayMilliseconds(250);
  EXPECT_EQ(pc::NowMicroseconds(), 250000u);
  platform::KeyWaiting();     // idle: 1 ms
  platform::BiosTickCount();  // idle: 1 ms
  EXPECT_EQ(pc::NowMicroseconds(), 252000u);
  pc::PushKey('a', 0);
  platform::KeyWaiting();  // a key is waiting: no time passes
  EXPECT_EQ(pc::NowMicroseconds(), 252000u);
  // A five-second wait on the tick count ends after five seconds of virtual time.
  const uint32_t start = platform::BiosTickCount();
  // The empty loop ends because each reading is itself an idle poll and adds a millisecond; 91
  // ticks are five seconds.
  while (platform::BiosTickCount() < start + 91) {
  }
  // The start may fall anywhere within a tick, so the end is exact only to about one tick, 55 ms.
  EXPECT_NEAR(static_cast<double>(pc::NowMicroseconds()), 253000.0 + 5000000.0, 55000.0);
}

TEST_F(Clock, PresenterGetsThePollsAndTheWaits) {
  pc::InstallPresenter(&fake);
  platform::DelayMilliseconds(100);
  platform::BiosTickCount();
  platform::KeyWaiting();
  uint16_t b, x, y;
  platform::MouseGetStatus(b, x, y);
  platform::PortIn(0x3DA);
  const std::vector<std::pair<pc::PollKind, bool>> want = {{pc::PollKind::Delay, true},
                                                           {pc::PollKind::Ticks, true},
                                                           {pc::PollKind::Keyboard, true},
                                                           {pc::PollKind::Mouse, true},
                                                           {pc::PollKind::StatusPort, true}};
  EXPECT_EQ(polls, want);
  // Only the delay moved the time. With a presenter installed, the polls add no millisecond of
  // their own.
  EXPECT_EQ(advanced, 100000u);
  EXPECT_EQ(pc::NowMicroseconds(), 100000u);

  platform::SetCaption("%[kal-vor]% #02");
  EXPECT_EQ(caption, "%[kal-vor]% #02");
  EXPECT_EQ(pc::Caption(), "%[kal-vor]% #02");
}

TEST_F(Clock, SpinningOnTheStatusPortSleepsUntilTheBitChanges) {
  pc::InstallPresenter(&fake);
  platform::VesaSetMode(0x101);
  // Bit 0x08 of port 0x3DA is set during the vertical retrace.
  presenterTime = 1000;  // in the visible part of frame 0
  EXPECT_EQ(platform::PortIn(0x3DA) & 0x08, 0);
  EXPECT_EQ(advanced, 0u);  // a first read costs nothing
  // The second read in a row counts as waiting, so it sleeps up to the change and returns the new
  // bit.
  EXPECT_EQ(platform::PortIn(0x3DA) & 0x08, 0x08);
  // Frame 0's retrace starts at line 480 of 525, 60 frames per second.
  EXPECT_EQ(presenterTime, 15239u);
}

}  // namespace
