// Diagrams that explain the tutorials: memory layout, number formats, rays, file structure.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "painters.h"
#include "text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kPaper = Hex(0x0E1630);
const Rgb kInk = Hex(0xE8ECF8);
const Rgb kDim = Hex(0x8894C0);
const Rgb kYellow = Hex(0xFFE060);
const Rgb kCyan = Hex(0x50D8F0);
const Rgb kOrange = Hex(0xF09040);

// Draws the shaft and then a head whose tip is exactly (x1, y1). The head's sides are 7 pixels
// long at 0.4 radians from the shaft, whatever the arrow's length or width.
void Arrow(RgbImage& img, double x0, double y0, double x1, double y1, Rgb c, double width = 1.5) {
  SmoothLine(img, x0, y0, x1, y1, c, width);
  const double a = std::atan2(y1 - y0, x1 - x0);
  FillPolygon(img,
              {{x1, y1},
               {x1 - 7 * std::cos(a - 0.4), y1 - 7 * std::sin(a - 0.4)},
               {x1 - 7 * std::cos(a + 0.4), y1 - 7 * std::sin(a + 0.4)}},
              c);
}

// Dashes of 4 pixels and gaps of 4, the last dash cut off at the end point. With equal end points
// the length is 0, the loop does not run and nothing is divided by it.
void DashedLine(RgbImage& img, double x0, double y0, double x1, double y1, Rgb c) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  for (double t = 0; t < len; t += 8) {
    const double t1 = std::min(len, t + 4);
    SmoothLine(img, x0 + (x1 - x0) * t / len, y0 + (y1 - y0) * t / len, x0 + (x1 - x0) * t1 / len,
               y0 + (y1 - y0) * t1 / len, c, 1.2);
  }
}

void Say(RgbImage& img, int x, int y, const char* text, Rgb c) { DrawString(img, x, y, Hu(text), Plain(c)); }

// Shades a sphere lit from the upper left, for the diagrams.
void Ball(RgbImage& img, double cx, double cy, double r, Rgb c) {
  for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
    for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
      // Coordinates relative to the centre in units of the radius, so the ball's edge is at d2 = 1
      // for any size.
      const double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r, d2 = dx * dx + dy * dy;
      // Pixels outside the disc are left as they were; this test must also come before the root,
      // which needs 1 - d2 not to be negative.
      if (d2 > 1) continue;
      const double nz = std::sqrt(1 - d2);
      // The surface normal (dx, dy, nz) times a light direction pointing left, up and to the
      // viewer. That direction's length is almost 1, so the result peaks near 1; parts turned away
      // are held at 0.
      const double light = std::max(0.0, (-dx * 0.5 - dy * 0.6 + nz * 0.62));
      // The high power keeps the highlight small: a light of 1 gives 1, but 0.9 gives only 0.08.
      const double spec = std::pow(std::max(0.0, light), 24);
      // The 0.15 keeps the unlit side from going fully black.
      Put(img, x, y, Mix(Scale(c, 0.15 + 0.85 * light), Hex(0xFFFFFF), spec));
    }
}

}  // namespace

RgbImage PaintMode13Memory(int w, int h) {
  RgbImage img(w, h, kPaper);
  Say(img, 4, 0, "13h mód: 320x200, 256 szín", kYellow);
  // The screen, with one pixel picked out.
  const int sx = 6, sy = 24, sw = 96, sh = 60;
  // 96 by 60 has the same proportions as the 320 by 200 screen it stands for.
  FillRect(img, sx, sy, sw, sh, Hex(0x000000));
  for (int j = 0; j < sh; j += 6) FillRect(img, sx, sy + j, sw, 1, Hex(0x1A2448));
  FrameRect(img, sx - 1, sy - 1, sw + 2, sh + 2, kDim);
  const int px = sx + 62, py = sy + 36;
  // The two lines cross at the chosen pixel and are drawn before it, so the yellow dot stays on
  // top.
  FillRect(img, sx, py, sw, 1, Hex(0x305090));
  FillRect(img, px, sy, 1, sh, Hex(0x305090));
  FillRect(img, px - 1, py - 1, 3, 3, kYellow);
  Say(img, sx, sy + sh + 4, "(x, y)", kInk);
  // Video memory as a row of bytes.
  const int mx = 118, my = 40;
  Say(img, mx, my - 18, "A000:0000", kCyan);
  for (int i = 0; i < 8; ++i) {
    // Cell 5 stands for the chosen pixel. The arrow below aims at the same index, 5 * 16 + 7 being
    // the middle of its 15 pixels, so both must change together.
    const Rgb fill = i == 5 ? kYellow : Mix(Hex(0x203468), Hex(0x4060A0), i / 7.0);
    FillRect(img, mx + i * 16, my, 15, 14, fill);
  }
  Arrow(img, px + 2, py - 2, mx + 5 * 16 + 7, my + 16, kYellow);
  // For the pixel (100, 50) this gives 50 * 320 + 100 = 16100. The last pixel, (319, 199), gives
  // 63999, which agrees with the 64000 bytes below.
  Say(img, mx, my + 22, "ofs = y*320 + x", kInk);
  Say(img, mx, my + 42, "320 bájt/sor", kDim);
  Say(img, mx, my + 62, "64000 bájt", kDim);
  return img;
}

RgbImage PaintPaletteRamps(int w, int h) {
  RgbImage img(w, h);
  const std::vector<Ramp> ramps = {
      {{{0.0, Hex(0x200040)}, {0.3, Hex(0x8020C0)}, {0.6, Hex(0x10D0E0)}, {1.0, Hex(0xFF9020)}}},
      {{{0.0, Hex(0x000000)}, {0.3, Hex(0xC01800)}, {0.7, Hex(0xFFD020)}, {1.0, Hex(0xFFFFE0)}}},
      {{{0.0, Hex(0x000000)}, {1.0, Hex(0xFFFFFF)}}},
      {{{0.0, Hex(0x000000)}, {0.5, Hex(0x00E0FF)}, {1.0, Hex(0xFF40A0)}}},
      {{{0.0, Hex(0x001000)}, {0.6, Hex(0x20C040)}, {1.0, Hex(0xE0FF90)}}},
      {{{0.0, Hex(0x000030)}, {0.5, Hex(0x3060F0)}, {1.0, Hex(0xE0F0FF)}}},
      {{{0.0, Hex(0x300000)}, {0.5, Hex(0xE04080)}, {1.0, Hex(0xFFE0F0)}}},
      {{{0.0, Hex(0xFF0000)}, {0.33, Hex(0x00FF00)}, {0.66, Hex(0x0000FF)}, {1.0, Hex(0xFF00FF)}}},
  };
  // The row count follows the list, so a ramp can be added there alone. Whole-number division
  // leaves any remainder of the width and height as an unpainted strip at the right and bottom.
  const int rows = int(ramps.size()), cols = 16, cw = w / cols, ch = h / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Dividing by cols - 1 makes the last cell reach 1.0, so both ends of each ramp are shown.
      FillRect(img, c * cw, r * ch, cw, ch, ramps[size_t(r)].At(c / double(cols - 1)));
      FrameRect(img, c * cw, r * ch, cw, ch, Hex(0x000000));
    }
  return img;
}

RgbImage PaintFixedPoint(int w, int h) {
  RgbImage img(w, h, kPaper);
  Say(img, 4, 0, "16.16 fixpontos szám", kYellow);
  // The upper 16 bits hold the whole part and the lower 16 the fraction: 3 * 65536 + 0.25 * 65536
  // = 0x30000 + 0x4000. The text under the cells repeats this number and must be changed with it.
  const uint32_t value = 0x00034000;  // 3.25
  // One cell per bit; the width must be at least 64, or the one-pixel gap uses up the whole cell.
  const int cell = w / 32;
  for (int b = 0; b < 32; ++b) {
    // The highest bit is on the left, so cell b shows bit 31 - b. For this value cells 14 and 15
    // light up for the 3 and cell 17 for the quarter.
    const bool on = (value >> (31 - b)) & 1;
    const Rgb base = b < 16 ? Hex(0x3060D0) : Hex(0xD07020);
    FillRect(img, b * cell, 22, cell - 1, 14, on ? Mix(base, Hex(0xFFFFFF), 0.4) : Scale(base, 0.35));
    if (on) FillRect(img, b * cell + cell / 2 - 1, 26, 2, 6, Hex(0xFFFFFF));
  }
  // The binary point, between cells 15 and 16, where the base colour changes too.
  FillRect(img, 16 * cell - 1, 18, 2, 22, kYellow);
  DrawCentred(img, 8 * cell, 40, Hu("egész"), Plain(kCyan));
  DrawCentred(img, 24 * cell, 40, Hu("tört"), Plain(kOrange));
  Say(img, 4, 58, "3,25 = 0003:4000h", kInk);
  Say(img, 4, 76, "a·b = (a*b) >> 16", kDim);
  return img;
}

RgbImage PaintRayDiagram(int w, int h) {
  RgbImage img(w, h, kPaper);
  // The eye.
  FillEllipse(img, 18, 70, 11, 7, Hex(0xF0F0F0));
  FillCircle(img, 21, 70, 4.5, Hex(0x3080E0));
  FillCircle(img, 21.5, 70, 2, Hex(0x000000));
  Say(img, 4, 84, "szem", kDim);
  // The screen with its pixel grid.
  const int sx = 78;
  for (int j = 0; j <= 8; ++j) FillRect(img, sx, 26 + j * 10, 12, 1, Hex(0x5060A0));
  FillRect(img, sx, 26, 1, 80, kDim);
  FillRect(img, sx + 12, 26, 1, 80, kDim);
  FillRect(img, sx + 1, 56, 11, 10, kYellow);
  Say(img, 54, 108, "képernyő", kDim);
  // The sphere, the ray to it and the shadow ray to the light.
  Ball(img, 170, 78, 30, Hex(0xE04040));
  // The point where the ray meets the sphere. It is 29.1 pixels from the ball's centre at (170,
  // 78), just inside the radius of 30, and has to be moved along with the ball.
  const double hx = 142, hy = 70;
  Arrow(img, 28, 70, hx, hy, kYellow, 1.5);
  FillCircle(img, 200, 14, 7, Hex(0xFFF080));
  // Eight short rays, 45 degrees apart, from 9 to 12 pixels out, which leaves a gap around the
  // disc of radius 7.
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    SmoothLine(img, 200 + 9 * std::cos(a), 14 + 9 * std::sin(a), 200 + 12 * std::cos(a),
               14 + 12 * std::sin(a), Hex(0xFFF080), 1.2);
  }
  // Starts where the first ray ended and stops about 9 pixels from the light's centre, just
  // outside its disc.
  DashedLine(img, hx, hy, 193, 20, Hex(0xFFF080));
  Say(img, 150, 110, "gömb", kDim);
  Say(img, 4, 2, "sugár", kYellow);
  return img;
}

RgbImage PaintNormalDiagram(int w, int h) {
  RgbImage img(w, h, kPaper);
  // A curved surface seen from the side.
  std::vector<std::pair<double, double>> ground;
  // The cosine makes a hill with its top at x = 70, where y = 100 - 12 + 12 = 100; 60 pixels to
  // either side it has dropped to 112. The next two points close the shape along the bottom edge.
  for (int x = 0; x <= w; x += 4)
    ground.push_back({double(x), 100 + 12 * std::cos((x - 70) / 60.0 * kPi / 2) * -1 + 12});
  ground.push_back({double(w), double(h)});
  ground.push_back({0.0, double(h)});
  FillPolygon(img, ground, Hex(0x304878));
  // The top of the hill. The surface is level there, which is why the normal can be drawn straight
  // up; at another point it would have to lean.
  const double px = 70, py = 100;
  FillCircle(img, px, py, 3, kInk);
  Arrow(img, px, py, px, py - 62, kCyan, 2);
  Say(img, int(px) + 6, int(py) - 70, "N", kCyan);
  const double lx = 140, ly = 22;
  FillCircle(img, lx, ly, 7, Hex(0xFFF080));
  // The arrow stops 12 pixels short of the light's centre, 5 outside its disc. The angle is about
  // -48 degrees, negative because y grows downward.
  const double a = std::atan2(ly - py, lx - px), len = std::hypot(lx - px, ly - py) - 12;
  Arrow(img, px, py, px + len * std::cos(a), py + len * std::sin(a), Hex(0xFFF080), 2);
  Say(img, 118, 44, "L", Hex(0xFFF080));
  for (int i = 0; i < 24; ++i) {
    // The arc runs from the normal at -90 degrees to the light's direction in 24 pieces. It spans
    // 42 degrees here, whose cosine of 0.74 would be the brightness by the formula below.
    const double a0 = -kPi / 2 + (a + kPi / 2) * i / 24.0, a1 = -kPi / 2 + (a + kPi / 2) * (i + 1) / 24.0;
    SmoothLine(img, px + 26 * std::cos(a0), py + 26 * std::sin(a0), px + 26 * std::cos(a1),
               py + 26 * std::sin(a1), kOrange, 1.2);
  }
  Say(img, int(px) + 10, int(py) - 46, "α", kOrange);
  Say(img, 4, 2, "fény = cos α", kYellow);
  return img;
}

RgbImage PaintModStructure(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0x102040)}, {1.0, Hex(0x060A18)}}});
  Say(img, 8, 4, "A MOD fájl felépítése", kYellow);
  struct Block {
    const char* Name;
    const char* Size;
    // The height in the drawing, in pixels; it is not in proportion to the bytes named in Size.
    int Height;
    Rgb Colour;
  };
  // The sizes are captions and take no part in the layout. The 930 bytes are 31 sample headers of
  // 30 bytes each.
  const Block blocks[] = {
      {"Cím", "20 bájt", 16, Hex(0x4070C0)},       {"31 mintafej", "930 bájt", 26, Hex(0x40A070)},
      {"Sorrend", "130 bájt", 16, Hex(0xA08040)},  {"Jel: M.K.", "4 bájt", 16, Hex(0xC04040)},
      {"Patternek", "1024/db", 40, Hex(0x8050C0)}, {"A minták adatai", "...", 40, Hex(0x408090)}};
  // Each block moves y on by its height and a gap of 2. The six end at y = 190, so the picture
  // must be at least that high.
  int y = 26;
  for (const Block& b : blocks) {
    for (int j = 0; j < b.Height; ++j)
      FillRect(img, 8, y + j, 188, 1,
               Mix(Mix(b.Colour, Hex(0xFFFFFF), 0.25), Scale(b.Colour, 0.6), double(j) / b.Height));
    FrameRect(img, 8, y, 188, b.Height, Hex(0x000000));
    Say(img, 12, y + (b.Height - 16) / 2, b.Name, Hex(0xFFFFFF));
    // Right-aligned, 4 pixels inside the block, whose right edge is at 8 + 188 = 196.
    DrawString(img, 196 - 4 - TextWidth(Hu(b.Size), Plain(kInk)), y + (b.Height - 16) / 2, Hu(b.Size),
               Plain(Hex(0xE0E8FF)));
    y += b.Height + 2;
  }
  // One cell of a pattern, byte by byte.
  const int cx = 208, cy = 124;
  Say(img, cx, cy - 20, "1 hang:", kYellow);
  // A MOD cell splits the sample number between the upper halves of its first and third byte, so
  // both carry the same name and colour.
  const char* bytes[] = {"minta", "hang", "minta", "effekt"};
  const Rgb colours[] = {Hex(0x8050C0), Hex(0x50A0E0), Hex(0x8050C0), Hex(0xE08040)};
  for (int i = 0; i < 4; ++i) {
    FillRect(img, cx, cy + i * 17, 104, 16, Scale(colours[i], 0.7));
    Say(img, cx + 4, cy + i * 17, bytes[i], Hex(0xFFFFFF));
  }
  Arrow(img, 196, 150, cx - 2, cy + 30, kYellow);
  // These three lines multiply to the pattern size in the block list: 64 * 4 * 4 = 1024 bytes.
  Say(img, cx, 30, "64 sor", kInk);
  Say(img, cx, 48, "x 4 csatorna", kInk);
  Say(img, cx, 66, "x 4 bájt", kInk);
  return img;
}

RgbImage PaintWireframe(int w, int h) {
  RgbImage img(w, h, Hex(0x000000));
  struct P3 {
    double X, Y, Z;
  };
  // Angles in radians; dist is how far the viewer stands from the origin, in the scene's units.
  const double yaw = 0.6, pitch = 0.35, dist = 9;
  auto project = [&](P3 p) {
    // Turns the point about the vertical axis first and then tilts it, using the turned z1. In the
    // other order the tilt would follow the scene instead of the viewer.
    const double x1 = p.X * std::cos(yaw) - p.Z * std::sin(yaw),
                 z1 = p.X * std::sin(yaw) + p.Z * std::cos(yaw);
    const double y2 = p.Y * std::cos(pitch) - z1 * std::sin(pitch),
                 z2 = p.Y * std::sin(pitch) + z1 * std::cos(pitch);
    // Farther points get a smaller scale. The sum must stay above zero: the nearest floor corner
    // has z2 of about -6.5, which leaves 2.5. A smaller dist or a larger floor would use that up.
    const double s = h * 1.1 / (z2 + dist);
    // The height is subtracted because y grows downward in the picture and upward in the scene.
    return std::pair<double, double>{w / 2.0 + x1 * s, h * 0.58 - y2 * s};
  };
  auto edge = [&](P3 a, P3 b, Rgb c) {
    const auto [x0, y0] = project(a);
    const auto [x1, y1] = project(b);
    SmoothLine(img, x0, y0, x1, y1, c, 1.1);
  };
  // Eleven lines each way make a floor of 10 by 10 squares at height 0, drawn first so that the
  // solids lie over it.
  for (int i = -5; i <= 5; ++i) {
    edge({double(i), 0, -5}, {double(i), 0, 5}, Hex(0x1A5A2A));
    edge({-5, 0, double(i)}, {5, 0, double(i)}, Hex(0x1A5A2A));
  }
  // Corners 0 to 3 go around the bottom and 4 to 7 around the top in the same order; the edge list
  // relies on this, joining i to i + 4 for the uprights.
  const P3 cube[8] = {{-3, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {-3, 0, 1},
                      {-3, 2, -1}, {-1, 2, -1}, {-1, 2, 1}, {-3, 2, 1}};
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                            {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : edges) edge(cube[e[0]], cube[e[1]], Hex(0x40FF70));
  const P3 apex{2, 3, 0};
  const P3 base[4] = {{0.5, 0, -1.5}, {3.5, 0, -1.5}, {3.5, 0, 1.5}, {0.5, 0, 1.5}};
  for (int i = 0; i < 4; ++i) {
    // The remainder joins the fourth base corner back to the first.
    edge(base[i], base[(i + 1) % 4], Hex(0x60E0FF));
    edge(base[i], apex, Hex(0x60E0FF));
  }
  for (const P3& p : cube) {
    const auto [x, y] = project(p);
    FillCircle(img, x, y, 1.6, Hex(0xFFFFFF));
  }
  // Cube and pyramid together: 8 + 5 corners and 12 + 8 edges. The floor's lines are not counted,
  // and the text does not follow a change of the shapes.
  DrawString(img, 4, h - 18, Hu("csúcsok: 13  élek: 20"), Plain(Hex(0x40C060)));
  return img;
}

RgbImage PaintWaveforms(int w, int h) {
  RgbImage img(w, h, Hex(0x001008));
  const char* names[] = {"szinusz", "négyszög", "fűrész", "zaj"};
  const int cw = w / 2, ch = h / 2;
  Rng rng{8};
  for (int q = 0; q < 4; ++q) {
    // The curves fill a two by two grid: q % 2 gives the column and q / 2 the row.
    const int ox = (q % 2) * cw, oy = (q / 2) * ch;
    FrameRect(img, ox, oy, cw, ch, Hex(0x105030));
    FillRect(img, ox + 1, oy + 30, cw - 2, 1, Hex(0x0A3020));
    DrawString(img, ox + 4, oy, Hu(names[q]), Plain(Hex(0x80F0A0)));
    double prev = 0;
    for (int x = 0; x < cw - 8; ++x) {
      // Runs from 0 to just below 2, so the three regular curves show two periods.
      const double t = x / double(cw - 8) * 2;
      double v = 0;
      switch (q) {
        case 0:
          v = std::sin(t * 2 * kPi);
          break;
        case 1:
          // The remainder is the place within the period: high in the first half, low in the
          // second. Joining neighbouring samples turns the jump into a steep line.
          v = std::fmod(t, 1.0) < 0.5 ? 0.9 : -0.9;
          break;
        case 2:
          // Climbs evenly from -0.9 to 0.9 within a period and then falls back at once.
          v = 1.8 * std::fmod(t, 1.0) - 0.9;
          break;
        default:
          v = rng.Range(-0.9, 0.9);
          break;
      }
      // A value of 0.9 lies 11.7 pixels above the centre line; the minus sign turns positive
      // values upward.
      const double y = oy + 31 - v * 13;
      // The first sample has no predecessor in its own cell, so it only sets prev.
      if (x > 0) SmoothLine(img, ox + 4 + x - 1, prev, ox + 4 + x, y, Hex(0x40FF80), 1.2);
      prev = y;
    }
  }
  return img;
}

RgbImage PaintPatternRows(int w, int h) {
  RgbImage img(w, h, Hex(0x101010));
  const char* rows[][4] = {{"00", "C-3", "01", "C40"}, {"01", "---", "00", "000"},
                           {"02", "E-3", "01", "000"}, {"03", "G-3", "02", "A04"},
                           {"04", "---", "00", "000"}, {"05", "C-4", "03", "F06"}};
  const Rgb colours[4] = {Hex(0x8090A0), Hex(0xFFFFFF), Hex(0x60E0FF), Hex(0xFFA040)};
  for (int r = 0; r < 6; ++r) {
    // The current row's highlight, painted before its text. Its width of 108 ends short of the
    // meters at 116.
    if (r == 3) FillRect(img, 0, r * 16, 108, 16, Hex(0x304080));
    int x = 2;
    // Each column starts where the last text ended, by the advance DrawString returns, plus 4
    // pixels.
    for (int c = 0; c < 4; ++c) x += DrawString(img, x, r * 16, rows[r][c], Plain(colours[c])) + 4;
  }
  // Channel level meters beside the rows.
  const int levels[4] = {10, 6, 13, 4};
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s < 14; ++s) {
      // Segment 0 is the lowest: eight green, three yellow and three red. A level of 13 lights
      // segments 0 to 12, two of them red.
      const Rgb lit = s < 8 ? Hex(0x30E060) : s < 11 ? Hex(0xF0E040) : Hex(0xF04030);
      FillRect(img, 116 + c * 15, h - 6 - s * 6, 12, 4, s < levels[c] ? lit : Scale(lit, 0.2));
    }
  return img;
}

RgbImage PaintDitherCompare(int w, int h) {
  RgbImage img(w, h, Hex(0x000000));
  const Rgb levels[4] = {Hex(0x101848), Hex(0x3050A0), Hex(0x80A0E0), Hex(0xF0F4FF)};
  // Holds 0 to 15 once each, with neighbouring values far apart, so that a tone between two levels
  // becomes a fine, even pattern.
  const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int cw = (w - 4) / 3, ch = h - 18;
  // One spare column on each side and one spare row below let the error be passed on at the edges
  // without tests. Pixel x is therefore kept at index x + 1.
  std::vector<double> err(size_t(cw + 2) * size_t(ch + 1), 0);
  for (int k = 0; k < 3; ++k) {
    const int ox = k * (cw + 2);
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        const double v = double(ch - 1 - y) / (ch - 1) * 3;  // 0..3 levels, bright at the top
        int level;
        if (k == 0) {
          level = int(std::lround(v));
        } else if (k == 1) {
          // Adds a threshold between 1/32 and 31/32 and cuts off the fraction. For v = 1.25 the
          // entries 12 to 15 reach level 2, so 4 pixels of 16 do, which is the missing quarter.
          level = std::min(3, int(v + (bayer[y & 3][x & 3] + 0.5) / 16.0));
        } else {
          double& e = err[size_t(y) * size_t(cw + 2) + size_t(x + 1)];
          const double want = v + e;
          // The carried error can push the wanted value past either end, where there is no level
          // to index.
          level = std::clamp(int(std::lround(want)), 0, 3);
          // What this pixel got wrong goes to neighbours not yet visited, in parts of 7, 3, 5 and
          // 1 sixteenths that add up to the whole. A want of 1.4 takes level 1 and passes on 0.4,
          // of which 0.175 goes to the right.
          const double d = want - level;
          err[size_t(y) * size_t(cw + 2) + size_t(x + 2)] += d * 7 / 16;
          err[size_t(y + 1) * size_t(cw + 2) + size_t(x)] += d * 3 / 16;
          err[size_t(y + 1) * size_t(cw + 2) + size_t(x + 1)] += d * 5 / 16;
          err[size_t(y + 1) * size_t(cw + 2) + size_t(x + 2)] += d / 16;
        }
        img.At(ox + x, y) = levels[level];
      }
    const char* names[] = {"sávos", "rács", "szórt"};
    DrawCentred(img, ox + cw / 2, h - 16, Hu(names[k]), Plain(Hex(0xFFE060)));
  }
  return img;
}

RgbImage PaintAntialiasCompare(int w, int h) {
  RgbImage img(w, h, Hex(0x000000));
  // Each sample is drawn at 22 by 20 and enlarged to 88 by 80, so single pixels become visible.
  const int zoom = 4, sw = 22, sh = 20;
  for (int k = 0; k < 2; ++k) {
    RgbImage small(sw, sh, Hex(0x101830));
    if (k == 0) {
      Line(small, 1, 17, 20, 3, Hex(0xFFFFFF));
      // 180 points on a circle only some 31 pixels around leave no gaps; many fall on the same
      // pixel.
      for (int a = 0; a < 360; a += 2) {
        const double r = a * kPi / 180;
        Put(small, int(std::lround(7 + 5 * std::cos(r))), int(std::lround(7 + 5 * std::sin(r))),
            Hex(0xFFD040));
      }
    } else {
      // The same line and circle as in the other half, moved by 0.5 because the smooth calls
      // measure from pixel corners and whole numbers there would lie between pixels.
      SmoothLine(small, 1.5, 17.5, 20.5, 3.5, Hex(0xFFFFFF), 1.0);
      Ring(small, 7.5, 7.5, 5, 1.0, Hex(0xFFD040));
    }
    const RgbImage big = Enlarge(small, zoom);
    const int ox = k * (w / 2) + 4;
    Paste(img, big, ox, 0);
    FrameRect(img, ox - 1, 0, big.Width + 2, big.Height, Hex(0x404870));
    DrawCentred(img, ox + big.Width / 2, h - 16, Hu(k == 0 ? "lépcsős" : "simított"), Plain(Hex(0xFFE060)));
  }
  return img;
}

RgbImage PaintSpriteGrid(int w, int h) {
  // One character per pixel, each choosing a colour in the switch below. The loops read 16
  // characters from each of the 16 rows, so no string may be shorter.
  static const char* rows[16] = {
      "......XXXX......", ".....XooooX.....", "....XooooooX....", "....Xo@@oo@X....",
      "....Xo@@oo@X....", "....XooooooX....", ".....XoXXoX.....", "......XXXX......",
      "....XXbbbbXX....", "...XbbbbbbbbX...", "...XbXbbbbXbX...", "...XoXbbbbXoX...",
      "......bbbb......", ".....bb..bb.....", ".....XX..XX.....", "....XXX..XXX....",
  };
  RgbImage sprite(16, 16, Hex(0x183050));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      switch (rows[y][x]) {
        case 'X':
          sprite.At(x, y) = Hex(0x201010);
          break;
        case 'o':
          sprite.At(x, y) = Hex(0xF0B080);
          break;
        case '@':
          sprite.At(x, y) = Hex(0x2040C0);
          break;
        case 'b':
          sprite.At(x, y) = Hex(0xD03030);
          break;
        // A dot keeps the sprite's fill colour.
        default:
          break;
      }
    }
  RgbImage img(w, h, Hex(0x0A1020));
  // The grid's lines are 80 pixels long, which is 16 * 5, so a new zoom needs a new length there.
  const int zoom = 5;
  const RgbImage big = Enlarge(sprite, zoom);
  Paste(img, big, 4, 8);
  // Seventeen lines bound sixteen cells; they are drawn after the enlarged sprite so they stay
  // visible over it.
  for (int i = 0; i <= 16; ++i) {
    FillRect(img, 4 + i * zoom, 8, 1, 80, Hex(0x506890));
    FillRect(img, 4, 8 + i * zoom, 80, 1, Hex(0x506890));
  }
  Paste(img, Enlarge(sprite, 2), 100, 16);
  Paste(img, sprite, 140, 24);
  DrawString(img, 96, 60, "16x16", Plain(Hex(0xFFE060)));
  return img;
}
