// Writing with the program's own 8x16 font on the generator's pictures.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "image.h"

// UTF-8 with Hungarian letters to the program's one-byte character set.
std::string Hu(std::string_view utf8);

struct TextStyle {
  int Scale = 1;        // each font pixel becomes Scale x Scale pixels (ScaleY = Scale * Tall)
  int Tall = 1;         // extra vertical stretch
  int Advance = 8;      // font pixels from one character to the next
  bool Smooth = false;  // round the staircase of enlarged glyphs
  // Colour of a lit pixel from its place inside the line of text (u across, v down, both 0..1).
  std::function<Rgb(double u, double v)> Paint;
  int ShadowDx = 0, ShadowDy = 0;  // no shadow when both are 0
  Rgb ShadowColour{};
  int Outline = 0;  // pixels of outline around the glyphs
  Rgb OutlineColour{};
};

TextStyle Plain(Rgb colour, int scale = 1);
int TextWidth(std::string_view text, const TextStyle& style);
int TextHeight(const TextStyle& style);
// Draws the one-byte text with its top-left corner at (x, y); returns the width drawn.
int DrawString(RgbImage& img, int x, int y, std::string_view text, const TextStyle& style);
// Draws text centred on x.
void DrawCentred(RgbImage& img, int cx, int y, std::string_view text, const TextStyle& style);
