// An issue folder read into memory: the rows of its manifest with the plain
// bytes of every entry, the directory the program is built with, and the
// archive file's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct PackedRow {
  std::string name;
  int64_t offset = 0;
  int64_t size = 0;
  int64_t pages = 0;
  std::string bytes;  // plain
};

struct Issue {
  std::vector<PackedRow> rows;
  std::string title;                  // the caption's name, in the program's character set
  std::vector<std::string> errors;    // refusals: nothing is written
  std::vector<std::string> warnings;  // packed anyway
};

// Reads folder/manifest.txt and the files it names, writes the placeholders
// of slots without a file, and lays the entries out back to back.
Issue ReadIssue(const std::string& folder);

// A slot's placeholder page of exactly size bytes (size >= 2): the row's name
// as the title line, a blank after it when the rest is odd, then blank lines.
std::string SlotPlaceholder(const std::string& name, int64_t size);

// Every byte XOR key, entries in directory order.
std::string ScrambledArchive(const Issue& issue, uint8_t key);
// The C++ source that defines BuiltInDirectory, BuiltInRowCount, ArchiveKey
// and BuiltInIssueTitle.
std::string DirectorySource(const Issue& issue, uint8_t key);
// One tab-separated line per row: index, name, offset, size, pages.
std::string Listing(const Issue& issue);

}  // namespace pack
