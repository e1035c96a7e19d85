// The window presenter as the program loads it when it opens a window: one
// entry point that hands over its operations. Runs without a window never
// load this module, and so never map SDL and the libraries behind it.
#include "platform/host/program_icon.h"
#include "platform/host/run.h"
#include "platform/sdl/window_presenter.h"

namespace {

bool OpenWindow(int scale, bool fullscreen) {
  const bool haveIcon = &ProgramIconSize != nullptr && ProgramIconRgb != nullptr;
  return sdl_window::Open(
      {scale, fullscreen, haveIcon ? ProgramIconRgb : nullptr, haveIcon ? ProgramIconSize : 0});
}

const host::WindowBackend Backend{OpenWindow, sdl_window::Install, sdl_window::Close,
                                  sdl_window::IsFullscreen};

}  // namespace

extern "C" __attribute__((visibility("default"))) const host::WindowBackend* kalvor_window_backend() {
  return &Backend;
}
