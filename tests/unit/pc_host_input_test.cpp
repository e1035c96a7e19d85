// Host input queued by a presenter reaches a polling program in the order it
// arrived, one mouse change at a time: what a loop that polls the keyboard,
// the position, the left button and the right button, in that order, sees.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "test_presenter.h"

namespace {

struct Status {
  uint16_t buttons = 0, x = 0, y = 0;
};

Status Read() {
  Status s;
  platform::MouseGetStatus(s.buttons, s.x, s.y);
  return s;
}

// The passes of a reader-like loop, as a log: "m X,Y" for a move it noticed,
// "d X,Y" for a press with the place it was noticed at, "u" for a release,
// "k C" for a key.
std::string Observe(const std::function<void()>& queue) {
  pc::ResetMachine(pc::MachineConfig{});
  ScopedTestPresenter presenter({}, 1u << 30);
  EXPECT_EQ(platform::MouseResetDriver(), 0xFFFF);
  queue();
  std::string log;
  uint16_t noticedX = 320, noticedY = 240;
  bool down = false;
  for (int pass = 0; pass < 100; ++pass) {
    if (platform::KeyWaiting()) log += std::string("k ") + static_cast<char>(platform::ReadKeyByte()) + " ";
    const uint16_t x = Read().x, y = Read().y;
    if (x != noticedX || y != noticedY) {
      noticedX = x;
      noticedY = y;
      log += "m " + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    const bool left = (Read().buttons & 1) != 0;
    if (left != down) {
      down = left;
      log += down ? "d " + std::to_string(noticedX) + "," + std::to_string(noticedY) + " " : "u ";
    }
    Read();  // the right button
  }
  return log;
}

void Click() {
  pc::QueueMouseButton(pc::MouseButton::Left, true);
  pc::QueueMouseButton(pc::MouseButton::Left, false);
}

TEST(HostInput, AProgramSeesEveryChangeInTheOrderItArrived) {
  struct Case {
    const char* name;
    std::function<void()> queue;
    const char* seen;
  };
  const Case cases[] = {
      {"move, press and release at once", [] { pc::QueueMouseMove(10, 20), Click(); }, "m 10,20 d 10,20 u "},
      {"press and release at once", Click, "d 320,240 u "},
      {"two quick clicks", [] { Click(), Click(); }, "d 320,240 u d 320,240 u "},
      {"moves in a row: the last counts", [] { pc::QueueMouseMove(1, 2), pc::QueueMouseMove(3, 4); },
       "m 3,4 "},
      {"a key, then a click", [] { pc::QueueKey('a', 0x1E), pc::QueueMouseMove(5, 6), Click(); },
       "k a m 5,6 d 5,6 u "},
      {"a click, then a key", [] { pc::QueueMouseMove(5, 6), Click(), pc::QueueKey('a', 0x1E); },
       "m 5,6 d 5,6 u k a "},
      {"a move, a key, a press where the pointer is",
       [] { pc::QueueMouseMove(7, 8), pc::QueueKey('b', 0x30), Click(); }, "m 7,8 k b d 7,8 u "},
  };
  for (const Case& c : cases) EXPECT_EQ(Observe(c.queue), c.seen) << c.name;
}

// Status calls of a loop that reads only the mouse while the left button is
// held, from the press a reader-like loop noticed to the release.
int CallsWhileHeld(const std::function<void()>& queue) {
  pc::ResetMachine(pc::MachineConfig{});
  ScopedTestPresenter presenter({}, 1u << 30);
  EXPECT_EQ(platform::MouseResetDriver(), 0xFFFF);
  queue();
  int calls = 0;
  while ((Read().buttons & 1) == 0 && calls < 100000) platform::KeyWaiting(), ++calls;
  calls = 0;
  while ((Read().buttons & 1) != 0 && calls < 100000) ++calls;
  return calls;
}

// A window sends the pointer's place with each button event. Where the
// driver already holds that place, the moves change nothing, and the
// release comes as soon as it does for a bare press and release.
TEST(HostInput, MovesToWhereThePointerIsDoNotHoldUpAClick) {
  const int bare = CallsWhileHeld(Click);
  const auto at = [](int x, int y, uint16_t rightmost = 639) {
    return [x, y, rightmost] {
      platform::MouseSetHorizontalRange(0, rightmost);
      pc::QueueMouseMove(x, y);
      pc::QueueMouseButton(pc::MouseButton::Left, true);
      pc::QueueMouseMove(x, y);
      pc::QueueMouseButton(pc::MouseButton::Left, false);
    };
  };
  EXPECT_EQ(CallsWhileHeld(at(320, 240)), bare) << "where the pointer is";
  // Beyond the range the driver keeps the pointer at its edge: no move either.
  EXPECT_EQ(CallsWhileHeld(at(700, 240, 320)), bare) << "clamped to where it is";
  // A move while the button is held is seen before the release, as ever.
  const auto dragged = [] {
    pc::QueueMouseButton(pc::MouseButton::Left, true);
    pc::QueueMouseMove(100, 100);
    pc::QueueMouseButton(pc::MouseButton::Left, false);
  };
  EXPECT_GT(CallsWhileHeld(dragged), bare) << "dragged";
}

TEST(HostInput, ALoopThatReadsOnlyTheMouseGetsTheReleaseBehindAKey) {
  pc::ResetMachine(pc::MachineConfig{});
  ScopedTestPresenter presenter({}, 1u << 30);
  ASSERT_EQ(platform::MouseResetDriver(), 0xFFFF);
  pc::QueueMouseButton(pc::MouseButton::Left, true);
  while ((Read().buttons & 1) == 0) platform::KeyWaiting();
  // Held: a key and the release arrive; the wait for the release reads no key.
  pc::QueueKey('z', 0x2C);
  pc::QueueMouseButton(pc::MouseButton::Left, false);
  int calls = 0;
  while ((Read().buttons & 1) != 0) ASSERT_LT(++calls, 100000);
  ASSERT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKeyByte(), 'z');
}

TEST(HostInput, ALoopThatReadsOnlyTheKeyboardGetsTheKeysBehindAMove) {
  pc::ResetMachine(pc::MachineConfig{});
  ScopedTestPresenter presenter({}, 1u << 30);
  ASSERT_EQ(platform::MouseResetDriver(), 0xFFFF);
  pc::QueueMouseMove(100, 100);
  pc::QueueKey('q', 0x10);
  int polls = 0;
  while (!platform::KeyWaiting()) ASSERT_LT(++polls, 100000);
  EXPECT_EQ(platform::ReadKeyByte(), 'q');
}

}  // namespace
