// What the program saved into its folder: the files that are new or changed
// since the last look, made into one download.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace web_files {

struct FileStamp {
  uintmax_t size = 0;
  int64_t modified = 0;  // milliseconds since 1970
  bool operator==(const FileStamp&) const = default;
};

// Files under a folder, by path relative to it ('/' between folders).
using FolderSnapshot = std::map<std::string, FileStamp>;

FolderSnapshot TakeSnapshot(const std::string& folder);

// Paths that are new or changed in `after`, sorted, leaving out the names
// given (compared without regard to case, at any depth).
std::vector<std::string> ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after,
                                      const std::vector<std::string>& ignoredNames);

struct Download {
  std::string name;
  std::vector<uint8_t> bytes;
  std::string note;  // what it holds, in a few words
};

// A zip of the files as any device reads them (texts as UTF-8, pictures as
// PNG) with the program's own files in the folder original/ beside them;
// named after the files' common folder, or after the first text among them.
Download MakeDownload(const std::string& folder, const std::vector<std::string>& paths);

}  // namespace web_files
