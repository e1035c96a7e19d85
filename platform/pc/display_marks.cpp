// Marks of what the program changed on the display, taken by the presenter
// once per frame instead of comparing the frame with the last one.
#include <algorithm>

#include "platform/pc/internal.h"

namespace pc {
namespace {

constexpr uint32_t WindowBytes = 64 * 1024;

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
}

void MarkWindowMoved() { State().storeWindowOut = false; }

void MarkVideoBytes(uint32_t first, uint32_t end) {
  ++State().activity;
  AddBytes(State().pending, first, end);
}

void MarkModeSet() {
  ++State().activity;
  State().pending.mode = true;
  State().storeWindowOut = false;
}

void MarkPalette() {
  ++State().activity;
  State().pending.palette = true;
}
void MarkText() {
  ++State().activity;
  State().pending.text = true;
}

void ResetDisplayMarks() {
  State() = Marks{};
  State().pending.mode = true;
}

}  // namespace detail

uint64_t DisplayActivity() { return State().activity; }

DisplayChanges TakeDisplayChanges() {
  Marks& m = State();
  DisplayChanges changes = m.pending;
  m.pending = DisplayChanges{};
  if (m.storeWindowOut) AddBytes(m.pending, m.storeWindowFirst, m.storeWindowFirst + WindowBytes);
  return changes;
}

}  // namespace pc
