#include "platform/capture/screen_watch.h"

#include <algorithm>
#include <cstring>

namespace screen {
namespace {

// Only the visible part of video memory counts.
size_t VisibleVideoBytes(pc::DisplayMode mode) {
  if (mode == pc::DisplayMode::Vesa640x480) return 640 * 480;
  if (mode == pc::DisplayMode::Vga320x200) return 320 * 200;
  return 0;
}

}  // namespace

void TakeCopy(ScreenCopy& copy) {
  const pc::DisplayMode mode = pc::CurrentDisplayMode();
  const size_t bytes = VisibleVideoBytes(mode);
  // Taken again in the same mode, the copy already holds what no store
  // reached since: only the rest is copied.
  pc::VideoSpan stale{0, static_cast<uint32_t>(bytes)};
  if (copy.taken && copy.mode == mode) stale = pc::VideoStoredSince(copy.moment);
  copy.taken = true;
  copy.moment = pc::DisplayMoment();
  copy.mode = mode;
  copy.videoBytes = bytes;
  // The machine's room for a copy, when it is free at the first take.
  if (!copy.room && copy.own.empty()) copy.room.reset(pc::TakeScreenCopyRoom());
  if (!copy.room) copy.own.resize(bytes);
  uint8_t* video = copy.room ? copy.room.get() : copy.own.data();
  const size_t first = std::min<size_t>(stale.first, bytes);
  const size_t end = std::min<size_t>(stale.end, bytes);
  if (first < end) std::memcpy(video + first, pc::VideoMemory() + first, end - first);
  std::memcpy(copy.dac, pc::DacPalette(), sizeof copy.dac);
  std::memcpy(copy.text, pc::Text().cells, sizeof copy.text);
}

bool ScreenMatches(const ScreenCopy& copy) {
  const pc::DisplayMode mode = pc::CurrentDisplayMode();
  if (!copy.taken || mode != copy.mode) return false;
  // The text screen is compared in graphics modes too: a text dump shows it.
  if (std::memcmp(copy.text, pc::Text().cells, sizeof copy.text) != 0) return false;
  if (std::memcmp(copy.dac, pc::DacPalette(), sizeof copy.dac) != 0) return false;
  // Video memory that no store reached since the copy still holds what it held.
  const size_t bytes = VisibleVideoBytes(mode);
  const pc::VideoSpan stored = pc::VideoStoredSince(copy.moment);
  const size_t first = std::min<size_t>(stored.first, bytes);
  const size_t end = std::min<size_t>(stored.end, bytes);
  return first >= end || std::memcmp(copy.Video() + first, pc::VideoMemory() + first, end - first) == 0;
}

}  // namespace screen
