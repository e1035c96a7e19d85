// Marks of what the program changed on the display, taken by the presenter
// once per frame instead of comparing the frame with the last one.
#include "platform/pc/display_marks.h"

#include <algorithm>

#include "platform/pc/internal.h"

namespace pc {
namespace detail {

DisplayMarks Marks;

}  // namespace detail

namespace {

using detail::AddMarkedBytes;
using detail::MarkBlockBytes;
using detail::MarkBlocks;
using detail::Marks;
using detail::MarkWindowBytes;

// Stamps each block touched by [first, end) with a new moment. With 64 KB blocks, bytes 65,000 to
// 66,000 stamp blocks 0 and 1.
void MarkBlocksOf(uint32_t first, uint32_t end) {
  if (!Marks.watched) return;
  ++Marks.now;
  if (first >= end) return;
  const uint32_t last = std::min(end - 1, VideoMemoryBytes - 1) / MarkBlockBytes;
  for (uint32_t block = first / MarkBlockBytes; block <= last; ++block) Marks.block[block] = Marks.now;
}

// One stamp stands for all blocks, which keep their older ones.
void MarkEverything() { Marks.everything = ++Marks.now; }

}  // namespace

namespace detail {

void MarkVideoBytes(uint32_t first, uint32_t end) {
  ++Marks.activity;
  AddMarkedBytes(Marks.pending, first, end);
  MarkBlocksOf(first, end);
}

void MarkModeSet() {
  ++Marks.activity;
  Marks.pending.mode = true;
  // The open window is dropped without stamping its blocks; MarkEverything covers them.
  Marks.storeWindowOut = false;
  MarkEverything();
}

void MarkPalette() {
  ++Marks.activity;
  Marks.pending.palette = true;
}
void MarkText() {
  ScreenTextTouched();
  ++Marks.activity;
  Marks.pending.text = true;
}

void ResetDisplayMarks() {
  // The moments go on counting across resets.
  Marks.pending = DisplayChanges{};
  // The next take reports a mode set even if the program has drawn nothing.
  Marks.pending.mode = true;
  Marks.storeWindowOut = false;
  Marks.storeWindowFirst = 0;
  Marks.activity = 0;
  MarkEverything();
}

}  // namespace detail

uint64_t DisplayActivity() { return Marks.activity; }

uint64_t DisplayMoment() {
  // Block stamps start with the first request. Earlier stores need none, since the moment returned
  // here is already later than they are.
  Marks.watched = true;
  return Marks.now;
}

// The result is a single span, so stores in blocks 0 and 2 also report block 1.
VideoSpan VideoStoredSince(uint64_t moment) {
  if (Marks.everything > moment) return VideoSpan{0, VideoMemoryBytes};
  DisplayChanges stored;
  for (uint32_t block = 0; block < MarkBlocks; ++block) {
    if (Marks.block[block] > moment)
      AddMarkedBytes(stored, block * MarkBlockBytes,
                     std::min(VideoMemoryBytes, (block + 1) * MarkBlockBytes));
  }
  // An open window has no stamp for its latest stores yet, so it is added whatever the moment.
  if (Marks.storeWindowOut)
    AddMarkedBytes(stored, Marks.storeWindowFirst, Marks.storeWindowFirst + MarkWindowBytes);
  return VideoSpan{stored.videoFirst, stored.videoEnd};
}

DisplayChanges TakeDisplayChanges() {
  DisplayChanges changes = Marks.pending;
  Marks.pending = DisplayChanges{};
  // The program can go on storing through the open window without another call, and
  // MarkStoreWindow returns early for an unmoved one. Without this the next frame would miss those
  // stores.
  if (Marks.storeWindowOut)
    AddMarkedBytes(Marks.pending, Marks.storeWindowFirst, Marks.storeWindowFirst + MarkWindowBytes);
  return changes;
}

}  // namespace pc
