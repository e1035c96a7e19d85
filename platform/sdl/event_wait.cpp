#include "platform/sdl/event_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <ctime>

#if defined(KALVOR_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace sdl_wait {
namespace {

struct WaitState {
  void* display = nullptr;  // X11's Display, when the window is on one
  int wakeRead = -1;
  std::atomic<int> wakeWrite{-1};
};

WaitState& W() {
  static WaitState state;
  return state;
}

// SDL's wait, to the millisecond; rounded up, since waking a little early
// would only mean a second wait.
void WaitWithSdl(uint64_t microseconds) {
  if (microseconds == NoDeadline) {
    SDL_WaitEvent(nullptr);
    return;
  }
  SDL_WaitEventTimeout(nullptr, static_cast<int>((microseconds + 999) / 1000));
}

void DrainWakes() {
  char bytes[16];
  while (read(W().wakeRead, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void Start(SDL_Window* window) {
  Stop();
  WaitState& w = W();
#if defined(KALVOR_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  w.display = info.info.x11.display;
  w.wakeRead = ends[0];
  w.wakeWrite.store(ends[1]);
#else
  (void)window, (void)w;
#endif
}

void Stop() {
  WaitState& w = W();
  const int writeEnd = w.wakeWrite.exchange(-1);
  if (writeEnd >= 0) close(writeEnd);
  if (w.wakeRead >= 0) close(w.wakeRead);
  w.wakeRead = -1;
  w.display = nullptr;
}

bool Precise() { return W().display != nullptr; }

void WaitAtMost(uint64_t microseconds) {
  if (microseconds == 0) return;
  WaitState& w = W();
  if (w.display == nullptr) {
    WaitWithSdl(microseconds);
    return;
  }
#if defined(KALVOR_HAVE_X11)
  auto* display = static_cast<Display*>(w.display);
  // Events SDL holds already (pushed from a signal handler, or by SDL itself),
  // and events Xlib has read from the connection, are not waited for. XPending
  // also sends what was asked of the server.
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || XPending(display) > 0) return;
  pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {w.wakeRead, POLLIN, 0}};
  timespec limit{static_cast<time_t>(microseconds / 1000000),
                 static_cast<long>(microseconds % 1000000) * 1000};
  // A signal that interrupts the poll ends the wait as its wake would.
  ppoll(watched, 2, microseconds == NoDeadline ? nullptr : &limit, nullptr);
  if ((watched[1].revents & POLLIN) != 0) DrainWakes();
#endif
}

void Wake() {
  const int writeEnd = W().wakeWrite.load();
  if (writeEnd < 0) return;
  const char byte = 1;
  // A full pipe has a wake in it already.
  [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
}

}  // namespace sdl_wait
