/*
 * Asks the X server for the window's current size, and reports failure in a build without X11 or
 * under another video driver.
 */
#include "platform/sdl/drawable_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(KALVOR_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace sdl_window {

bool RealDrawableSize(SDL_Window* window, int& w, int& h) {
#if defined(KALVOR_HAVE_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the caller's SDL version is filled in first.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
  w = attributes.width;
  h = attributes.height;
  return true;
#else
  (void)window, (void)w, (void)h;
  return false;
#endif
}

}  // namespace sdl_window
