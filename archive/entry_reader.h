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
// A place before the archive's start, beyond 32 bits or of no row reads as
// past the end. Checked: a failing seek ends the program.
void SeekEntry(uint16_t index, int32_t delta);
// Reads n bytes (at most BufferSize) at the read position; the count actually
// read: fewer at the end of the file, 0 when an XMS move fails. Checked: a
// failing file read ends the program.
int32_t ReadArchive(uint8_t* buffer, int32_t n);
// Writes count plain bytes at position of the archive, and the read position
// goes on after them: into the XMS copy when it is in use (an odd count
// stores one byte more, which the next write overwrites), otherwise scrambled
// into the file, and bytes are scrambled on return. Checked: a failing seek or
// write ends the program.
void WriteArchive(uint32_t position, uint8_t* bytes, uint16_t count);
// Opens a text: CurrentEntry := index, TextBuffer := its first bytes; the
// count that belongs to the entry.
int32_t LoadEntryHead(uint16_t index);
// The same for a reader of the entry's own bytes only: TextBuffer := as many
// of its first bytes as it has (at most a window, rounded up to an even count
// for the XMS move); the rest of the window keeps what it held.
int32_t LoadEntryBytes(uint16_t index);
// RefillTextWindow's move of the window, for a bufPos outside 1..30,000.
void MoveTextWindow(int32_t absPos, int32_t& bufPos);
// Moves the window when bufPos has left 1..30,000: below 1 the new window
// ends at absPos (or starts at the archive's first byte, when there are fewer
// bytes in front), above 30,000 it starts at absPos. Inline: the page steps
// over every command byte with it.
inline void RefillTextWindow(int32_t absPos, int32_t& bufPos) {
  if (bufPos < 1 || bufPos > BufferSize) MoveTextWindow(absPos, bufPos);
}
// Writes the entry, descrambled, to a file of its name (upper-cased) in the
// current directory. Unchecked: when the file cannot be made or written it is
// left as far as it got, and the program goes on. Nothing for a missing name.
// The DOS error of a file that could not be made or written whole (a short
// write counts as ShortWriteError), else 0.
uint16_t ExportEntry(std::string_view name);

// The rows one batch of exports has written whole (Written[row]).
struct ExportedRows {
  bool Written[MaxDirectoryRows + 1];
};
// ExportEntry for a batch: a row the batch has already written whole is not
// written again, since its file holds those bytes already; writing it again
// would truncate a file that may still wait to be written to disk.
uint16_t ExportEntryOnce(std::string_view name, ExportedRows& batch);
