// The specimen sheet as a true-colour picture.
#pragma once

#include <cstdint>
#include <vector>

struct Colour {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
};

struct SheetImage {
  int Width = 0;
  int Height = 0;
  std::vector<Colour> Pixels;  // row by row, top row first
};

SheetImage MakeSheet(int width, int height, Colour fill);
// Pixels outside the sheet are left alone.
void FillRect(SheetImage& sheet, int x, int y, int width, int height, Colour colour);
// Glyph ch of the font with its top-left corner at (x, y), each font pixel a
// scale x scale square; clear pixels are not painted.
void PaintGlyph(SheetImage& sheet, int x, int y, int scale, uint8_t ch, Colour ink);
// One-byte text at (x, y) at the font's own size, 8 pixels per character.
void PaintText(SheetImage& sheet, int x, int y, const char* text, Colour ink);
