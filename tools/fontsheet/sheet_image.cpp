/*
 * Paints text into a pixel array: PaintText calls PaintGlyph per character and PaintGlyph calls
 * FillRect per set font bit, so clipping happens in FillRect alone.
 */
#include "sheet_image.h"

#include <cstddef>

#include "graphics/font.h"

SheetImage MakeSheet(int width, int height, Colour fill) {
  SheetImage sheet;
  sheet.Width = width;
  sheet.Height = height;
  sheet.Pixels.assign(static_cast<size_t>(width) * height, fill);
  return sheet;
}

void FillRect(SheetImage& sheet, int x, int y, int width, int height, Colour colour) {
  for (int py = y; py < y + height; ++py) {
    if (py < 0 || py >= sheet.Height) continue;
    for (int px = x; px < x + width; ++px) {
      // Without this test px == Width would land on the first pixel of the next row.
      if (px < 0 || px >= sheet.Width) continue;
      sheet.Pixels[static_cast<size_t>(py) * sheet.Width + px] = colour;
    }
  }
}

void PaintGlyph(SheetImage& sheet, int x, int y, int scale, uint8_t ch, Colour ink) {
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      // The highest bit is the leftmost pixel: column 0 tests 0x80, column 7 tests 0x01.
      if ((Font8x16[ch][row] & (0x80 >> column)) == 0) continue;
      FillRect(sheet, x + column * scale, y + row * scale, scale, scale, ink);
    }
  }
}

void PaintText(SheetImage& sheet, int x, int y, const char* text, Colour ink) {
  for (int i = 0; text[i] != '\0'; ++i)
    PaintGlyph(sheet, x + 8 * i, y, 1, static_cast<uint8_t>(text[i]), ink);
}
