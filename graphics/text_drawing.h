// Drawing text with the built-in font on the graphics screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Paints the 8x16 cell of ch with its top-left pixel at (x - 1, y - 1).
void DrawChar(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, uint8_t ch);
// DrawChar for each byte, 8 pixels apart.
void DrawText(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, std::string_view s);
// DrawChar of chars[i] in colour fgs[i] on bg at (x + 8 i, y) for each of
// the count cells, with interrupts masked once for the run.
void DrawCells(uint16_t x, uint16_t y, uint8_t bg, const uint8_t* chars, const uint8_t* fgs, size_t count);
