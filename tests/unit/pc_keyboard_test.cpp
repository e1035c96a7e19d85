/*
 * Checks how queued PC keys come back through the platform layer as single bytes, and how a
 * request to close the window turns into an exception. Keys enter through pc::PushKey and leave
 * through KeyWaiting and ReadKeyByte. The later tests install a presenter whose poll callback
 * counts calls, can push a key and can ask to close. That callback works on file-level counters,
 * so a test sets them before installing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override { pc::ResetMachine(pc::MachineConfig{}); }
  // The presenter is installed by pointer and its callback changes shared counters, so it is taken
  // out again before the next test.
  void TearDown() override { pc::InstallPresenter(nullptr); }
};

TEST_F(Keyboard, KeysArriveAsBytesWithExtendedKeysAsZeroThenScanCode) {
  struct Key {
    uint8_t character, scan;
  };
  // 'a', F2, Enter, Up, Alt+Q.
  const Key keys[] = {{'a', 0x1E}, {0, 0x3C}, {0x0D, 0x1C}, {0, 0x48}, {0, 0x10}};
  for (const Key& k : keys) ASSERT_TRUE(pc::PushKey(k.character, k.scan));
  // Five keys give eight bytes. A key with a character yields that byte alone and its scan code is
  // lost; a key with character 0 yields 0, then the scan code.
  const std::vector<uint8_t> want = {'a', 0, 0x3C, 0x0D, 0, 0x48, 0, 0x10};
  std::vector<uint8_t> got;
  while (platform::KeyWaiting()) got.push_back(platform::ReadKeyByte());
  EXPECT_EQ(got, want);
}

TEST_F(Keyboard, PendingScanCodeCountsAsAWaitingKey) {
  pc::PushKey(0, 0x44);
  EXPECT_EQ(platform::ReadKeyByte(), 0);
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKeyByte(), 0x44);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(Keyboard, FullBufferDropsFurtherKeys) {
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc::PushKey(static_cast<uint8_t>('a' + i), 0));
  EXPECT_FALSE(pc::PushKey('z', 0));
  // Taking 'a' out frees one of the 15 places, so 'y' fits behind 'o', while the refused 'z' never
  // shows up.
  platform::ReadKeyByte();
  EXPECT_TRUE(pc::PushKey('y', 0));
  std::string rest;
  while (platform::KeyWaiting()) rest.push_back(static_cast<char>(platform::ReadKeyByte()));
  EXPECT_EQ(rest, "bcdefghijklmnoy");
}

TEST_F(Keyboard, BlockingReadWithoutPresenterEndsTheRunOnce) {
  EXPECT_THROW(platform::ReadKeyByte(), platform::WindowClosed);
  // After that nothing is pending and reads answer Esc without waiting.
  pc::PushKey('a', 0x1E);
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKeyByte(), 0x1B);
  EXPECT_EQ(platform::ReadKeyByte(), 0x1B);
}

int polls = 0;
int idlePolls = 0;
// Number of the poll from which CountingPoll starts asking to close.
int closeAtPoll = 0;  // 0: never
std::vector<pc::PollKind> kinds;

bool CountingPoll(pc::PollKind kind, bool idle) {
  ++polls;
  if (idle) ++idlePolls;
  kinds.push_back(kind);
  // The third poll of a waiting read delivers a key.
  if (polls == 3 && closeAtPoll == 0) pc::PushKey('k', 0x25);
  // The >= keeps the answer true on later polls too, so the tests can show that WindowClosed is
  // still thrown just once.
  return closeAtPoll != 0 && polls >= closeAtPoll;
}

const pc::Presenter counting{CountingPoll, nullptr, nullptr, nullptr, nullptr};

TEST_F(Keyboard, WaitingReadPollsIdleUntilTheKeyArrives) {
  polls = idlePolls = closeAtPoll = 0;
  kinds.clear();
  pc::InstallPresenter(&counting);
  EXPECT_EQ(platform::ReadKeyByte(), 'k');
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(idlePolls, 3);
  for (pc::PollKind kind : kinds) EXPECT_EQ(kind, pc::PollKind::Keyboard);
  pc::PushKey('x', 0);
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(idlePolls, 3);  // a key was waiting: not idle
}

TEST_F(Keyboard, PresenterAskingToCloseRaisesWindowClosedOnce) {
  polls = idlePolls = 0;
  closeAtPoll = 2;
  pc::InstallPresenter(&counting);
  // Poll 1 is below closeAtPoll = 2 and passes; the second call throws, and the third finds the
  // request already spent.
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_THROW(platform::KeyWaiting(), platform::WindowClosed);
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKeyByte(), 0x1B);
  uint16_t buttons, x, y;
  EXPECT_NO_THROW(platform::MouseGetStatus(buttons, x, y));
}

TEST_F(Keyboard, CloseAskedDuringAnotherPollIsRaisedByTheNextKeyboardCall) {
  polls = idlePolls = 0;
  closeAtPoll = 1;
  pc::InstallPresenter(&counting);
  // closeAtPoll = 1 makes even the first poll ask to close, yet neither of these calls may throw;
  // the exception is left to KeyWaiting.
  EXPECT_NO_THROW(platform::BiosTickCount());
  EXPECT_NO_THROW(platform::DelayMilliseconds(5));
  EXPECT_THROW(platform::KeyWaiting(), platform::WindowClosed);
}

}  // namespace
