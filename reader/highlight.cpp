#include "reader/highlight.h"

#include "archive/entry_reader.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "reader/reader_state.h"
#include "reader/text_position.h"

namespace {

// A term is at most 255 bytes; the extra byte is room for the one that an
// even-length XMS move brings along.
constexpr uint32_t LookAheadBytes = 256;

// Reads count bytes of the open text from position first on into bytes, from
// the archive; false when they cannot all be read.
bool ReadTextBytes(int32_t first, int32_t count, uint8_t* bytes) {
  SeekEntry(Reader.Entry, first - 1);
  return ReadArchive(bytes, count) == count;
}

}  // namespace

bool MatchHighlightAt() {
  const String255& term = Reader.HighlightTerm;
  const int32_t length = term.length;
  if (length == 0) return false;
  if (Reader.AbsPos + length - 1 > TextSize()) return false;
  // Bytes of the window from the reading position on; the rest lies beyond it.
  const int32_t inWindow = BufferSize - Reader.BufPos + 1;
  const uint8_t* window = EntryReader.TextBuffer + (Reader.BufPos - 1);
  uint8_t* beyond = nullptr;
  const int32_t beyondCount = length > inWindow ? length - inWindow : 0;
  if (beyondCount > 0) {
    // A heap block, because the XMS copy moves only to and from conventional memory.
    beyond = platform::HeapAllocate(LookAheadBytes);
    if (beyond == nullptr || !ReadTextBytes(Reader.AbsPos + inWindow, beyondCount, beyond)) {
      if (beyond != nullptr) platform::HeapRelease(beyond, LookAheadBytes);
      return false;
    }
  }
  bool match = true;
  for (int32_t i = 0; i < length && match; ++i) {
    uint8_t textByte = i < inWindow ? window[i] : beyond[i - inWindow];
    match = UpcaseChar(static_cast<uint8_t>(term.chars[i])) == UpcaseChar(textByte);
  }
  if (beyond != nullptr) platform::HeapRelease(beyond, LookAheadBytes);
  if (match) Reader.HighlightCountdown = static_cast<int16_t>(length);
  return match;
}
