// Where the emulated display lies in the window, and the conversions of
// pointer positions between window points and the 640x480 screen frame that
// the mouse driver works in. Pure arithmetic, free of SDL.
#pragma once

namespace view {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Sizes of the window in points (what pointer events use) and in pixels
// (what is drawn; larger on HiDPI screens), and of the picture shown.
struct Layout {
  int windowW, windowH;
  int outputW, outputH;
  int pictureW, pictureH;
};

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;

// The picture centred in the output at the largest whole scale that fits;
// when not even scale 1 fits, scaled down with its aspect kept.
Rect FitPicture(int outputW, int outputH, int pictureW, int pictureH);

// The largest whole scale at which a 640x480 window fits the space.
int WindowScaleFor(int spaceW, int spaceH);

// A window point as a position in the 640x480 frame, whatever the picture's
// own size; points beside the picture land on its nearest edge.
Point WindowToFrame(double windowX, double windowY, const Layout& layout);

// A frame position as the window point at the middle of its area, so that
// WindowToFrame gives the position back where the window is fine enough.
Point FrameToWindow(int frameX, int frameY, const Layout& layout);

}  // namespace view
