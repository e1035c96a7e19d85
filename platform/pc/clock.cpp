// The machine clock, the BIOS tick count, millisecond waits and the presenter
// hooks that every poll runs.
#include <atomic>
#include <csignal>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

struct ClockState {
  const Presenter* presenter = nullptr;
  uint64_t virtualMicroseconds = 0;
  bool closeRequested = false;
  bool windowClosedRaised = false;
};

ClockState& State() {
  static ClockState state;
  return state;
}

// Set by the signal handler, taken by the next poll.
volatile std::sig_atomic_t HostSignalArrived = 0;
std::atomic<void (*)()> HostSignalWake{nullptr};

extern "C" void NoteHostSignal(int /*signal*/) {
  HostSignalArrived = 1;
  detail::WakePresenterFromSignal();
}

}  // namespace

uint64_t NowMicroseconds() {
  const ClockState& s = State();
  if (s.presenter != nullptr && s.presenter->now != nullptr) return s.presenter->now();
  return s.virtualMicroseconds;
}

void InstallPresenter(const Presenter* presenter) { State().presenter = presenter; }

void CloseOnHostSignals() {
  HostSignalArrived = 0;
  struct sigaction action = {};
  action.sa_handler = NoteHostSignal;
  action.sa_flags = static_cast<int>(SA_RESETHAND | SA_RESTART);
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void SetHostSignalWake(void (*wake)()) { HostSignalWake.store(wake); }

namespace detail {

void WakePresenterFromSignal() {
  void (*wake)() = HostSignalWake.load();
  if (wake != nullptr) wake();
}

void ResetClock() {
  ClockState& s = State();
  s.virtualMicroseconds = 0;
  s.closeRequested = false;
  s.windowClosedRaised = false;
}

const Presenter* InstalledPresenter() { return State().presenter; }

void Advance(uint64_t microseconds) {
  ClockState& s = State();
  if (s.presenter != nullptr && s.presenter->advance != nullptr) {
    s.presenter->advance(microseconds);
  } else {
    s.virtualMicroseconds += microseconds;
  }
}

void Poll(PollKind kind, bool idle) {
  ClockState& s = State();
  if (HostSignalArrived != 0) {
    HostSignalArrived = 0;
    s.closeRequested = true;
  }
  NoteProgramCall(kind);
  if (s.presenter != nullptr && s.presenter->poll != nullptr) {
    // A poll that is about to raise the close request does not wait.
    if (s.presenter->poll(kind, idle && !s.closeRequested)) s.closeRequested = true;
    return;
  }
  // Without a presenter, a program that polls with nothing to do still sees
  // time pass, so its timed waits end.
  const bool stepsTime = kind == PollKind::Keyboard || kind == PollKind::Mouse || kind == PollKind::Ticks;
  if (idle && stepsTime) s.virtualMicroseconds += 1000;
}

bool CloseRequested() { return State().closeRequested; }
bool WindowClosedRaised() { return State().windowClosedRaised; }

void RaiseWindowClosed() {
  ClockState& s = State();
  s.closeRequested = true;
  if (s.windowClosedRaised) return;
  s.windowClosedRaised = true;
  throw platform::WindowClosed{};
}

void RaiseWindowClosedIfRequested() {
  if (State().closeRequested) RaiseWindowClosed();
}

}  // namespace detail
}  // namespace pc

namespace platform {

uint32_t BiosTickCount() {
  pc::detail::Poll(pc::PollKind::Ticks, true);
  // 18.2 ticks per second, exactly as floor(us * 18.2 / 1e6).
  return static_cast<uint32_t>(pc::NowMicroseconds() * 182 / 10000000);
}

void DelayMilliseconds(uint16_t milliseconds) {
  pc::detail::Poll(pc::PollKind::Delay, true);
  pc::detail::Advance(static_cast<uint64_t>(milliseconds) * 1000);
}

}  // namespace platform
