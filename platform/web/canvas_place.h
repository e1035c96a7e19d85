// Pointer positions on the page's canvas as places in the 640x480 frame that
// the mouse driver works in.
#pragma once

namespace web_input {

struct FramePlace {
  int x = 0, y = 0;
  bool operator==(const FramePlace&) const = default;
};

// A position in the canvas's box (of the given size, in any unit), whatever
// the picture's own size; places outside the box land on its nearest edge.
FramePlace CanvasToFrame(double x, double y, double boxWidth, double boxHeight);

}  // namespace web_input
