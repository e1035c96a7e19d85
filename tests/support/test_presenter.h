// A presenter for unit tests: a virtual clock, a count of the polls of each
// kind, a hook that runs on every poll (to press keys or move the mouse at a
// chosen moment), and a close request once the program has polled with
// nothing pending for a while, so that a wait that never ends raises
// platform::WindowClosed instead of hanging.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/pc/machine.h"

using PollHook = std::function<void(pc::PollKind kind, uint32_t pollNumber)>;

// Installs the presenter; pollNumber counts every poll from 1. Idle polls in a
// row beyond idleLimit ask the machine to close.
void InstallTestPresenter(PollHook hook = {}, uint32_t idleLimit = 2000);
// Back to no presenter.
void RemoveTestPresenter();
// Moves the presenter's clock on, as if the program had been busy.
void AdvanceTestClock(uint64_t microseconds);
// Polls of that kind since InstallTestPresenter.
uint32_t PollCount(pc::PollKind kind);

// Installs on construction, removes on destruction.
struct ScopedTestPresenter {
  explicit ScopedTestPresenter(PollHook hook = {}, uint32_t idleLimit = 2000) {
    InstallTestPresenter(std::move(hook), idleLimit);
  }
  ~ScopedTestPresenter() { RemoveTestPresenter(); }
  ScopedTestPresenter(const ScopedTestPresenter&) = delete;
  ScopedTestPresenter& operator=(const ScopedTestPresenter&) = delete;
};
