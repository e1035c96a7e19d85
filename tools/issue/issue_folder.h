// Where the parts of an issue folder are: its manifest, the built entries
// beside it, and the readable text sources in texts/.
#pragma once

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

inline fs::path ManifestOf(const fs::path& folder) { return folder / "manifest.txt"; }
inline fs::path TextSourcesOf(const fs::path& folder) { return folder / "texts"; }

// The folder at or above start that holds a manifest.txt; empty when none does.
fs::path FindIssueFolder(const fs::path& start);

// texts/NAME.txt becomes the entry NAME.TXT: the stem in upper case.
std::string EntryNameOfSource(const fs::path& source);
