// Expansion cards seen from above: a sound card and an SVGA card.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw.h"
#include "painters.h"
#include "text.h"

namespace {

// Paints two expansion cards from back to front, each on a fresh image. Both painters inset a
// Board by 40 pixels at the sides and 30 at the top, let PaintBoard draw the backdrop and the bare
// card, then place parts at fixed pixel offsets from the board's corner. Later drawing covers
// earlier, so PaintBoard, which overwrites the whole picture, has to come first.
struct Board {
  int X, Y, W, H;
};

// The board: green laminate, copper traces, gold contacts along the bottom edge, the bracket.
// A local-bus card has the ISA contacts and, behind them, the finer ones of the VL slot.
void PaintBoard(RgbImage& img, const Board& b, int seed, bool localBus = false) {
  // The laminate loop below writes through At, which checks no bounds, so the whole board must lie
  // inside the picture. The board must also be more than 20 pixels wide and high, or the trace
  // starts have no range to be drawn from.
  const int w = img.Width, h = img.Height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.At(x, y) = Mix(Hex(0x202028), Hex(0x0C0C10), double(y) / h);
  // The shadow is 18 pixels taller than the board so that it also falls behind the edge contacts.
  FillRect(img, b.X + 6, b.Y + 6, b.W, b.H + 18, Hex(0x000000));
  for (int y = b.Y; y < b.Y + b.H; ++y)
    for (int x = b.X; x < b.X + b.W; ++x)
      img.At(x, y) = Mix(Hex(0x0E5A2A), Hex(0x137034), Fbm(x * 0.05, y * 0.05, seed, 2));
  // Traces: horizontal and vertical runs with a diagonal step, as routed boards have.
  Rng rng{uint64_t(seed)};
  for (int t = 0; t < 70; ++t) {
    int x = b.X + 10 + rng.Below(b.W - 20), y = b.Y + 10 + rng.Below(b.H - 20);
    for (int seg = 0; seg < 4; ++seg) {
      const int len = 10 + rng.Below(60);
      // Direction 0 runs right, 2 runs down and 1 goes half the length both ways. Traces therefore
      // only move right or down, and the clamp holds them 4 pixels inside the board.
      const int dir = rng.Below(3);
      const int nx = std::clamp(dir == 0 ? x + len : dir == 1 ? x + len / 2 : x, b.X + 4, b.X + b.W - 4);
      const int ny = std::clamp(dir == 2 ? y + len : dir == 1 ? y + len / 2 : y, b.Y + 4, b.Y + b.H - 4);
      SmoothLine(img, x, y, nx, ny, Hex(0x2A9A4A), 1.4);
      x = nx;
      y = ny;
    }
    FillCircle(img, x, y, 2, Hex(0xC8B060));
  }
  // Edge contacts.
  const int isaEnd = localBus ? b.X + b.W * 3 / 5 : b.X + b.W - 60;
  // The key notch: contacts starting between gap - 20 and gap - 6 are left out. With a board 560
  // wide at X = 40 and no local bus, gap is 320, so the contacts at 304 and 311 are missing.
  const int gap = localBus ? b.X + b.W * 3 / 10 : b.X + b.W / 2;
  for (int x = b.X + 40; x < isaEnd; x += 7) {
    if (x > gap - 20 && x < gap - 6) continue;
    FillRect(img, x, b.Y + b.H, 5, 18, Hex(0xE0C050));
  }
  if (localBus) {
    for (int x = isaEnd + 16; x < b.X + b.W - 14; x += 4) FillRect(img, x, b.Y + b.H, 3, 14, Hex(0xE0C050));
  }
  // The metal bracket at the left.
  FillRect(img, b.X - 20, b.Y - 14, 14, b.H + 20, Hex(0xB8B8C0));
  FillRect(img, b.X - 20, b.Y - 14, 3, b.H + 20, Hex(0xE0E0E8));
}

// A square chip has pins on all four sides, 4 pixels apart; the others have two rows, 6 apart. The
// shadow goes first so that the pins on the lower side lie over it.
void Chip(RgbImage& img, int x, int y, int w, int h, const std::string& label, bool square = false) {
  FillRect(img, x + 3, y + 3, w, h, Hex(0x041008));
  FillRect(img, x, y, w, h, Hex(0x18181C));
  FillRect(img, x, y, w, 1, Hex(0x404048));
  if (square) {
    for (int i = 4; i < w - 4; i += 4) {
      FillRect(img, x + i, y - 3, 2, 3, Hex(0xC0C0C8));
      FillRect(img, x + i, y + h, 2, 3, Hex(0xC0C0C8));
    }
    for (int i = 4; i < h - 4; i += 4) {
      FillRect(img, x - 3, y + i, 3, 2, Hex(0xC0C0C8));
      FillRect(img, x + w, y + i, 3, 2, Hex(0xC0C0C8));
    }
  } else {
    for (int i = 4; i < w - 3; i += 6) {
      FillRect(img, x + i, y - 4, 3, 4, Hex(0xC0C0C8));
      FillRect(img, x + i, y + h, 3, 4, Hex(0xC0C0C8));
    }
  }
  FillCircle(img, x + 5, y + 5, 2, Hex(0x303038));
  // The 16 is the text height assumed for centring: a chip 28 high starts its label 6 pixels down.
  DrawCentred(img, x + w / 2, y + (h - 16) / 2, label, Plain(Hex(0xD0D0D8)));
}

void Capacitor(RgbImage& img, double x, double y, double r, Rgb c) {
  FillCircle(img, x + 2, y + 2, r, Hex(0x041008));
  FillCircle(img, x, y, r, c);
  SmoothLine(img, x - r * 0.6, y, x + r * 0.6, y, Hex(0xC0C0C8), 1.2);
  SmoothLine(img, x, y - r * 0.6, x, y + r * 0.6, Hex(0xC0C0C8), 1.2);
}

}  // namespace

// Only the board stretches with w and h. The parts keep their offsets and reach 378 pixels from
// its left edge, so a narrower board would leave them hanging over the side.
RgbImage PaintSoundCard(int w, int h) {
  RgbImage img(w, h);
  const Board b{40, 30, w - 80, h - 90};
  PaintBoard(img, b, 61);
  Chip(img, b.X + 140, b.Y + 40, 110, 60, "DSP-16", true);
  Chip(img, b.X + 280, b.Y + 50, 70, 34, "FM-OPL");
  Chip(img, b.X + 280, b.Y + 110, 70, 34, "DAC");
  Chip(img, b.X + 60, b.Y + 140, 54, 28, "AMP");
  Chip(img, b.X + 150, b.Y + 130, 90, 34, "ROM");
  for (int i = 0; i < 6; ++i) Capacitor(img, b.X + 30 + i * 16, b.Y + 30 + (i % 2) * 18, 6, Hex(0x2040A0));
  for (int i = 0; i < 4; ++i) Capacitor(img, b.X + 370, b.Y + 60 + i * 26, 8, Hex(0x202028));
  // The crystal, the jacks in the bracket and the game port.
  FillEllipse(img, b.X + 260, b.Y + 190, 14, 6, Hex(0xC0C0C8));
  // Each socket body straddles the board's left edge, and its ring is centred on the bracket, 12
  // pixels below the top of the body.
  for (int j = 0; j < 3; ++j) {
    FillRect(img, b.X - 10, b.Y + 20 + j * 34, 26, 24, Hex(0x101010));
    FillCircle(img, b.X - 13, b.Y + 32 + j * 34, 7, Hex(j == 0 ? 0x30A040 : j == 1 ? 0xE06080 : 0x3070E0));
    FillCircle(img, b.X - 13, b.Y + 32 + j * 34, 3, Hex(0x000000));
  }
  FillRect(img, b.X - 8, b.Y + 130, 24, 70, Hex(0x2A2A30));
  for (int p = 0; p < 8; ++p) FillCircle(img, b.X + 4, b.Y + 138 + p * 8, 1.8, Hex(0xC0C0C8));
  DrawString(img, b.X + 20, b.Y + b.H - 22, Hu("ZENGŐ 16 · hangkártya"), Plain(Hex(0xF0F0F0)));
  return img;
}

RgbImage PaintVideoCard(int w, int h) {
  RgbImage img(w, h);
  const Board b{40, 30, w - 80, h - 90};
  PaintBoard(img, b, 73, true);
  Chip(img, b.X + 150, b.Y + 50, 100, 100, "VGA-64", true);
  // Two columns of four: m = 5 gives column 1, row 2, which is 336 pixels right of the board's
  // corner and 108 below it.
  for (int m = 0; m < 8; ++m) Chip(img, b.X + 280 + (m % 2) * 56, b.Y + 20 + (m / 2) * 44, 48, 26, "256K");
  Chip(img, b.X + 40, b.Y + 140, 70, 32, "BIOS");
  Chip(img, b.X + 40, b.Y + 60, 70, 40, "RAMDAC");
  for (int i = 0; i < 5; ++i) Capacitor(img, b.X + 150 + i * 20, b.Y + 180, 6, Hex(0x202028));
  FillEllipse(img, b.X + 110, b.Y + 20, 12, 5, Hex(0xC0C0C8));
  // The monitor connector in the bracket.
  FillRect(img, b.X - 16, b.Y + 70, 22, 60, Hex(0x303038));
  FillPolygon(img,
              {{b.X - 13.0, b.Y + 76.0},
               {b.X + 3.0, b.Y + 80.0},
               {b.X + 3.0, b.Y + 120.0},
               {b.X - 13.0, b.Y + 124.0}},
              Hex(0x101014));
  // Each row r is a vertical line of five pins, set 2 pixels lower than the one before, which
  // gives the staggered look.
  for (int r = 0; r < 3; ++r)
    for (int p = 0; p < 5; ++p)
      FillCircle(img, b.X - 9 + r * 5, b.Y + 84 + p * 8 + r * 2, 1.5, Hex(0xC0C0C8));
  DrawString(img, b.X + 20, b.Y + b.H - 22, Hu("VILLÁM VL · 2 MB"), Plain(Hex(0xF0F0F0)));
  return img;
}
