// The built-in 8x16 font.
#pragma once

#include <cstdint>

// 256 glyphs of 16 rows, top row first; bit 7 is the leftmost pixel.
extern const uint8_t Font8x16[256][16];

// The glyphs of the text screen: the built-in font, except that code FBh
// shows u with double acute, which the built-in font has at 96h.
void TextScreenGlyphs(uint8_t glyphs[256][16]);
