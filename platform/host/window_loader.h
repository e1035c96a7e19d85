// Finding the window presenter, which lives in a module of its own beside the
// program so that the program starts without SDL when no window is wanted.
#pragma once

#include "platform/host/run.h"

namespace host {

// File name of the module, looked for in the program's own folder, and then
// in the library folder of an installation.
inline constexpr const char* WindowModuleName = "kalvor02-window.so";

// The window presenter's operations, loading the module on the first call.
// When it cannot be loaded (the module or SDL missing), says why on stderr
// and returns a presenter that finds no display, so the run goes on without a
// window as it does on a machine without one.
const WindowBackend* LoadWindowBackend();

}  // namespace host
