// Marks of what the program changed on the display, taken by the presenter
// once per frame instead of comparing the frame with the last one.
#include <algorithm>

#include "platform/pc/internal.h"

namespace pc {
namespace {

constexpr uint32_t WindowBytes = 64 * 1024;
// Stores are told apart by blocks of 64 KB: a window covers one or two of
// them, so that marking one costs next to nothing when text drawing moves
// the window twice per cell at a bank edge.
constexpr uint32_t PageBytes = WindowBytes;
constexpr uint32_t VideoPages = (VideoMemoryBytes + PageBytes - 1) / PageBytes;

// When each block was last marked, and when all of video memory was, on a
// count that a reset does not take back.
struct Moments {
  // Set once anybody asked for a moment: until then no block needs a stamp.
  bool watched = false;
  uint64_t now = 0;
  uint64_t everything = 0;
  uint64_t page[VideoPages] = {};
};

Moments& Count() {
  static Moments moments;
  return moments;
}

void MarkPages(uint32_t first, uint32_t end) {
  Moments& m = Count();
  if (!m.watched) return;
  ++m.now;
  if (first >= end) return;
  const uint32_t last = std::min(end - 1, VideoMemoryBytes - 1) / PageBytes;
  for (uint32_t page = first / PageBytes; page <= last; ++page) m.page[page] = m.now;
}

// The one or two blocks of the 64 KB window from first.
void MarkWindowBlocks(uint32_t first) {
  Moments& m = Count();
  if (!m.watched) return;
  const uint32_t block = first / PageBytes;
  m.page[block] = ++m.now;
  if (first % PageBytes != 0 && block + 1 < VideoPages) m.page[block + 1] = m.now;
}

void MarkEverything() {
  Moments& m = Count();
  m.everything = ++m.now;
}

struct Marks {
  DisplayChanges pending;
  bool storeWindowOut = false;  // a store window was handed out and has not moved since
  uint32_t storeWindowFirst = 0;
  uint64_t activity = 0;  // every mark counts, so a presenter can tell drawing from waiting
};

Marks& State() {
  static Marks marks;
  return marks;
}

void AddBytes(DisplayChanges& changes, uint32_t first, uint32_t end) {
  if (first >= end) return;
  if (changes.videoFirst >= changes.videoEnd) {
    changes.videoFirst = first;
    changes.videoEnd = end;
    return;
  }
  changes.videoFirst = std::min(changes.videoFirst, first);
  changes.videoEnd = std::max(changes.videoEnd, end);
}

}  // namespace

namespace detail {

void MarkStoreWindow(uint32_t first) {
  Marks& m = State();
  ++m.activity;
  first = std::min(first, VideoMemoryBytes - WindowBytes);
  // A window that is out and unmoved is marked already: every take of the
  // changes marks it again. Pixel-by-pixel drawing asks for it per pixel.
  if (m.storeWindowOut && m.storeWindowFirst == first) return;
  m.storeWindowOut = true;
  m.storeWindowFirst = first;
  AddBytes(m.pending, m.storeWindowFirst, m.storeWindowFirst + WindowBytes);
  // Its blocks are stamped when it moves; until then it counts as stored into.
}

void MarkWindowMoved() {
  Marks& m = State();
  // It may have been stored through until now.
  if (m.storeWindowOut) MarkWindowBlocks(m.storeWindowFirst);
  m.storeWindowOut = false;
}

void MarkVideoBytes(uint32_t first, uint32_t end) {
  ++State().activity;
  AddBytes(State().pending, first, end);
  MarkPages(first, end);
}

void MarkModeSet() {
  ++State().activity;
  State().pending.mode = true;
  State().storeWindowOut = false;
  MarkEverything();
}

void MarkPalette() {
  ++State().activity;
  State().pending.palette = true;
}
void MarkText() {
  ScreenTextTouched();
  ++State().activity;
  State().pending.text = true;
}

void ResetDisplayMarks() {
  State() = Marks{};
  State().pending.mode = true;
  MarkEverything();
}

}  // namespace detail

uint64_t DisplayActivity() { return State().activity; }

uint64_t DisplayMoment() {
  Count().watched = true;
  return Count().now;
}

VideoSpan VideoStoredSince(uint64_t moment) {
  const Moments& m = Count();
  if (m.everything > moment) return VideoSpan{0, VideoMemoryBytes};
  DisplayChanges stored;
  for (uint32_t page = 0; page < VideoPages; ++page) {
    if (m.page[page] > moment)
      AddBytes(stored, page * PageBytes, std::min(VideoMemoryBytes, (page + 1) * PageBytes));
  }
  const Marks& marks = State();
  if (marks.storeWindowOut) AddBytes(stored, marks.storeWindowFirst, marks.storeWindowFirst + WindowBytes);
  return VideoSpan{stored.videoFirst, stored.videoEnd};
}

DisplayChanges TakeDisplayChanges() {
  Marks& m = State();
  DisplayChanges changes = m.pending;
  m.pending = DisplayChanges{};
  if (m.storeWindowOut) AddBytes(m.pending, m.storeWindowFirst, m.storeWindowFirst + WindowBytes);
  return changes;
}

}  // namespace pc
