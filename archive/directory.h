// The issue's table of contents, compiled into the program, and the archive
// file it describes: opening it at start-up, finding entries by name, and
// cutting it back and closing it at shutdown.
#pragma once

#include <cassert>
#include <cstdint>

#include "base/pstring.h"
#include "platform/platform.h"

struct DirEntry {
  PString<12> Name;
  int32_t Offset;
  int32_t Size;
  uint16_t Pages;
};

// The rows as built into the program (generated from the issue folder by the
// packer): BuiltInDirectory[0] is row 1. constinit: the table is in the
// program's image before any code runs, never built at start-up.
extern constinit const DirEntry BuiltInDirectory[];
extern constinit const uint16_t BuiltInRowCount;
// The one-byte key every stored byte is XORed with.
extern constinit const uint8_t ArchiveKey;
// The issue's name for the window caption, in the program's character set.
extern constinit const char BuiltInIssueTitle[];

constexpr uint16_t MaxDirectoryRows = 512;

struct ArchiveState {
  DirEntry Rows[MaxDirectoryRows];  // Rows[0] is row 1; only the generated slots change at run time
  uint16_t RowCount;
  uint8_t Key;
  platform::DosHandle File;
  bool FileOpen;
  uint16_t ArchiveAttr;
};
extern ArchiveState Archive;

// Directory row 1..RowCount.
inline DirEntry& DirRow(uint16_t index) {
  assert(index >= 1 && index <= Archive.RowCount);
  return Archive.Rows[index - 1];
}
// True for 1..RowCount: FindEntry's 0 and anything past the last row are not rows.
inline bool ValidEntry(uint16_t index) { return index >= 1 && index <= Archive.RowCount; }

// Back to the built-in directory and key, no file open.
void ResetArchive();
// For tests: a directory of their own instead of the built-in one.
void ResetArchive(const DirEntry* rows, uint16_t rowCount, uint8_t key);

// The archive file's name in the current directory.
inline constexpr const char* ArchiveFileName = "kalvor02.DAT";

// Saves and clears the file's attributes and opens it for reading and
// writing; ends the program through FatalError(3) when that fails.
void OpenArchive();
// The row whose Name equals name byte for byte, or 0 when there is none.
uint16_t FindEntry(std::string_view name);
template <size_t N>
uint16_t FindEntry(const PString<N>& name) {
  return FindEntry(name.view());
}
// Without the XMS copy, cuts the file back to two bytes behind the start of
// SEARCH.TXT (when the directory has that row); then closes it and puts the
// saved attributes back.
void CloseArchive();
