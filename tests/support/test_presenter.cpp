/*
 * Stands in for the host's window and clock, with one shared state that Poll updates and the free
 * functions set up and read. Time moves only by polls and explicit advances, so runs do not depend
 * on the host's speed.
 */
#include "test_presenter.h"

#include <utility>

namespace {

struct TestPresenterState {
  PollHook hook;
  uint32_t idleLimit = 0;
  uint32_t idleRun = 0;
  uint32_t polls = 0;
  uint32_t counts[5] = {};
  uint64_t now = 0;
};

TestPresenterState& State() {
  static TestPresenterState state;
  return state;
}

bool Poll(pc::PollKind kind, bool idle) {
  TestPresenterState& s = State();
  ++s.counts[static_cast<int>(kind)];
  ++s.polls;
  if (s.hook) s.hook(kind, s.polls);
  // idle was decided before the hook ran, so a key pressed by the hook ends the idle run at a
  // later poll. With a limit of 2000, the 2001st idle poll in a row asks to close.
  s.idleRun = idle ? s.idleRun + 1 : 0;
  // Time passes while the program polls, as it does on a real machine.
  s.now += 100;
  return s.idleRun > s.idleLimit;
}

void Advance(uint64_t microseconds) { State().now += microseconds; }
uint64_t Now() { return State().now; }
void Echo(const std::string&) {}
void Caption(const std::string&) {}

const pc::Presenter TestPresenter = {Poll, Advance, Now, Echo, Caption};

}  // namespace

void InstallTestPresenter(PollHook hook, uint32_t idleLimit) {
  TestPresenterState& s = State();
  s = TestPresenterState{};
  s.hook = std::move(hook);
  s.idleLimit = idleLimit;
  pc::InstallPresenter(&TestPresenter);
}

void RemoveTestPresenter() {
  pc::InstallPresenter(nullptr);
  // Dropping the hook releases what it captured; the counts and the clock stay readable until the
  // next install.
  State().hook = {};
}

void AdvanceTestClock(uint64_t microseconds) { State().now += microseconds; }

uint32_t PollCount(pc::PollKind kind) { return State().counts[static_cast<int>(kind)]; }
