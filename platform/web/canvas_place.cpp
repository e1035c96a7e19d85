/*
 * Scales a canvas position to the 640x480 frame; a box without area gives (0, 0).
 */
#include "platform/web/canvas_place.h"

#include <algorithm>
#include <cmath>

namespace web_input {

FramePlace CanvasToFrame(double x, double y, double boxWidth, double boxHeight) {
  if (boxWidth <= 0 || boxHeight <= 0) return {};
  // x equal to boxWidth scales to 640 and is clamped to 639.
  return {std::clamp(static_cast<int>(std::floor(x * 640 / boxWidth)), 0, 639),
          std::clamp(static_cast<int>(std::floor(y * 480 / boxHeight)), 0, 479)};
}

}  // namespace web_input
