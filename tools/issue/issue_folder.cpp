/*
 * Finds an issue folder by climbing from a path until a manifest.txt turns up, and derives entry
 * names from source names.
 */
#include "issue_folder.h"

fs::path FindIssueFolder(const fs::path& start) {
  std::error_code error;
  fs::path folder = fs::absolute(start, error);
  while (!folder.empty()) {
    if (fs::exists(ManifestOf(folder), error)) return folder;
    // The root is its own parent; without this the climb would not end.
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return {};
}

std::string EntryNameOfSource(const fs::path& source) {
  std::string name = source.stem().string();
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name + ".TXT";
}
