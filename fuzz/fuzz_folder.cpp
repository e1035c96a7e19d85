/*
 * Keeps one temporary folder in a function-local static, so its destructor removes the folder at
 * normal program exit.
 */
#include "fuzz/fuzz_folder.h"

#include <cstdlib>
#include <filesystem>

namespace fuzz {

namespace {

struct Folder {
  std::string path;
  Folder() {
    // mkdtemp writes the final name over the X's in place; if it fails, path stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvor-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& RunFolder() {
  static Folder folder;
  return folder.path;
}

}  // namespace fuzz
