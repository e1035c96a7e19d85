/*
 * Runs the mouse calls against a simulated PC, with host input injected through the pc functions
 * and read back through the calls under test. Mouse is global state, so StartMachine resets both
 * it and the machine before each case. A test that reads buttons or positions first stores
 * MouseReset's answer in Mouse.MousePresent, because MouseReset leaves that flag alone.
 */
#include <gtest/gtest.h>

#include "input/mouse.h"
#include "platform/pc/machine.h"
#include "test_presenter.h"

namespace {

void StartMachine(bool mouse) {
  pc::MachineConfig config;
  config.mousePresent = mouse;
  pc::ResetMachine(config);
  ResetMouse();
}

TEST(MouseReset, ReportsWhetherADriverIsInstalled) {
  for (bool installed : {true, false}) {
    StartMachine(installed);
    EXPECT_EQ(MouseReset(), installed);
    EXPECT_FALSE(Mouse.MousePresent);  // the callers set it from the answer
  }
}

TEST(MouseButtons, ReportTheDriversButtonBits) {
  struct Case {
    bool left;
    bool right;
  };
  const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    StartMachine(true);
    Mouse.MousePresent = MouseReset();
    pc::SetMouseButtons(c.left, c.right);
    // On failure the two flags print as digits, so "10" means only the left button was held.
    EXPECT_EQ(LeftButton(), c.left) << c.left << c.right;
    EXPECT_EQ(RightButton(), c.right) << c.left << c.right;
  }
}

TEST(MouseButtons, AreFalseWithoutAskingWhenNoMouseIsPresent) {
  StartMachine(true);
  MouseReset();
  // The driver is installed and both buttons are held, so only this flag can make the answers
  // false.
  Mouse.MousePresent = false;
  pc::SetMouseButtons(true, true);
  ScopedTestPresenter presenter;
  EXPECT_FALSE(LeftButton());
  EXPECT_FALSE(RightButton());
  EXPECT_EQ(PollCount(pc::PollKind::Mouse), 0u);
}

TEST(SetMouseWindow, KeepsThePositionInsideTheRange) {
  struct Case {
    int hostX;
    int hostY;
    uint16_t x;
    uint16_t y;
  };
  // Limits are inclusive: 626 is cut to 625, while y = 470 passes unchanged.
  const Case cases[] = {{639, 479, 625, 470}, {626, 471, 625, 470}, {0, 0, 0, 0}, {300, 470, 300, 470}};
  for (const Case& c : cases) {
    StartMachine(true);
    Mouse.MousePresent = MouseReset();
    SetMouseWindow(0, 0, 625, 470);
    pc::SetMouseFromHost(c.hostX, c.hostY);
    EXPECT_EQ(MouseX(), c.x) << c.hostX << ", " << c.hostY;
    EXPECT_EQ(MouseY(), c.y) << c.hostX << ", " << c.hostY;
  }
  // The range that the return from the boss-key screen sets.
  StartMachine(true);
  Mouse.MousePresent = MouseReset();
  SetMouseWindow(1, 1, 620, 460);
  // One position tests both ends: x rises from 0 to 1, y drops from 479 to 460.
  pc::SetMouseFromHost(0, 479);
  EXPECT_EQ(MouseX(), 1);
  EXPECT_EQ(MouseY(), 460);
}

TEST(SetMousePos, HoldsUntilTheMouseMoves) {
  StartMachine(true);
  Mouse.MousePresent = MouseReset();
  SetMousePos(268, 300);
  EXPECT_EQ(MouseX(), 268);
  EXPECT_EQ(MouseY(), 300);
  // A second read gives the same value, so reading does not use up the set position.
  EXPECT_EQ(MouseX(), 268);
  uint16_t x = 0, y = 0;
  EXPECT_TRUE(pc::TakeMouseWarp(x, y));
  EXPECT_EQ(x, 268);
  // Only x differs from the set position, and the host's 280 replaces 268.
  pc::SetMouseFromHost(280, 300);
  EXPECT_EQ(MouseX(), 280);
}

}  // namespace
