#include "issue.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "manifest.h"
#include "pages.h"
#include "pcx_check.h"

namespace pack {

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  bytes = content.str();
  return static_cast<bool>(in) || in.eof();
}

bool IsText(const std::string& name) {
  return name.size() >= 3 && name.compare(name.size() - 3, 3, "TXT") == 0;
}

bool IsPicture(const std::string& name) {
  return name.size() >= 3 && name.compare(name.size() - 3, 3, "PCX") == 0;
}

std::string Where(const ManifestRow& row) {
  return "manifest.txt line " + std::to_string(row.line) + " (" + row.name + "): ";
}

constexpr int64_t LargestArchive = std::numeric_limits<int32_t>::max();

// An entry of this many bytes starting at offset would lie beyond what 32-bit
// offsets reach; checked before its bytes are read or made.
bool BeyondTheArchive(const ManifestRow& row, int64_t offset, int64_t size, Issue& issue) {
  if (size <= LargestArchive - offset) return false;
  issue.errors.push_back(Where(row) + std::to_string(size) + " bytes from offset " + std::to_string(offset) +
                         " are more than 32-bit offsets reach");
  return true;
}

// Reads one row's bytes into packed; false with an error when it is refused.
bool LoadRow(const std::filesystem::path& folder, const ManifestRow& row, int64_t offset, PackedRow& packed,
             Issue& issue) {
  std::filesystem::path file = folder / row.name;
  std::error_code error;
  bool exists = std::filesystem::exists(file, error);
  if (exists && !std::filesystem::is_regular_file(file, error)) {
    issue.errors.push_back(Where(row) + "is not a file in the issue folder");
    return false;
  }
  if (!exists) {
    if (!row.slot) {
      issue.errors.push_back(Where(row) + "the file is missing from the issue folder");
      return false;
    }
    if (BeyondTheArchive(row, offset, row.slotSize, issue)) return false;
    packed.bytes = SlotPlaceholder(row.name, row.slotSize);
    return true;
  }
  const auto fileSize = std::filesystem::file_size(file, error);
  if (!error && BeyondTheArchive(row, offset, static_cast<int64_t>(fileSize), issue)) return false;
  if (!ReadFile(file, packed.bytes)) {
    issue.errors.push_back(Where(row) + "the file cannot be read");
    return false;
  }
  if (row.slot && static_cast<int64_t>(packed.bytes.size()) != row.slotSize) {
    issue.errors.push_back(Where(row) + "the file has " + std::to_string(packed.bytes.size()) +
                           " bytes, the slot " + std::to_string(row.slotSize));
    return false;
  }
  return true;
}

void CheckPictureRows(const ManifestRow& row, const std::string& bytes, Issue& issue) {
  std::string problem = PcxRowProblem(ReadPcxHeader(bytes));
  if (!problem.empty()) {
    issue.errors.push_back(Where(row) + problem + "; make it again with kalvor02-issue picture IN.png " +
                           row.name + " --page, --screen or --view");
  }
}

void CheckSlotRoom(const ManifestRow& row, int64_t size, Issue& issue) {
  if (row.name == BookmarkSlotName && size < BookmarkPageMaxBytes) {
    issue.errors.push_back(Where(row) + "the bookmarks page needs " + std::to_string(BookmarkPageMaxBytes) +
                           " bytes, the row has " + std::to_string(size));
  }
  if (row.name == SearchSlotName && size < SearchSlotMinBytes) {
    issue.errors.push_back(Where(row) + "the search slot needs at least " +
                           std::to_string(SearchSlotMinBytes) + " bytes");
  }
}

// Bytes outside printable ASCII, and the quote and backslash, as three-digit
// octal escapes, which no following character can extend.
std::string CStringLiteral(const std::string& bytes) {
  std::string literal = "\"";
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      literal.push_back(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      literal += escape;
    }
  }
  return literal + "\"";
}

}  // namespace

std::string SlotPlaceholder(const std::string& name, int64_t size) {
  if (size < 2) return std::string(size > 0 ? static_cast<size_t>(size) : 0, ' ');
  std::string title = name.substr(0, static_cast<size_t>(std::min<int64_t>(size - 2, name.size())));
  int64_t rest = size - 2 - static_cast<int64_t>(title.size());
  if (rest % 2 != 0) {
    title.push_back(' ');
    --rest;
  }
  std::string text = title + "\r\n";
  for (int64_t i = 0; i < rest / 2; ++i) text += "\r\n";
  return text;
}

Issue ReadIssue(const std::string& folder) {
  Issue issue;
  std::string text;
  if (!ReadFile(std::filesystem::path(folder) / "manifest.txt", text)) {
    issue.errors.push_back("manifest.txt: missing from the issue folder " + folder);
    return issue;
  }
  Manifest manifest = ParseManifest(text);
  issue.errors = manifest.errors;
  issue.title = manifest.title;
  int64_t offset = 0;
  for (const ManifestRow& row : manifest.rows) {
    PackedRow packed;
    packed.name = row.name;
    if (!LoadRow(folder, row, offset, packed, issue)) continue;
    packed.offset = offset;
    packed.size = static_cast<int64_t>(packed.bytes.size());
    CheckSlotRoom(row, packed.size, issue);
    if (IsPicture(row.name)) CheckPictureRows(row, packed.bytes, issue);
    if (IsText(row.name)) {
      PageCount count = CountPages(packed.bytes);
      packed.pages = count.pages;
      if (count.unclosedCommand) {
        issue.warnings.push_back(Where(row) + "a picture or link command is not closed before its line ends");
      }
      if (packed.pages > std::numeric_limits<uint16_t>::max()) {
        issue.errors.push_back(Where(row) + "more than 65535 pages");
      }
    }
    offset += packed.size;
    issue.rows.push_back(std::move(packed));
  }
  if (offset > std::numeric_limits<int32_t>::max()) {
    issue.errors.push_back("the archive would be " + std::to_string(offset) +
                           " bytes, more than 32-bit offsets reach");
  }
  return issue;
}

std::string ScrambledArchive(const Issue& issue, uint8_t key) {
  std::string archive;
  for (const PackedRow& row : issue.rows) {
    for (char c : row.bytes) archive.push_back(static_cast<char>(static_cast<uint8_t>(c) ^ key));
  }
  return archive;
}

std::string DirectorySource(const Issue& issue, uint8_t key) {
  std::ostringstream out;
  out << "// The issue's directory, generated by kalvor_pack from the issue folder. Do not edit.\n"
      << "#include \"archive/directory.h\"\n\n"
      << "constinit const DirEntry BuiltInDirectory[] = {\n";
  for (const PackedRow& row : issue.rows) {
    out << "    {{" << row.name.size() << ", {";
    for (size_t i = 0; i < row.name.size(); ++i) out << (i ? ", " : "") << '\'' << row.name[i] << '\'';
    out << "}}, " << row.offset << ", " << row.size << ", " << row.pages << "},\n";
  }
  char keyText[8];
  std::snprintf(keyText, sizeof keyText, "0x%02X", key);
  out << "};\n"
      << "constinit const uint16_t BuiltInRowCount = " << issue.rows.size() << ";\n"
      << "constinit const uint8_t ArchiveKey = " << keyText << ";\n"
      << "constinit const char BuiltInIssueTitle[] = " << CStringLiteral(issue.title) << ";\n";
  return out.str();
}

std::string Listing(const Issue& issue) {
  std::ostringstream out;
  int index = 0;
  for (const PackedRow& row : issue.rows) {
    out << ++index << '\t' << row.name << '\t' << row.offset << '\t' << row.size << '\t' << row.pages << '\n';
  }
  return out.str();
}

}  // namespace pack
