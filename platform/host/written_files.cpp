/*
 * Builds one-line messages about files and bookmarks from plain values. File paths are first
 * grouped by folder and then turned into text, so files of one folder share one phrase even when
 * others came between them.
 */
#include "platform/host/written_files.h"

#include <filesystem>
#include <utility>

namespace host {
namespace {

// Names listed per folder before the rest are only counted.
constexpr size_t NamesShown = 3;

}  // namespace

std::string DescribeWrites(const std::vector<std::string>& hostPaths) {
  // Folders in the order of their first file.
  std::vector<std::pair<std::string, std::vector<std::string>>> folders;
  for (const std::string& path : hostPaths) {
    const std::filesystem::path p(path);
    const std::string folder = p.parent_path().string();
    // Folders are compared as spelled, so "/a/b" and "/a/./b" stay apart.
    auto it = folders.begin();
    while (it != folders.end() && it->first != folder) ++it;
    if (it == folders.end()) it = folders.insert(folders.end(), {folder, {}});
    it->second.push_back(p.filename().string());
  }
  std::string text;
  for (const auto& [folder, names] : folders) {
    text += text.empty() ? "wrote " : "; ";
    for (size_t i = 0; i < names.size() && i < NamesShown; ++i) text += (i > 0 ? ", " : "") + names[i];
    // Five names in one folder read as the first three and then "and 2 more".
    if (names.size() > NamesShown) text += " and " + std::to_string(names.size() - NamesShown) + " more";
    text += " in " + folder;
  }
  return text;
}

std::string DescribeBookmark(uint8_t slot, const std::string& title, uint16_t page) {
  const size_t first = title.find_first_not_of(' ');
  // For "  Title " first is 2 and the last letter is at 6, so five characters are kept. A title of
  // blanks alone becomes empty and shows as "(untitled)".
  const std::string trimmed =
      first == std::string::npos ? "" : title.substr(first, title.find_last_not_of(' ') - first + 1);
  return "bookmark " + std::to_string(slot) + ": " + (trimmed.empty() ? "(untitled)" : trimmed) + ", page " +
         std::to_string(page);
}

}  // namespace host
