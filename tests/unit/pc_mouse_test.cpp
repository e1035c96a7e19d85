/*
 * Checks the emulated mouse driver from both sides: the host feeds in positions and buttons, and
 * the program reads them back through the platform calls. Between the two lie the ranges the
 * program sets, which clamp the pointer, and a one-time warp notice that tells the host when the
 * program moved it. The last tests cover polling, where a status call that finds no change counts
 * as idle and lets virtual time pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

struct Status {
  uint16_t buttons, x, y;
};

Status GetStatus() {
  Status s{};
  platform::MouseGetStatus(s.buttons, s.x, s.y);
  return s;
}

TEST(MouseDriver, ResetPutsThePointerAtTheCentreWithButtonsUp) {
  pc::ResetMachine(pc::MachineConfig{});
  // Position, buttons and range are all moved off their reset values first, so that the reset has
  // something to undo.
  pc::SetMouseFromHost(10, 10);
  pc::SetMouseButtons(true, true);
  platform::MouseSetHorizontalRange(100, 200);
  EXPECT_EQ(platform::MouseResetDriver(), 0xFFFF);
  const Status s = GetStatus();
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 240);
  EXPECT_EQ(s.buttons, 0);
  // The range is the whole screen again.
  pc::SetMouseFromHost(639, 479);
  EXPECT_EQ(GetStatus().x, 639);
  EXPECT_EQ(GetStatus().y, 479);
}

TEST(MouseDriver, PositionStaysInsideTheRange) {
  pc::ResetMachine(pc::MachineConfig{});
  platform::MouseResetDriver();
  platform::MouseSetHorizontalRange(0, 625);
  platform::MouseSetVerticalRange(0, 470);
  struct Case {
    int hostX, hostY;
    uint16_t x, y;
  };
  // With ranges 0..625 and 0..470 both limits are inclusive: 626 becomes 625, 471 becomes 470 and
  // -5 becomes 0.
  for (const Case c :
       {Case{639, 479, 625, 470}, Case{-5, -5, 0, 0}, Case{268, 100, 268, 100}, Case{626, 471, 625, 470}}) {
    pc::SetMouseFromHost(c.hostX, c.hostY);
    const Status s = GetStatus();
    EXPECT_EQ(s.x, c.x) << c.hostX;
    EXPECT_EQ(s.y, c.y) << c.hostY;
  }
  // A new range pulls the pointer in; limits may come in either order.
  platform::MouseSetHorizontalRange(620, 1);
  // The limits 620 and 1 are sorted into 1..620. The last case left the pointer at 625, so it
  // moves to 620 with no new host input.
  EXPECT_EQ(GetStatus().x, 620);
  pc::SetMouseFromHost(268, 0);
  EXPECT_EQ(GetStatus().x, 268);
  pc::SetMouseFromHost(630, 0);
  EXPECT_EQ(GetStatus().x, 620);
  platform::MouseSetVerticalRange(200, 460);
  // The last host position had y = 0, which the new lower limit lifts to 200.
  EXPECT_EQ(GetStatus().y, 200);
}

TEST(MouseDriver, ButtonsAndSetPositionAreReported) {
  pc::ResetMachine(pc::MachineConfig{});
  platform::MouseResetDriver();
  struct Case {
    bool left, right;
    uint16_t word;
  };
  // Left is bit 0 and right is bit 1, so both together give 1 + 2 = 3.
  for (const Case c :
       {Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 3}, Case{false, false, 0}}) {
    pc::SetMouseButtons(c.left, c.right);
    EXPECT_EQ(GetStatus().buttons, c.word);
  }
  uint16_t x = 0, y = 0;
  // No warp is pending until the program itself sets a position. The warp then carries the clamped
  // x, 620 rather than 700, and taking it clears it.
  EXPECT_FALSE(pc::TakeMouseWarp(x, y));
  platform::MouseSetHorizontalRange(1, 620);
  platform::MouseSetPosition(700, 50);
  EXPECT_EQ(GetStatus().x, 620);
  ASSERT_TRUE(pc::TakeMouseWarp(x, y));
  EXPECT_EQ(x, 620);
  EXPECT_EQ(y, 50);
  EXPECT_FALSE(pc::TakeMouseWarp(x, y));
}

TEST(MouseDriver, AbsentDriverAnswersZeroAndIgnoresRequests) {
  pc::MachineConfig config;
  config.mousePresent = false;
  pc::ResetMachine(config);
  EXPECT_EQ(platform::MouseResetDriver(), 0);
  pc::SetMouseFromHost(100, 100);
  pc::SetMouseButtons(true, true);
  platform::MouseSetPosition(10, 10);
  const Status s = GetStatus();
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);
  uint16_t x, y;
  EXPECT_FALSE(pc::TakeMouseWarp(x, y));
}

// Lives at namespace scope so that the captureless lambda below can reach it.
std::vector<bool> idleFlags;

TEST(MouseDriver, StatusPollIsIdleOnlyWhenNothingChanged) {
  pc::ResetMachine(pc::MachineConfig{});
  static const pc::Presenter recorder{[](pc::PollKind kind, bool idle) {
                                        if (kind == pc::PollKind::Mouse) idleFlags.push_back(idle);
                                        return false;
                                      },
                                      nullptr, nullptr, nullptr, nullptr};
  pc::InstallPresenter(&recorder);
  idleFlags.clear();
  GetStatus();  // same as after reset
  pc::SetMouseFromHost(1, 2);
  GetStatus();  // moved
  GetStatus();  // still
  pc::SetMouseButtons(true, false);
  GetStatus();  // pressed
  pc::InstallPresenter(nullptr);
  // The first call matches the reset state and is idle; the move, the unchanged repeat and the
  // press give false, true, false.
  EXPECT_EQ(idleFlags, (std::vector<bool>{true, false, true, false}));
}

TEST(MouseDriver, IdleStatusPollsLetVirtualTimePass) {
  pc::ResetMachine(pc::MachineConfig{});
  for (int i = 0; i < 10; ++i) GetStatus();
  // Nothing changes between the ten calls, so all are idle and together advance the clock by 10 ×
  // 1,000 microseconds.
  EXPECT_EQ(pc::NowMicroseconds(), 10000u);
}

}  // namespace
