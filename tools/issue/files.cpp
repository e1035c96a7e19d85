/*
 * Reads a file whole, or replaces one by writing path + ".part" and renaming it, so path is
 * untouched until the new bytes are complete.
 */
#include "files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

bool ReadWholeText(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream failed, so this one test covers them and the flush.
    if (!out.flush()) {
      error = path + ": cannot be written (is its folder there and writable?)";
      return false;
    }
  }
  // The block above has closed the stream, which some platforms require before a rename.
  std::error_code failed;
  std::filesystem::rename(partial, path, failed);
  if (failed) {
    std::filesystem::remove(partial, failed);
    error = path + ": cannot be written: " + failed.message();
    return false;
  }
  return true;
}
