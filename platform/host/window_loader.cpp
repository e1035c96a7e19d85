#include "platform/host/window_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

// The installed module's folder, relative to the program's.
#ifndef KALVOR_MODULE_FROM_BIN
#define KALVOR_MODULE_FROM_BIN "../lib/kalvor02"
#endif

namespace host {
namespace {

bool NoDisplay(int /*scale*/, bool /*fullscreen*/) { return false; }
void Nothing() {}

bool NotFullscreen() { return false; }

const WindowBackend Unavailable{NoDisplay, Nothing, Nothing, NotFullscreen};

// The folder of the running program, with a trailing slash; empty if unknown.
std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string folder(path, static_cast<size_t>(length));
  const size_t slash = folder.rfind('/');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

const WindowBackend* Load() {
  // Beside the program in a build; in the library folder of an installation.
  std::string path = ProgramFolder() + WindowModuleName;
  if (access(path.c_str(), F_OK) != 0)
    path = ProgramFolder() + KALVOR_MODULE_FROM_BIN + "/" + WindowModuleName;
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "kalvor02: the window cannot be shown, SDL could not be loaded (%s)\n", dlerror());
    return &Unavailable;
  }
  using Entry = const WindowBackend* (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(module, "kalvor_window_backend"));
  if (entry == nullptr) {
    std::fprintf(stderr, "kalvor02: the window cannot be shown, %s is not the program's window module\n",
                 path.c_str());
    return &Unavailable;
  }
  return entry();
}

}  // namespace

const WindowBackend* LoadWindowBackend() {
  static const WindowBackend* const backend = Load();
  return backend;
}

}  // namespace host
