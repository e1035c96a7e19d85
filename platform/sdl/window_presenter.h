// The presenter of a window on the desktop: the emulated display drawn at a
// whole scale, keys and the mouse from the window's events, the real clock.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace sdl_window {

struct Settings {
  int scale = 0;  // 0, or more than fits: the largest whole scale that fits the screen
  bool fullscreen = false;
  // The window's icon: iconSize x iconSize pixels of red, green, blue; none when null.
  const unsigned char* iconRgb = nullptr;
  int iconSize = 0;
};

// Opens the video system and the window. False when no display is available,
// which includes SDL falling back to its offscreen or dummy driver by itself
// (a driver chosen with SDL_VIDEODRIVER is taken as a display).
bool Open(const Settings& settings);
// Hands the machine's clock and input to the window; call after the machine's
// reset. The clock starts at 0.
void Install();
// Uninstalls the presenter and closes the window and the video system.
void Close();

// Whether the window is in fullscreen now.
bool IsFullscreen();

// Frames shown so far, and the clock reading at the last one; for tests and
// measurements.
uint64_t PresentCount();
uint64_t LastPresentMicroseconds();
// Event waits so far that had a deadline, each a wake-up of the process
// even with no input; for tests and measurements.
uint64_t TimedWaits();
SDL_Window* WindowHandle();

}  // namespace sdl_window
