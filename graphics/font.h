// The built-in 8x16 font and drawing text with it on the graphics screen.
#pragma once

#include <cstdint>
#include <string_view>

// 256 glyphs of 16 rows, top row first; bit 7 is the leftmost pixel.
extern const uint8_t Font8x16[256][16];

// Paints the 8x16 cell of ch with its top-left pixel at (x - 1, y - 1).
void DrawChar(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, uint8_t ch);
// DrawChar for each byte, 8 pixels apart.
void DrawText(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, std::string_view s);
