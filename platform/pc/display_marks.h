// The marks of what the program changed on the display, as the video card's
// window calls keep them: text drawing moves the window twice per cell where
// its lines cross a bank edge, so these two are inline. Only platform/pc/
// includes this.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/pc/machine.h"

namespace pc::detail {

constexpr uint32_t MarkWindowBytes = 64 * 1024;
// Stores are told apart by blocks of 64 KB: a window covers one or two of
// them, so that marking one costs next to nothing.
constexpr uint32_t MarkBlockBytes = MarkWindowBytes;
constexpr uint32_t MarkBlocks = (VideoMemoryBytes + MarkBlockBytes - 1) / MarkBlockBytes;

struct DisplayMarks {
  DisplayChanges pending;
  bool storeWindowOut = false;  // a store window was handed out and has not moved since
  uint32_t storeWindowFirst = 0;
  uint64_t activity = 0;  // every mark counts, so a presenter can tell drawing from waiting
  // When each block was last marked, and when all of video memory was, on a
  // count that a reset does not take back. Until anybody asked for a moment
  // (watched), no block needs a stamp.
  bool watched = false;
  uint64_t now = 0;
  uint64_t everything = 0;
  uint64_t block[MarkBlocks] = {};
};
extern DisplayMarks Marks;

inline void AddMarkedBytes(DisplayChanges& changes, uint32_t first, uint32_t end) {
  if (first >= end) return;
  if (changes.videoFirst >= changes.videoEnd) {
    changes.videoFirst = first;
    changes.videoEnd = end;
    return;
  }
  changes.videoFirst = std::min(changes.videoFirst, first);
  changes.videoEnd = std::max(changes.videoEnd, end);
}

// A store window over video memory bytes [first, first + 65,536) was handed
// out; it counts as written until the next window move or mode set.
inline void MarkStoreWindow(uint32_t first) {
  DisplayMarks& m = Marks;
  ++m.activity;
  first = std::min(first, VideoMemoryBytes - MarkWindowBytes);
  // A window that is out and unmoved is marked already: every take of the
  // changes marks it again. Pixel-by-pixel drawing asks for it per pixel.
  if (m.storeWindowOut && m.storeWindowFirst == first) return;
  m.storeWindowOut = true;
  m.storeWindowFirst = first;
  AddMarkedBytes(m.pending, first, first + MarkWindowBytes);
  // Its blocks are stamped when it moves; until then it counts as stored into.
}

// The store window moved: the one handed out before is no longer stored
// through, and its one or two blocks were stored into until now.
inline void MarkWindowMoved() {
  DisplayMarks& m = Marks;
  if (!m.storeWindowOut) return;
  m.storeWindowOut = false;
  if (!m.watched) return;
  const uint32_t block = m.storeWindowFirst / MarkBlockBytes;
  m.block[block] = ++m.now;
  if (m.storeWindowFirst % MarkBlockBytes != 0 && block + 1 < MarkBlocks) m.block[block + 1] = m.now;
}

}  // namespace pc::detail
