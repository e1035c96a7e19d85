// The reading position in the open text: stepping through the text window,
// the byte under the position, and the text's size and page count.
#pragma once

#include <cstdint>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "reader/reader_state.h"

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;

// The open text's Size and Pages, as its directory row holds them now (the
// generated pages change them while the program runs); 0 without a row.
inline int32_t TextSize() {
  if (!ValidEntry(Reader.Entry)) return 0;
  const int32_t size = DirRow(Reader.Entry).Size;
  return size > 0 ? size : 0;
}
inline uint16_t TextPages() { return ValidEntry(Reader.Entry) ? DirRow(Reader.Entry).Pages : 0; }

// True once the reading position has passed the text's last byte.
inline bool PastTextEnd() { return Reader.AbsPos > TextSize(); }
// The byte at the reading position (meaningful only inside the text).
inline uint8_t TextByte() {
  if (Reader.BufPos < 1 || Reader.BufPos > BufferSize) return 0;
  return EntryReader.TextBuffer[Reader.BufPos - 1];
}
// One byte on, or back, moving the window when the position leaves it.
// Inline, as the page reads its commands byte by byte.
inline void StepText() {
  ++Reader.AbsPos;
  ++Reader.BufPos;
  RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}
inline void StepTextBack() {
  --Reader.AbsPos;
  --Reader.BufPos;
  RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}
// The reading position := absPos, with the window loaded to start there.
void ReloadTextAt(int32_t absPos);
