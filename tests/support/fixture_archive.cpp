/*
 * Writes a scrambled archive to disk, builds the matching directory rows in memory, and resets the
 * emulated machine and the archive modules so that a test can open it. The buffers are a separate
 * step, AllocateEntryBuffers, to be called after the machine reset. Temporary folders are noted in
 * one static list, whose destructor deletes them when the test program ends.
 */
#include "fixture_archive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "base/fatal_error.h"
#include "platform/platform.h"

namespace {

// The folders a test program made, removed when it ends.
struct MadeFolders {
  std::vector<std::string> paths;
  ~MadeFolders() {
    // The overload with an error code reports a failed removal instead of throwing, so the
    // destructor goes on to the next folder.
    std::error_code error;
    for (const std::string& path : paths) std::filesystem::remove_all(path, error);
  }
};

MadeFolders& Made() {
  static MadeFolders made;
  return made;
}

}  // namespace

std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kalvor-test-XXXXXX").string();
  // mkdtemp overwrites the X characters in place and returns a pointer into pattern, so the path
  // is copied into strings before pattern goes away.
  char* made = mkdtemp(pattern.data());
  if (made == nullptr) return std::string();
  Made().paths.push_back(made);
  return made;
}

Fixture MakeFixtureArchive(const std::vector<FixtureEntry>& entries, uint8_t key, pc::MachineConfig config) {
  Fixture fixture;
  fixture.folder = config.currentDirectory.empty() ? MakeTempFolder() : config.currentDirectory;
  // Static, so that the pointer given to ResetArchive outlives this call. The next fixture refills
  // the same rows, so only the latest fixture's directory is valid.
  static std::vector<DirEntry> rows;
  rows.clear();
  std::string archive;
  for (const FixtureEntry& entry : entries) {
    DirEntry row{};
    Assign(row.Name, entry.name);
    // Taken before the entry's bytes are appended: entries of 3 and 5 bytes get offsets 0 and 3.
    row.Offset = static_cast<int32_t>(archive.size());
    row.Size = static_cast<int32_t>(entry.bytes.size());
    row.Pages = entry.pages;
    rows.push_back(row);
    // XOR keeps the length, so offsets and sizes hold for the scrambled bytes too; key 0 leaves
    // them plain.
    for (char c : entry.bytes) archive.push_back(static_cast<char>(static_cast<uint8_t>(c) ^ key));
  }
  WriteHostFile(fixture.folder + "/kalvor02.DAT", archive);
  config.currentDirectory = fixture.folder;
  pc::ResetMachine(config);
  ResetArchive(rows.data(), static_cast<uint16_t>(rows.size()), key);
  ResetEntryReader();
  ResetXms();
  ResetFatalCleanups();
  return fixture;
}

void AllocateEntryBuffers() {
  EntryReader.TextBuffer = platform::HeapAllocate(BufferSize);
  EntryReader.WorkBuffer = platform::HeapAllocate(BufferSize);
}

std::string PatternBytes(size_t length, uint32_t seed) {
  std::string bytes(length, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    // Takes bits 23 to 30, because the low bits of this generator repeat after a few steps; the
    // lowest merely alternates.
    c = static_cast<char>(x >> 23);
  }
  return bytes;
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScreenRowText(int row) {
  std::string text;
  // The low byte of a cell is the character; the attribute in the high byte is dropped.
  for (uint16_t cell : pc::Text().cells[row - 1]) text.push_back(static_cast<char>(cell & 0xFF));
  size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
