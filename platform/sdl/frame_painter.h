// The emulated display painted into the window: only the rows that changed
// since the last frame, found from the machine's change marks, converted
// once, straight into the window's surface at its scale with the software
// renderer, else into a texture that lives as long as the window.
#pragma once

#include <cstdint>

struct SDL_Renderer;

namespace sdl_frame {

// Paints into this renderer from now on; the next frame shows everything.
void Start(SDL_Renderer* renderer);
// Drops the texture (before the renderer goes).
void Stop();
// The next frame shows everything again (the window was exposed or resized).
void Invalidate();
// A rectangle outlined over the picture, in the picture's pixels (none when w
// or h is 0): the host's mark of the line read aloud, not part of the screen.
void SetOutline(int x, int y, int w, int h);
// True while the machine drew, since the last frame looked, changes that no
// frame has shown yet.
bool ChangesWaiting();
// Shows what changed, if anything did; true when a frame was shown.
bool Paint();

}  // namespace sdl_frame
