// Reading entries out of the archive, descrambled: the reader's 30,000-byte
// text window, block reads for pictures, and copying an entry to a file.
#pragma once

#include <cstdint>

#include "archive/directory.h"

constexpr int32_t BufferSize = 30000;

struct EntryReaderState {
  uint8_t* TextBuffer;  // BufferSize bytes; TextBuffer[0] is position 1
  uint8_t* WorkBuffer;  // BufferSize bytes
  uint16_t CurrentEntry;
};
extern EntryReaderState EntryReader;

void ResetEntryReader();

// b XOR ArchiveKey for each of the first count bytes.
void Descramble(uint8_t* bytes, int32_t count);
// The read position := Offset(index) + delta (file, or XmsPos with the copy).
void SeekEntry(uint16_t index, int32_t delta);
// Reads n bytes at the read position; the count actually read.
int32_t ReadArchive(uint8_t* buffer, int32_t n);
// Opens a text: CurrentEntry := index, TextBuffer := its first bytes; the
// count that belongs to the entry.
int32_t LoadEntryHead(uint16_t index);
// Moves the window when bufPos has left 1..30,000.
void RefillTextWindow(int32_t absPos, int32_t& bufPos);
// Writes the entry, descrambled, to a file of its name in the current directory.
void ExportEntry(std::string_view name);
