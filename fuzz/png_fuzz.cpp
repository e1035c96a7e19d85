// Any bytes as a PNG file for the tools that read one: the authoring tool's
// picture input (its size and its pixels) and the shot checker's screens.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "tools/issue/png_read.h"
#include "tools/shotcheck/png_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::RunFolder() + "/picture.png";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  int width = 0, height = 0;
  if (!ReadPngSize(path, width, height, error) && error.empty()) __builtin_trap();
  RgbImage image;
  error.clear();
  if (ReadPngAsRgb(path, image, error)) {
    if (image.Pixels.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height))
      __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  PngImage screen;
  error.clear();
  if (!ReadPng(path, screen, error) && error.empty()) __builtin_trap();
  return 0;
}
