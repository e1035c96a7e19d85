/*
 * Converts pointer positions between window points and the 640x480 frame, going through output
 * pixels. Both directions take the picture's rectangle from FitPicture, so they agree on where it
 * lies. No state is kept, and in both a size of zero or less gives (0, 0).
 */
#include "platform/sdl/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace view {

Rect FitPicture(int outputW, int outputH, int pictureW, int pictureH) {
  if (outputW <= 0 || outputH <= 0 || pictureW <= 0 || pictureH <= 0) return {};
  // Whole division: 320x200 in 1920x1080 gives min(6, 5) = 5, so 1600x1000 at (160, 40); 0 means
  // the picture must shrink.
  const int scale = std::min(outputW / pictureW, outputH / pictureH);
  int w, h;
  if (scale >= 1) {
    w = pictureW * scale;
    h = pictureH * scale;
  } else if (static_cast<long>(outputW) * pictureH <= static_cast<long>(outputH) * pictureW) {
    w = outputW;
    // At least 1, because WindowToFrame divides by both sides of the rectangle.
    h = std::max(1, static_cast<int>(static_cast<long>(outputW) * pictureH / pictureW));
  } else {
    h = outputH;
    w = std::max(1, static_cast<int>(static_cast<long>(outputH) * pictureW / pictureH));
  }
  return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

int WindowScaleFor(int spaceW, int spaceH) {
  // Stays at 1 even when the space is smaller than the frame.
  return std::max(1, std::min(spaceW / FrameWidth, spaceH / FrameHeight));
}

Point WindowToFrame(double windowX, double windowY, const Layout& layout) {
  const Rect r = FitPicture(layout.outputW, layout.outputH, layout.pictureW, layout.pictureH);
  if (r.w == 0 || layout.windowW <= 0 || layout.windowH <= 0) return {};
  const double pixelX = windowX * layout.outputW / layout.windowW;
  const double pixelY = windowY * layout.outputH / layout.windowH;
  const int x = static_cast<int>(std::floor((pixelX - r.x) * FrameWidth / r.w));
  const int y = static_cast<int>(std::floor((pixelY - r.y) * FrameHeight / r.h));
  return {std::clamp(x, 0, FrameWidth - 1), std::clamp(y, 0, FrameHeight - 1)};
}

Point FrameToWindow(int frameX, int frameY, const Layout& layout) {
  const Rect r = FitPicture(layout.outputW, layout.outputH, layout.pictureW, layout.pictureH);
  if (r.w == 0 || layout.outputW <= 0 || layout.outputH <= 0) return {};
  // The half aims at the middle: with 640 points, 1280 pixels and a 640x480 picture at scale 2,
  // frameX 10 gives pixel 21, then point 10.
  const double pixelX = r.x + (frameX + 0.5) * r.w / FrameWidth;
  const double pixelY = r.y + (frameY + 0.5) * r.h / FrameHeight;
  return {static_cast<int>(std::floor(pixelX * layout.windowW / layout.outputW)),
          static_cast<int>(std::floor(pixelY * layout.windowH / layout.outputH))};
}

}  // namespace view
