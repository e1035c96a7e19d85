/*
 * Keeps two positions in step, the place in the whole text and the place in the loaded window, and
 * calls RefillTextWindow after a move.
 */
#include "reader/text_position.h"

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "reader/reader_state.h"

int32_t TextSize() {
  if (!ValidEntry(Reader.Entry)) return 0;
  int32_t size = DirRow(Reader.Entry).Size;
  return size > 0 ? size : 0;
}

uint16_t TextPages() { return ValidEntry(Reader.Entry) ? DirRow(Reader.Entry).Pages : 0; }

// Positions count from 1: in a text of 10 bytes, position 10 is still inside and 11 is past the
// end.
bool PastTextEnd() { return Reader.AbsPos > TextSize(); }

// A window position outside 1 to BufferSize yields 0 instead of a read beyond the buffer.
uint8_t TextByte() {
  if (Reader.BufPos < 1 || Reader.BufPos > BufferSize) return 0;
  return EntryReader.TextBuffer[Reader.BufPos - 1];
}

void StepText() {
  ++Reader.AbsPos;
  ++Reader.BufPos;
  RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}

void StepTextBack() {
  --Reader.AbsPos;
  --Reader.BufPos;
  RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}

void ReloadTextAt(int32_t absPos) {
  Reader.AbsPos = absPos;
  // Any position past the window makes the refill load it from AbsPos on.
  Reader.BufPos = BufferSize + 1;
  RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}
