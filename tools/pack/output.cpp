/*
 * Parses the key option and replaces an output file only when its bytes differ.
 */
#include "output.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pack {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

bool ParseKey(std::string_view text, uint8_t& key) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  // Three digits at most keep the value small (0xFFF at most), so it cannot overflow before the
  // range test.
  if (text.empty() || text.size() > 3) return false;
  unsigned value = 0;
  for (char c : text) {
    // 99 is above either base, so a stray character fails the test below, as a hex letter does in
    // a decimal key.
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
    if (digit >= base) return false;
    value = value * base + static_cast<unsigned>(digit);
  }
  if (value > 0xFF) return false;
  key = static_cast<uint8_t>(value);
  return true;
}

bool WriteIfChanged(const std::string& path, const std::string& bytes, std::string& error) {
  std::error_code failure;
  // Comparing sizes first spares reading a file that must differ.
  if (std::filesystem::exists(path, failure) && std::filesystem::file_size(path, failure) == bytes.size() &&
      ReadAll(path) == bytes) {
    return true;
  }
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), failure);
  std::string fresh = path + ".new";
  {
    // The stream lives only in this block, so the file is closed before the rename.
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + fresh;
      return false;
    }
  }
  std::filesystem::rename(fresh, target, failure);
  if (failure) {
    error = "cannot write " + path + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace pack
