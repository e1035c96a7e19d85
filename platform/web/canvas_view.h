// What the page's canvas shows: the emulated display, put there only when it
// changed, and only the rectangle that changed; the text layer over it in step.
#pragma once

namespace web_canvas {

// Forgets what the canvas shows; the next Present draws it whole.
void Reset();
// Draws the display into the canvas if it changed since the last time (or
// after Reset); true when it had changed. Without withPointer the program's
// pointer is left out: nothing hovers over the screen (a finger lifted).
bool Present(bool withPointer = true);

}  // namespace web_canvas
