/*
 * Keeps an RGBA copy of the last image and converts again only what differs. Paint compares the
 * new image with painter.shown, has Convert refresh the changed rectangle in painter.rgba, and
 * stores the image last, since the comparison needs the old one.
 */
#include "platform/web/frame_painter.h"

#include <algorithm>

namespace web_frame {
namespace {

// The offset of a pixel in an image's rows.
size_t At(const screen::IndexedImage& image, int x, int y) {
  return static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x);
}

// Both images must have the same size, which Paint checks first. Differences at columns 10 to 12
// of row 3 and 4 to 6 of row 5 give {4, 3, 9, 3}.
Rect ChangedRect(const screen::IndexedImage& before, const screen::IndexedImage& after) {
  int top = -1, bottom = -1, left = after.width, right = -1;
  for (int y = 0; y < after.height; ++y) {
    const uint8_t* a = before.pixels.data() + At(after, 0, y);
    const uint8_t* b = after.pixels.data() + At(after, 0, y);
    if (std::equal(a, a + after.width, b)) continue;
    if (top < 0) top = y;
    bottom = y;
    const int first = static_cast<int>(std::mismatch(a, a + after.width, b).first - a);
    // The row is known to differ somewhere, so the scan from the right stops before it passes
    // column 0.
    int last = after.width - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void Convert(FramePainter& painter, const screen::IndexedImage& image, const Rect& r) {
  // Entries that the palette lacks stay black, so every pixel byte has a colour.
  uint8_t colours[256][4] = {};
  for (size_t i = 0; i < image.palette.size() && i < 256; ++i) {
    colours[i][0] = image.palette[i][0];
    colours[i][1] = image.palette[i][1];
    colours[i][2] = image.palette[i][2];
  }
  for (auto& colour : colours) colour[3] = 0xFF;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* in = image.pixels.data() + At(image, 0, y);
    uint8_t* out = painter.rgba.data() + At(image, 0, y) * 4;
    for (int x = r.x; x < r.x + r.w; ++x) std::copy_n(colours[in[x]], 4, out + x * 4);
  }
}

}  // namespace

Rect Paint(FramePainter& painter, const screen::IndexedImage& image) {
  // A new palette recolours pixels whose indices stay equal, which ChangedRect would not notice.
  const bool whole = image.width != painter.shown.width || image.height != painter.shown.height ||
                     image.palette != painter.shown.palette;
  const Rect changed = whole ? Rect{0, 0, image.width, image.height} : ChangedRect(painter.shown, image);
  if (whole) painter.rgba.assign(At(image, 0, image.height) * 4, 0);
  if (!changed.Empty()) Convert(painter, image, changed);
  painter.shown = image;
  return changed;
}

}  // namespace web_frame
