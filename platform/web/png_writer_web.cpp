// The shots of scripted runs in the browser build, where there is no libpng.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/capture/png_writer.h"
#include "platform/web/stored_png.h"

namespace screen {

bool WritePng(const std::string& path, const IndexedImage& image, std::string& error) {
  const std::vector<uint8_t> bytes = web_files::EncodeStoredPng(image);
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  std::error_code problem;
  std::filesystem::rename(temporary, path, problem);
  if (problem) error = problem.message();
  return !problem;
}

}  // namespace screen
