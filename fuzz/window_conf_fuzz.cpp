// Any bytes as window.conf: the choice read is one the window can take, and
// what is saved of it reads back the same.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "platform/host/window_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::RunFolder() + "/window.conf";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const host::WindowChoice choice = host::LoadWindowChoice(path);
  if (choice.scale < 0 || choice.scale > 16) __builtin_trap();
  if (!host::SaveWindowChoice(path, choice)) __builtin_trap();
  if (!(host::LoadWindowChoice(path) == choice)) __builtin_trap();
  return 0;
}
