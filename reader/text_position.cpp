#include "reader/text_position.h"

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "reader/reader_state.h"

void ReloadTextAt(int32_t absPos) {
  Reader.AbsPos = absPos;
  // Any position past the window makes the refill load it from AbsPos on.
  Reader.BufPos = BufferSize + 1;
  RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}
