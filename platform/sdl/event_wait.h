// Waiting for the window's next event, for a signal, or for a deadline. On
// X11 the wait is a poll of the display connection itself, to the
// microsecond: SDL's own wait, when an event arrives while it waits, sends
// itself a wake-up message through a second connection (one more round trip
// through the server per event, and often a second wake-up), and sleeps whole
// milliseconds only.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace sdl_wait {

// No deadline: only an event or a signal ends the wait.
constexpr uint64_t NoDeadline = UINT64_MAX;

// Waits on this window's display connection from now on, where it is X11's;
// elsewhere SDL's own wait serves.
void Start(SDL_Window* window);
void Stop();
// True while the waits end at their deadline to the microsecond.
bool Precise();
// Returns once an event may be there, a signal came (Wake), or the given
// microseconds have passed.
void WaitAtMost(uint64_t microseconds);
// Ends the current or the next wait; safe in a signal handler.
void Wake();

}  // namespace sdl_wait
