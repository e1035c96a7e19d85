// The canvas's pixels: the indexed screen turned into RGBA through its
// palette, redone only where the screen changed since the last frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/capture/screen_image.h"

namespace web_frame {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

struct FramePainter {
  screen::IndexedImage shown;  // what the RGBA pixels hold
  std::vector<uint8_t> rgba;   // shown.width x shown.height x 4, opaque
};

// Brings the RGBA pixels up to the image and returns the rectangle that
// changed: all of it after a change of size or palette, else the smallest
// rectangle around the pixels that differ (empty when none do).
Rect Paint(FramePainter& painter, const screen::IndexedImage& image);

}  // namespace web_frame
