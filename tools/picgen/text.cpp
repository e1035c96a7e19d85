/*
 * Turns one-byte strings into lit pixels of an 8x16 bitmap font and paints them into an RGB
 * picture. Measuring and drawing both count one byte as one character cell, so UTF-8 text with
 * accented letters has to go through Hu first. DrawString sizes the text, builds a mask of that
 * size, and lays down shadow, outline and letters in that order, each covering what came before.
 */
#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "draw.h"
#include "graphics/font.h"

namespace {

struct HuLetter {
  char32_t Code;
  uint8_t Byte;
};
constexpr HuLetter kHuLetters[] = {
    {U'á', 0xA0}, {U'é', 0x82}, {U'í', 0xA1}, {U'ó', 0xA2}, {U'ö', 0x94}, {U'ő', 0x93}, {U'ú', 0xA3},
    {U'ü', 0x81}, {U'ű', 0x96}, {U'Á', 0x8F}, {U'É', 0x90}, {U'Í', 0x8D}, {U'Ó', 0x95}, {U'Ö', 0x99},
    {U'Ő', 0xA7}, {U'Ú', 0x97}, {U'Ü', 0x9A}, {U'Ű', 0x98}, {U'§', 0x9D}, {U'·', 0xFA}, {U'°', 0xF8},
    {U'■', 0xFE}, {U'█', 0xDB}, {U'░', 0xB0}, {U'▒', 0xB1}, {U'▓', 0xB2}, {U'►', 0x10}, {U'◄', 0x11},
    {U'♪', 0x0D}, {U'♫', 0x0E}, {U'α', 0xE0}, {U'π', 0xE3}, {U'Σ', 0xE4}, {U'µ', 0xE6}, {U'±', 0xF1},
    {U'≈', 0xF7}, {U'√', 0xFB}, {U'²', 0xFD}, {U'→', 0x1A}, {U'←', 0x1B}, {U'↑', 0x18}, {U'↓', 0x19},
};

// Bit 7 of a font row is its leftmost column. Places outside the glyph count as unlit, which
// Coverage needs when a neighbour falls on column -1 or 8.
bool Lit(uint8_t ch, int fx, int fy) {
  if (fx < 0 || fy < 0 || fx > 7 || fy > 15) return false;
  return (Font8x16[ch][fy] >> (7 - fx)) & 1;
}

// Bilinear coverage of the glyph bitmap at a point given in font pixels.
double Coverage(uint8_t ch, double fx, double fy) {
  // The half shift measures from pixel centres: fx = 0.25 gives x0 = -1 and tx = 0.75, so column 0
  // weighs 0.75. A plain cast would round -0.25 to 0 instead of -1.
  const int x0 = int(std::floor(fx - 0.5)), y0 = int(std::floor(fy - 0.5));
  const double tx = fx - 0.5 - x0, ty = fy - 0.5 - y0;
  auto v = [&](int x, int y) { return Lit(ch, x, y) ? 1.0 : 0.0; };
  return (v(x0, y0) * (1 - tx) + v(x0 + 1, y0) * tx) * (1 - ty) +
         (v(x0, y0 + 1) * (1 - tx) + v(x0 + 1, y0 + 1) * tx) * ty;
}

// The pixels a text lights, as a mask the size of the text.
std::vector<uint8_t> Mask(std::string_view text, const TextStyle& s, int w, int h) {
  std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
  const int sx = s.Scale, sy = s.Scale * s.Tall;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t ch = uint8_t(text[i]);
    const int left = int(i) * s.Advance * sx;
    for (int py = 0; py < 16 * sy; ++py)
      for (int px = 0; px < 8 * sx; ++px) {
        const int x = left + px;
        if (x >= w) continue;
        bool on;
        // Smoothing hangs on Scale alone; at Scale 1 a larger Tall still repeats whole rows.
        if (s.Smooth && sx > 1)
          on = Coverage(ch, (px + 0.5) / sx, (py + 0.5) / sy) >= 0.5;
        else
          on = Lit(ch, px / sx, py / sy);
        // Pixels are set and never cleared, so cells that overlap at an Advance below 8 merge.
        if (on) mask[size_t(py) * size_t(w) + size_t(x)] = 1;
      }
  }
  return mask;
}

}  // namespace

std::string Hu(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const uint8_t b = uint8_t(utf8[i]);
    char32_t cp;
    int len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      // Five bits of the lead byte go above six of the next: C5 91 gives 0x140 + 0x11 = 0x151, the
      // letter ő, which the table turns into 0x93.
      cp = char32_t(b & 0x1F) << 6 | (uint8_t(utf8[i + 1]) & 0x3F);
      len = 2;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size()) {
      cp = char32_t(b & 0x0F) << 12 | char32_t(uint8_t(utf8[i + 1]) & 0x3F) << 6 |
           (uint8_t(utf8[i + 2]) & 0x3F);
      len = 3;
    } else {
      // A byte that starts no sequence handled above costs one '?' and one step, so a four-byte
      // character comes out as four question marks.
      cp = U'?';
      len = 1;
    }
    i += size_t(len);
    if (cp < 0x80) {
      out.push_back(char(cp));
      continue;
    }
    char mapped = '?';
    for (const HuLetter& l : kHuLetters)
      if (l.Code == cp) mapped = char(l.Byte);
    out.push_back(mapped);
  }
  return out;
}

TextStyle Plain(Rgb colour, int scale) {
  TextStyle s;
  s.Scale = scale;
  s.Paint = [colour](double, double) { return colour; };
  return s;
}

int TextWidth(std::string_view text, const TextStyle& style) {
  if (text.empty()) return 0;
  // The last character counts its full 8 columns, not its Advance: three characters at Advance 9
  // and Scale 2 take 2 * 9 * 2 + 16 = 52 pixels.
  return (int(text.size()) - 1) * style.Advance * style.Scale + 8 * style.Scale;
}

int TextHeight(const TextStyle& style) { return 16 * style.Scale * style.Tall; }

int DrawString(RgbImage& img, int x, int y, std::string_view text, const TextStyle& style) {
  const int w = TextWidth(text, style), h = TextHeight(style);
  if (w == 0) return 0;
  const std::vector<uint8_t> mask = Mask(text, style, w, h);
  auto on = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < w && j < h && mask[size_t(j) * size_t(w) + size_t(i)];
  };
  if (style.ShadowDx || style.ShadowDy)
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (on(i, j)) Put(img, x + i + style.ShadowDx, y + j + style.ShadowDy, style.ShadowColour);
  // The scan runs past the mask by the outline's width on each side; on() answers false out there.
  // The neighbourhood is a square, so diagonal neighbours count like straight ones.
  if (style.Outline > 0)
    for (int j = -style.Outline; j < h + style.Outline; ++j)
      for (int i = -style.Outline; i < w + style.Outline; ++i) {
        if (on(i, j)) continue;
        bool near = false;
        for (int dj = -style.Outline; dj <= style.Outline && !near; ++dj)
          for (int di = -style.Outline; di <= style.Outline && !near; ++di) near = on(i + di, j + dj);
        if (near) Put(img, x + i, y + j, style.OutlineColour);
      }
  // Paint is called for each lit pixel and must hold a function, as calling an empty std::function
  // throws.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (on(i, j)) Put(img, x + i, y + j, style.Paint(double(i) / w, (j + 0.5) / h));
  return w;
}

void DrawCentred(RgbImage& img, int cx, int y, std::string_view text, const TextStyle& style) {
  DrawString(img, cx - TextWidth(text, style) / 2, y, text, style);
}
