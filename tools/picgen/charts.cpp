// Charts of the articles: competition results, card tests, scores.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "painters.h"
#include "text.h"

namespace {

const Rgb kInk = Hex(0xE8E8F0);
const Rgb kDim = Hex(0x8088A8);

void Title(RgbImage& img, const char* text, Rgb colour) {
  TextStyle s = Plain(colour);
  s.ShadowDx = s.ShadowDy = 1;
  s.ShadowColour = Hex(0x000000);
  DrawCentred(img, img.Width / 2, 6, Hu(text), s);
}

// Shades across the bar's thickness: from top to bottom when horizontal, from left to right when
// upright. A width or height of zero or less draws nothing.
void ShadedBar(RgbImage& img, int x, int y, int w, int h, Rgb c, bool horizontal) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // The lower limit of 1 avoids dividing by zero for a bar one pixel thick.
      const double t = horizontal ? double(j) / std::max(1, h - 1) : double(i) / std::max(1, w - 1);
      Put(img, x + i, y + j, Mix(Mix(c, Hex(0xFFFFFF), 0.35), Scale(c, 0.55), t));
    }
}

struct Row {
  const char* Label;
  int Value;
};

// Lays out four rows of 16 pixels under a heading, so the box needs about 80 pixels of height. The
// array's size is part of the type, so another number of rows does not compile. The last row is
// the total and gets its own colours.
RgbImage ScoreBox(int w, int h, const char* game, const Row (&rows)[4], Rgb accent) {
  RgbImage img(w, h, Hex(0x101428));
  Bevel(img, 0, 0, w, h, accent, Scale(accent, 0.3), 1);
  FillRect(img, 1, 1, w - 2, 16, Scale(accent, 0.5));
  DrawCentred(img, w / 2, 1, Hu(game), Plain(Hex(0xFFFFFF)));
  for (int r = 0; r < 4; ++r) {
    const int y = 16 + r * 16;
    const Rgb ink = r == 3 ? Hex(0xFFE060) : kInk;
    DrawString(img, 4, y, Hu(rows[r].Label), Plain(ink));
    // The bar runs from 0 to 100; the score itself stands at its right.
    const std::string value = std::to_string(rows[r].Value);
    // Room is kept for "100" whatever the score, so the four bars share one scale and can be
    // compared.
    const int valueW = TextWidth("100", Plain(ink)), barX = 62, barW = w - barX - valueW - 8;
    FillRect(img, barX, y + 4, barW, 9, Hex(0x202848));
    const Rgb c = r == 3 ? Hex(0xF0B020) : Mix(Hex(0xE03030), Hex(0x30D050), rows[r].Value / 100.0);
    // The score must lie within 0 to 100, or the bar leaves its trough; 92 on a trough of 150
    // pixels gives 138.
    ShadedBar(img, barX, y + 4, barW * rows[r].Value / 100, 9, c, true);
    DrawString(img, w - 4 - TextWidth(value, Plain(ink)), y, value, Plain(ink));
  }
  return img;
}

}  // namespace

RgbImage PaintCompoResults(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0x101040)}, {1.0, Hex(0x04040C)}}});
  Title(img, "DEMÓVERSENY · EREDMÉNYEK", Hex(0xFFE060));
  const Row rows[] = {{"Pixelfaló", 312}, {"Nullpont", 287},  {"Hexagon", 251},  {"Kvarc", 199},
                      {"Délibáb", 176},   {"Fénytörés", 140}, {"Bitvadász", 98}, {"Zajszűrő", 61}};
  // At a height of 200 a row gets (200 - 46) / 8 = 19 pixels. The 48 pixels off barMax hold the
  // points written after the bar.
  const int top = 34, rowH = (h - top - 12) / 8, barX = 118, barMax = w - barX - 48;
  for (int i = 0; i < 8; ++i) {
    const int y = top + i * rowH;
    const std::string place = std::to_string(i + 1) + ".";
    DrawString(img, 6, y + (rowH - 16) / 2, place, Plain(i < 3 ? Hex(0xFFE060) : kDim));
    DrawString(img, 30, y + (rowH - 16) / 2, Hu(rows[i].Label), Plain(kInk));
    // 320 is the full length of the scale and must stay at or above the highest result. With a
    // width of 320, barMax is 154 and 312 points give 150 pixels.
    const int len = barMax * rows[i].Value / 320;
    const Rgb c = i == 0 ? Hex(0xF0C020) : i == 1 ? Hex(0xC0C8D8) : i == 2 ? Hex(0xD08040) : Hex(0x4070D0);
    ShadedBar(img, barX, y + 4, len, rowH - 8, c, true);
    DrawString(img, barX + len + 6, y + (rowH - 16) / 2, std::to_string(rows[i].Value), Plain(kInk));
  }
  return img;
}

RgbImage PaintCardSpeeds(int w, int h) {
  RgbImage img(w, h, Hex(0xF0F0E8));
  Title(img, "SVGA-kártyák · képkocka/mp", Hex(0x202040));
  const Row cards[] = {{"Alfa", 5},   {"Gyors", 13}, {"Turbó", 34},
                       {"Delta", 41}, {"Omega", 52}, {"Villám", 61}};
  const int left = 40, bottom = h - 40, top = 40, right = w - 14;
  for (int v = 0; v <= 70; v += 10) {
    // The bars below use the same division by 70, so the scale's top has to change in both places.
    // At a height of 200 the axis is 120 pixels long and 61 gives a bar of 104.
    const int y = bottom - (bottom - top) * v / 70;
    FillRect(img, left, y, right - left, 1, Hex(0xC8C8D0));
    const std::string label = std::to_string(v);
    DrawString(img, left - 6 - TextWidth(label, Plain(kDim)), y - 8, label, Plain(Hex(0x505070)));
  }
  FillRect(img, left, top, 1, bottom - top + 1, Hex(0x202040));
  FillRect(img, left, bottom, right - left, 1, Hex(0x202040));
  const int n = 6, slot = (right - left) / n;
  for (int i = 0; i < n; ++i) {
    // A fifth of the slot is left free on each side of a bar that takes three fifths.
    const int barH = (bottom - top) * cards[i].Value / 70, x = left + i * slot + slot / 5;
    // The shadow starts 4 pixels lower but is 4 shorter, so it ends on the axis like the bar;
    // drawn first, it shows only at the right.
    FillRect(img, x + 4, bottom - barH + 4, slot * 3 / 5, barH - 4, Hex(0xA0A0A8));
    ShadedBar(img, x, bottom - barH, slot * 3 / 5, barH, Hsv(0.6 - i * 0.1, 0.75, 0.9), false);
    const std::string v = std::to_string(cards[i].Value);
    DrawCentred(img, x + slot * 3 / 10, bottom - barH - 18, v, Plain(Hex(0x202040)));
    DrawCentred(img, x + slot * 3 / 10, bottom + 6, Hu(cards[i].Label), Plain(Hex(0x202040)));
  }
  return img;
}

RgbImage PaintNoiseBars(int w, int h) {
  RgbImage img(w, h, Hex(0x0A1020));
  DrawString(img, 4, 0, Hu("jel/zaj, dB"), Plain(Hex(0xFFE060)));
  const Row cards[] = {{"Hangár", 72}, {"Zengő", 85}, {"Dallam", 80}, {"Pro-8", 64}};
  for (int i = 0; i < 4; ++i) {
    const int y = 20 + i * 26;
    DrawString(img, 4, y + 3, Hu(cards[i].Label), Plain(kInk));
    // The scale starts at 40 dB, not zero, and spans 50: 72 fills 32/50 of the width and 64 fills
    // 24/50. Bar lengths therefore show differences, not ratios, and a value below 40 would draw
    // no bar.
    const int len = (w - 100) * (cards[i].Value - 40) / 50;
    ShadedBar(img, 64, y + 4, len, 14, Hsv(0.05 + i * 0.18, 0.7, 0.95), true);
    DrawString(img, 68 + len, y + 3, std::to_string(cards[i].Value), Plain(kInk));
  }
  return img;
}

// Copying a 640x480 screen on the ISA, VL and PCI card of the test, in
// chunks of one bank: the 64K values are the frame rates of the card table
// times 307200 bytes.
RgbImage PaintBankSpeedLines(int w, int h) {
  RgbImage img(w, h, Hex(0x0A1020));
  const int left = 30, right = w - 22, top = 18, bottom = h - 20;
  constexpr double kScaleTop = 20.0;
  for (int i = 0; i <= 4; ++i) {
    // The five lines run downward from the top, labelled 20, 15, 10, 5 and 0.
    const int y = top + (bottom - top) * i / 4;
    FillRect(img, left, y, right - left, 1, Hex(0x203050));
    const std::string label = std::to_string(int(kScaleTop) - 5 * i);
    DrawString(img, left - 4 - TextWidth(label, Plain(kDim)), y - 8, label, Plain(kDim));
  }
  FillRect(img, left, top, 1, bottom - top, kDim);
  DrawString(img, 4, 0, Hu("MB/mp, bankméret szerint"), Plain(Hex(0xFFE060)));
  const char* xs[] = {"4K", "16K", "32K", "64K"};
  // The sizes are spaced evenly by index, not by value; the points below use the same formula and
  // must match it.
  for (int i = 0; i < 4; ++i) DrawCentred(img, left + (right - left) * i / 3, bottom + 2, xs[i], Plain(kDim));
  // In millions of bytes. The last column comes from the cards with 13, 41 and 52 frames in
  // PaintCardSpeeds: 52 * 307200 = 15974400, or 16.0. A changed frame rate there needs a new value
  // here.
  const double series[3][4] = {{3.6, 3.9, 4.0, 4.0}, {9.6, 11.7, 12.2, 12.6}, {11.5, 14.6, 15.4, 16.0}};
  const Rgb colours[3] = {Hex(0xF05050), Hex(0xF0D040), Hex(0x40E0F0)};
  const char* names[3] = {"ISA", "VL", "PCI"};
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 4; ++i) {
      const double x = left + (right - left) * i / 3.0,
                   y = bottom - (bottom - top) * series[s][i] / kScaleTop;
      // Each point draws the line to the next one; the last has no successor, and reading i + 1
      // would pass the end of its row.
      if (i < 3)
        SmoothLine(img, x, y, left + (right - left) * (i + 1) / 3.0,
                   bottom - (bottom - top) * series[s][i + 1] / kScaleTop, colours[s], 2);
      FillCircle(img, x, y, 2.5, colours[s]);
    }
    // Each name stands by its own line, halfway between 16K and 32K, on the
    // side away from the neighbouring line.
    const double midY = bottom - (bottom - top) * (series[s][1] + series[s][2]) / 2 / kScaleTop;
    // Only the VL name goes below its line, since the PCI line runs close above it.
    const int labelY = s == 1 ? int(midY) + 3 : int(midY) - 19;
    DrawCentred(img, (left + right) / 2, labelY, names[s], Plain(colours[s]));
  }
  return img;
}

RgbImage PaintScoreBoxA(int w, int h) {
  // The total is a given figure, not worked out: the mean of the other three would be 86.7. It
  // must stay last, where ScoreBox highlights it.
  const Row rows[4] = {{"Grafika", 92}, {"Hang", 78}, {"Játszh.", 90}, {"Össz.", 89}};
  return ScoreBox(w, h, "Ugribugri", rows, Hex(0x60A0F0));
}

RgbImage PaintScoreBoxB(int w, int h) {
  const Row rows[4] = {{"Grafika", 85}, {"Hang", 80}, {"Játszh.", 88}, {"Össz.", 86}};
  return ScoreBox(w, h, "Csillagharc", rows, Hex(0xF07060));
}
