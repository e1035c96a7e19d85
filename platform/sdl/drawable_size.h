// The size the window really has on the screen, as the display server tells
// it. SDL takes a requested fullscreen for granted, so where the window
// manager keeps the window's size, SDL's own idea of it is wrong and its
// drawing lands cropped and shifted.
#pragma once

struct SDL_Window;

namespace sdl_window {

// False when the display server cannot be asked (then SDL's size is all there is).
bool RealDrawableSize(SDL_Window* window, int& w, int& h);

}  // namespace sdl_window
