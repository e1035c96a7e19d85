// Landscapes and places: sunrise, a castle, a lake, an island, the party hall and a desk at night.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "painters.h"
#include "text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each row takes its colour from the ramp at y / horizon, so the last row stops just short of the
// ramp's end. A horizon below the picture cuts the ramp off instead of squeezing it, and a horizon
// of 0 draws nothing, so the division is not reached.
void Sky(RgbImage& img, int horizon, const Ramp& ramp) {
  for (int y = 0; y < std::min(horizon, img.Height); ++y)
    FillRect(img, 0, y, img.Width, 1, ramp.At(double(y) / horizon));
}

// A mountain ridge filled down to the bottom of the picture.
void Ridge(RgbImage& img, double base, double height, double freq, int seed, Rgb colour, Rgb rim = {},
           bool snow = false) {
  // One noise value per column sets the crest, and the column is then filled down to the last row.
  // That overwrites whatever was below, so callers draw far ridges before near ones and the ground
  // after both.
  for (int x = 0; x < img.Width; ++x) {
    const double n = Fbm(x * freq, seed * 3.1, seed, 5);
    const int top = int(base - height * n);
    // The fill starts at row 0 when the crest lies above the picture, but y - top still counts
    // from the real crest, so snow and rim keep their true depth.
    for (int y = std::max(0, top); y < img.Height; ++y) {
      Rgb c = colour;
      // Snow needs noise above 0.5 and reaches deeper on higher peaks. With height 90 and n = 0.7
      // the limit is 90 * 0.2 * 0.8 = 14.4, so 15 rows from the crest down turn white.
      if (snow && n > 0.5 && y - top < height * (n - 0.5) * 0.8) c = Mix(Hex(0xF0F4FF), colour, 0.2);
      // A black rim stands for no rim. Otherwise its share is 0.7 on the crest row, 0.42 and 0.14
      // on the next two, and 0 from there on.
      if (rim.R || rim.G || rim.B) c = Mix(c, rim, std::clamp(1.0 - (y - top) / 2.5, 0.0, 1.0) * 0.7);
      img.At(x, y) = c;
    }
  }
}

// Mirrors the rows above the waterline into the water, with ripples and a tint.
void Reflect(RgbImage& img, int waterline, Rgb tint, double ripple, int seed) {
  const RgbImage copy = img;
  // These rows are overwritten with what stands above the waterline, so the scene above must be
  // finished before the call. Things drawn afterwards get no reflection, and things drawn below
  // the waterline earlier are lost.
  for (int y = waterline; y < img.Height; ++y) {
    const double depth = double(y - waterline) / std::max(1, img.Height - waterline);
    for (int x = 0; x < img.Width; ++x) {
      // The sideways shift grows with depth. With ripple 1.5 it is at most 0.45 pixel at the
      // waterline, which rounds to none, and nearly 2 pixels at the bottom. The noise inside the
      // sine keeps the waves from looking regular.
      const int shift =
          int(std::lround(std::sin(y * 0.9 + Fbm(x * 0.05, y * 0.3, seed, 2) * 6) * ripple * (0.3 + depth)));
      // With the waterline at 120, row 150 shows row 90. The first water row would mirror itself,
      // so the clamp gives it the last row above instead. The waterline must be at least 1,
      // because std::clamp needs a low bound no greater than the high one.
      const int sy = std::clamp(2 * waterline - y, 0, waterline - 1);
      const int sx = std::clamp(x + shift, 0, img.Width - 1);
      img.At(x, y) = Mix(copy.At(sx, sy), tint, 0.3 + 0.4 * depth);
    }
  }
}

// The base is the ground row and x the middle of the trunk. The trunk fills the lowest fifth of
// the height, and the first tier of branches then hides its upper part.
void Tree(RgbImage& img, double x, double base, double height, Rgb c) {
  FillRect(img, int(x) - 1, int(base - height * 0.2), 2, int(height * 0.2) + 1, Hex(0x2A1A10));
  for (int t = 0; t < 3; ++t) {
    // The tiers go from the lowest and widest to the highest and narrowest, each overlapping the
    // one before and a little brighter. For t = 0 the triangle spans 0.12 to 0.57 of the height
    // above the base, for t = 2 it spans 0.52 to 1.01.
    const double top = base - height * (0.45 + t * 0.22), bottom = base - height * (0.12 + t * 0.2);
    const double half = height * (0.32 - t * 0.07);
    FillPolygon(img, {{x, top - height * 0.12}, {x + half, bottom}, {x - half, bottom}},
                Scale(c, 0.8 + 0.1 * t));
  }
}

void Clouds(RgbImage& img, int top, int bottom, Rgb colour, double amount, int seed) {
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < img.Width; ++x) {
      // The noise is sampled over three times more coarsely down than across, which stretches the
      // clouds sideways.
      const double n = Fbm(x * 0.012, y * 0.04, seed, 5);
      // A larger amount lowers the noise level at which cloud begins. With 0.35 it begins at 0.65
      // and reaches the cap of 0.85 at about 0.86, so the sky still shows through the thickest
      // part.
      const double a = std::clamp((n - (1 - amount)) * 4, 0.0, 0.85);
      if (a > 0) Blend(img, x, y, colour, a);
    }
}

// Projects a point of the hall for a camera at (0, eye, 0) looking along +z.
struct Camera {
  // Cx, Horizon and Focal are in pixels, Eye is in the hall's own units.
  double Cx, Horizon, Focal, Eye;
  // A point at eye height lands on Horizon at any distance. With Cx 160, Horizon 60, Focal 240 and
  // Eye 2.2, the floor point (10, 0, 24) lands on (260, 82). z must be above 0, since it is the
  // divisor.
  std::pair<double, double> At(double x, double y, double z) const {
    return {Cx + x / z * Focal, Horizon - (y - Eye) / z * Focal};
  }
};

// A vertical quad runs from (x0, z0) to (x1, z1) and stands between y0 and y1, which serves both
// for side walls and for table fronts. A flat one lies at height y0 and ignores y1.
void Quad(RgbImage& img, const Camera& cam, double x0, double y0, double z0, double x1, double y1, double z1,
          Rgb c, bool vertical) {
  // The corners go round the outline in order; swapping two of them would make the polygon cross
  // itself.
  std::vector<std::pair<double, double>> pts;
  if (vertical) {
    pts = {cam.At(x0, y0, z0), cam.At(x1, y0, z1), cam.At(x1, y1, z1), cam.At(x0, y1, z0)};
  } else {
    pts = {cam.At(x0, y0, z0), cam.At(x1, y0, z0), cam.At(x1, y0, z1), cam.At(x0, y0, z1)};
  }
  FillPolygon(img, pts, c);
}

// The square around the circle is not clipped here, so Blend also gets coordinates outside the
// picture when a light sits near an edge. The colour is blended over what is already there, so a
// glow belongs after the things it should light.
void Glow(RgbImage& img, double cx, double cy, double r, Rgb c, double strength) {
  for (int y = int(cy - r); y <= int(cy + r); ++y)
    for (int x = int(cx - r); x <= int(cx + r); ++x) {
      // The strength falls with the square of the distance left to the edge: halfway out a glow of
      // strength 0.5 has dropped to 0.125.
      const double d = std::hypot(x - cx, y - cy) / r;
      if (d < 1) Blend(img, x, y, c, strength * (1 - d) * (1 - d));
    }
}

Rgb ScreenColour(int i) {
  const Rgb colours[] = {Hex(0x3060FF), Hex(0x40E0FF), Hex(0xFF50C0),
                         Hex(0x50FF80), Hex(0xFFC040), Hex(0xE0E0FF)};
  // The index must not be negative, as the remainder would then be negative too and point before
  // the table.
  return colours[i % 6];
}

}  // namespace

RgbImage PaintSunrise(int w, int h) {
  RgbImage img(w, h);
  // From here the picture is built from far to near: sky, sun and its glow, clouds over the sun,
  // two ridges, the fields and finally the door frame. Each step covers part of the one before.
  const int horizon = int(h * 0.62);
  Sky(img, horizon,
      {{{0.0, Hex(0x1A2860)}, {0.5, Hex(0x9060A0)}, {0.8, Hex(0xF09070)}, {1.0, Hex(0xFFD890)}}});
  FillCircle(img, w * 0.58, horizon - 6, 20, Hex(0xFFF4C0));
  Glow(img, w * 0.58, horizon - 6, 70, Hex(0xFFE0A0), 0.5);
  Clouds(img, 10, horizon - 20, Hex(0xF0A0A0), 0.35, 5);
  Ridge(img, horizon + 4, 40, 0.012, 2, Hex(0x4A3A6A), Hex(0xF0A080));
  Ridge(img, horizon + 14, 22, 0.02, 3, Hex(0x2A2440));
  // Fields in rows towards the viewer, and the hall's door frame around the view.
  for (int y = horizon + 12; y < h; ++y) {
    // t runs from a small positive value at the first field row to just under 1 at the bottom, and
    // serves as nearness to the viewer.
    const double t = double(y - horizon) / (h - horizon);
    for (int x = 0; x < w; ++x) {
      // Dividing by a width that grows with t makes the stripes fan out from the middle column.
      // One light and dark pair takes about 7 * (1 + 8t) pixels: 35 at t = 0.5 and close to 63 at
      // the bottom.
      const double stripe = std::sin((x - w / 2.0) / (1 + t * 8) * 0.9);
      img.At(x, y) = Mix(Hex(0x24301A), stripe > 0 ? Hex(0x4A6A28) : Hex(0x3A5220), 0.3 + 0.7 * t);
    }
  }
  FillRect(img, 0, 0, 22, h, Hex(0x0C0A10));
  FillRect(img, w - 22, 0, 22, h, Hex(0x0C0A10));
  FillRect(img, 0, 0, w, 12, Hex(0x0C0A10));
  // The lighter strips are the inner edges of the posts and start below the 12 rows of the lintel.
  FillRect(img, 22, 12, 3, h - 12, Hex(0x3A3040));
  FillRect(img, w - 25, 12, 3, h - 12, Hex(0x3A3040));
  return img;
}

RgbImage PaintCastle(int w, int h) {
  RgbImage img(w, h);
  // The sky ramp spans the whole height here, because the hill and the ridge cover its lower part
  // anyway.
  Sky(img, h, {{{0.0, Hex(0x3060C0)}, {1.0, Hex(0xC0E0F8)}}});
  Clouds(img, 0, h / 2, Hex(0xFFFFFF), 0.45, 9);
  Ridge(img, h * 0.7, 50, 0.01, 4, Hex(0x6A8AB0));
  // The hill, and the castle on it.
  std::vector<std::pair<double, double>> hill;
  // The outline is a parabola with its top at 0.55 of the width, under the castle. At the left
  // edge it has dropped by 1.21 * 0.3 of the height, at the right edge by 0.81 * 0.3. The two
  // points added after the loop close the shape along the bottom.
  for (int x = 0; x <= w; x += 4)
    hill.push_back({double(x), h * 0.62 + std::pow((x - w * 0.55) / (w * 0.5), 2) * h * 0.3});
  hill.push_back({double(w), double(h)});
  hill.push_back({0.0, double(h)});
  FillPolygon(img, hill, Hex(0x3A7A30));
  const Rgb stone = Hex(0xB0A898), dark = Hex(0x6A6258), roof = Hex(0xA03028);
  const double cx = w * 0.55, base = h * 0.63;
  FillRect(img, int(cx - 60), int(base - 40), 120, 42, stone);
  // Ten battlements, 7 wide with gaps of 5, stand on the wall's top edge at base - 40.
  for (int i = 0; i < 10; ++i) FillRect(img, int(cx - 60 + i * 12), int(base - 46), 7, 6, stone);
  // t takes just -1 and 1, one tower on each side; the right one is mixed 30 percent towards dark
  // as if in shade.
  for (int t = -1; t <= 1; t += 2) {
    const double tx = cx + t * 62;
    FillRect(img, int(tx - 12), int(base - 70), 24, 72, Mix(stone, dark, t > 0 ? 0.3 : 0));
    FillPolygon(img, {{tx, base - 100}, {tx + 16, base - 70}, {tx - 16, base - 70}}, roof);
    FillRect(img, int(tx - 3), int(base - 56), 6, 10, Hex(0x201810));
  }
  // The keep ends at base - 40, level with the wall's top, and has to follow the battlements so
  // that it hides the ones in its place.
  FillRect(img, int(cx - 16), int(base - 92), 32, 52, Mix(stone, Hex(0xFFFFFF), 0.1));
  FillPolygon(img, {{cx, base - 130}, {cx + 22, base - 92}, {cx - 22, base - 92}}, roof);
  FillRect(img, int(cx), int(base - 142), 1, 12, Hex(0x302020));
  FillPolygon(img, {{cx + 1, base - 142}, {cx + 14, base - 138}, {cx + 1, base - 134}}, Hex(0xF0D040));
  // The upper half of the ellipse forms the arch of the gate, and the rectangle below gives it
  // straight sides.
  FillEllipse(img, cx, base - 8, 10, 14, Hex(0x2A1A10));
  FillRect(img, int(cx - 10), int(base - 8), 20, 10, Hex(0x2A1A10));
  for (int i = 0; i < 9; ++i)
    Tree(img, 12 + i * 34 + (i % 3) * 5, h - 4 - (i % 2) * 10, 40 + (i % 3) * 10, Hex(0x1E5A22));
  return img;
}

RgbImage PaintMountainLake(int w, int h) {
  RgbImage img(w, h);
  // The ridges fill down past this row and the trees stand on it. Reflect then replaces everything
  // from here to the bottom, so it has to stay the last step.
  const int water = int(h * 0.6);
  Sky(img, water, {{{0.0, Hex(0x203878)}, {0.7, Hex(0x80A8E0)}, {1.0, Hex(0xE0E8F0)}}});
  Clouds(img, 0, water / 2, Hex(0xFFFFFF), 0.35, 12);
  Ridge(img, water - 10, 90, 0.008, 6, Hex(0x506890), {}, true);
  Ridge(img, water + 2, 40, 0.015, 7, Hex(0x2A4A3A));
  for (int i = 0; i < 14; ++i)
    Tree(img, i * 19 + 4 + (i % 4) * 3, water + 1, 22 + (i % 3) * 6, Hex(0x1A4026));
  Reflect(img, water, Hex(0x103050), 1.5, 3);
  return img;
}

// A landscape in a few flat colours with a dithered sky, as pixel artists do it.
RgbImage PaintPixelLandscape(int w, int h) {
  RgbImage img(w, h);
  const Rgb sky[4] = {Hex(0x284088), Hex(0x4068B0), Hex(0x70A0D8), Hex(0xB0D0F0)};
  // The thresholds of an ordered dither: the numbers 0 to 15 are spread so that the pixels of two
  // neighbouring colours mix evenly in each 4 by 4 block.
  const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int horizon = int(h * 0.55);
  for (int y = 0; y < horizon; ++y)
    for (int x = 0; x < w; ++x) {
      // v runs from 0 towards 3, its whole part naming a sky colour and its fraction the share of
      // the next. At v = 1.25 the cells 12 to 15 push the sum past 2, so 4 pixels of 16 get colour
      // 2 and the rest colour 1.
      const double v = double(y) / horizon * 3;
      img.At(x, y) = sky[std::min(3, int(v + (bayer[y & 3][x & 3] + 0.5) / 16.0))];
    }
  // Hills as stepped bands with a one-pixel light edge.
  const Rgb greens[3] = {Hex(0x4A7A4A), Hex(0x3A6A2A), Hex(0x2A5020)};
  // The layers go from far to near, each 22 rows lower with a flatter and shorter wave, and each
  // overwrites the one behind from its edge down.
  for (int l = 0; l < 3; ++l) {
    for (int x = 0; x < w; ++x) {
      const int top = horizon - 30 + l * 22 + int(std::sin(x * (0.02 + l * 0.01) + l) * (14 - l * 3));
      Put(img, x, top, Mix(greens[l], Hex(0xC0F080), 0.5));
      for (int y = top + 1; y < h; ++y) img.At(x, y) = greens[l];
    }
  }
  // A path and a house.
  for (int y = horizon + 30; y < h; ++y) {
    // The path starts 4 pixels wide, gains half a pixel per row and drifts 0.6 pixel to the right.
    // Forty rows further down it is 24 wide and centred 42 pixels right of 0.4 of the width.
    const double cx = w * 0.4 + (y - horizon) * 0.6, half = 2 + (y - horizon - 30) * 0.25;
    FillRect(img, int(cx - half), y, int(2 * half), 1, Hex(0xC0A060));
  }
  const int hx = int(w * 0.62), hy = horizon + 10;
  FillRect(img, hx, hy, 40, 26, Hex(0xE0D0B0));
  // The roof overhangs the 40 pixel wall by 4 on each side, with its tip above the middle.
  FillPolygon(img, {{hx - 4.0, double(hy)}, {hx + 20.0, hy - 18.0}, {hx + 44.0, double(hy)}}, Hex(0xB04030));
  FillRect(img, hx + 16, hy + 12, 8, 14, Hex(0x603020));
  FillRect(img, hx + 4, hy + 6, 8, 7, Hex(0x80C0F0));
  FillRect(img, hx + 28, hy + 6, 8, 7, Hex(0x80C0F0));
  FillCircle(img, w * 0.15, h * 0.16, 12, Hex(0xFFF0A0));
  for (int i = 0; i < 6; ++i) Tree(img, 20 + i * 18, h - 10 - i % 2 * 6, 28, Hex(0x1A4A1A));
  return img;
}

RgbImage PaintIsland(int w, int h) {
  RgbImage img(w, h);
  const int water = int(h * 0.62);
  Sky(img, water,
      {{{0.0, Hex(0x181040)}, {0.45, Hex(0x8A3070)}, {0.8, Hex(0xF07040)}, {1.0, Hex(0xFFC060)}}});
  // The sun reaches 32 rows below the waterline, but Reflect overwrites that part, leaving a
  // half-sunk disc with its mirror image below. Glow and clouds also precede Reflect so that they
  // show in the water.
  FillCircle(img, w * 0.5, water - 8, 40, Hex(0xFFE8A0));
  Glow(img, w * 0.5, water - 8, 140, Hex(0xFFB060), 0.45);
  // Long thin clouds across the sun.
  for (int i = 0; i < 5; ++i)
    FillEllipse(img, w * (0.2 + 0.15 * i), water * (0.3 + 0.1 * (i % 3)), 70 - i * 6, 3.5, Hex(0x6A2858));
  Reflect(img, water, Hex(0x201840), 2.5, 5);
  // The island and its palms, dark against the sky.
  const Rgb dark = Hex(0x140A18);
  // Island, palms and sail come after Reflect, so they cover the water and are not mirrored in it.
  FillEllipse(img, w * 0.28, water + 4, 90, 16, dark);
  FillEllipse(img, w * 0.3, water - 4, 50, 14, dark);
  for (int p = 0; p < 3; ++p) {
    const double bx = w * (0.22 + p * 0.07), by = water - 8.0, tall = 70 + p * 18;
    // The three palms lean left, stand straight and lean right, by 14 pixels at most.
    const double lean = (p - 1) * 14;
    for (int s = 0; s < 30; ++s) {
      const double t0 = s / 30.0, t1 = (s + 1) / 30.0;
      // The sideways offset grows with the square of the height, so the trunk leaves the ground
      // upright and bends more towards the crown. The line also thins from 4 to about 2.
      SmoothLine(img, bx + lean * t0 * t0, by - tall * t0, bx + lean * t1 * t1, by - tall * t1, dark,
                 4 - 2 * t0);
    }
    const double tx = bx + lean, ty = by - tall;
    for (int l = 0; l < 7; ++l) {
      // Seven angles 30 degrees apart fan out over the upper half circle, since y grows downwards
      // and a negative angle points up. The added 0.1 tilts the fan so that it is not symmetrical.
      const double a = -kPi + l * kPi / 6 + 0.1;
      double px = tx, py = ty;
      for (int s = 1; s <= 10; ++s) {
        // The squared term is the droop, which overtakes the rise further out. The middle frond is
        // about 5 pixels above the crown at s = 4 and about 4 below it at s = 10.
        const double nx = tx + std::cos(a) * s * 4, ny = ty + std::sin(a) * s * 2.4 + s * s * 0.28;
        SmoothLine(img, px, py, nx, ny, dark, 3.2 - s * 0.25);
        // Each segment starts where the last one ended, so the frond has no gaps.
        px = nx;
        py = ny;
      }
    }
  }
  // A sail far out.
  FillPolygon(img, {{w * 0.78, water - 30.0}, {w * 0.78, water - 2.0}, {w * 0.8 + 12, water - 4.0}}, dark);
  FillRect(img, int(w * 0.77), water - 3, 26, 3, dark);
  return img;
}

RgbImage PaintPartyHall(int w, int h) {
  RgbImage img(w, h);
  // The eye is 2.2 units above a floor at height 0, and the horizon sits at 0.3 of the height,
  // which leaves most of the picture to the floor and the tables. No depth test is made: what is
  // nearer has to be drawn later.
  const Camera cam{w / 2.0, h * 0.3, w * 0.75, 2.2};
  const double back = 34, side = 10, ceiling = 8;
  // Walls, floor and ceiling.
  Shade(img, [&](int, int y) {
    return y < cam.Horizon ? Mix(Hex(0x04040C), Hex(0x0C0A1C), y / cam.Horizon)
                           : Mix(Hex(0x0A0814), Hex(0x18142A), (y - cam.Horizon) / (h - cam.Horizon));
  });
  // The side walls begin at z = 1, not 0, because the projection divides by z. Their near edge
  // falls far outside the picture, so the cut is not seen.
  Quad(img, cam, -side, 0, 1, -side, ceiling, back, Hex(0x12102A), true);
  Quad(img, cam, side, 0, 1, side, ceiling, back, Hex(0x12102A), true);
  {
    // The far wall faces the camera squarely, so two opposite corners give its whole rectangle.
    const auto [x0, y0] = cam.At(-side, ceiling, back);
    const auto [x1, y1] = cam.At(side, 0, back);
    FillRect(img, int(x0), int(y0), int(x1 - x0), int(y1 - y0), Hex(0x1A1636));
  }
  // Roof trusses.
  for (double z = 3; z < back; z += 3) {
    const auto [ax, ay] = cam.At(-side, ceiling - 0.6, z);
    const auto [bx, by] = cam.At(side, ceiling - 0.6, z);
    // The thickness is 18 / z with a floor of 1: 6 pixels at z = 3, and 1 from z = 18 onwards.
    SmoothLine(img, ax, ay, bx, by, Hex(0x2A2840), std::max(1.0, 6 / z * 3));
  }
  // The big screen on the far wall, showing a plasma.
  const auto [sx0, sy0] = cam.At(-6, 7, back - 0.1);
  const auto [sx1, sy1] = cam.At(6, 2.2, back - 0.1);
  for (int y = int(sy0); y < int(sy1); ++y)
    for (int x = int(sx0); x < int(sx1); ++x) {
      // The three waves add up to between -3 and 3, which moves the hue by at most 0.24 around
      // 0.7.
      const double v = std::sin(x * 0.15) + std::sin(y * 0.2) + std::sin((x + y) * 0.1);
      img.At(x, y) = Hsv(0.7 + v * 0.08, 0.7, 0.95);
    }
  DrawCentred(img, int((sx0 + sx1) / 2), int((sy0 + sy1) / 2) - 8, Hu("HOLDFÉNY"), Plain(Hex(0xFFFFFF)));
  Glow(img, (sx0 + sx1) / 2, (sy0 + sy1) / 2, (sx1 - sx0) * 0.9, Hex(0x8060FF), 0.35);
  // Spotlights from the trusses.
  const Rgb beams[4] = {Hex(0xFF40A0), Hex(0x40A0FF), Hex(0x60FF80), Hex(0xFFD040)};
  for (int b = 0; b < 4; ++b) {
    const auto [lx, ly] = cam.At(-6 + b * 4, ceiling - 0.6, 8 + b * 5);
    const auto [fx, fy] = cam.At(-7 + b * 5, 0, 14 + b * 3);
    for (int y = int(ly); y < int(fy); ++y) {
      // t runs down the beam from lamp to floor. The lamps are above eye height and the floor
      // spots below it, so fy is greater than ly and the divisor stays positive.
      const double t = (y - ly) / (fy - ly);
      const double cx = lx + (fx - lx) * t, half = 2 + 50 * t;
      for (int x = int(cx - half); x <= int(cx + half); ++x)
        Blend(img, x, y, beams[b], 0.12 * (1 - std::abs(x - cx) / half));
    }
  }
  // Rows of tables with monitors facing us and their people behind them, from the back forwards.
  int screen = 0;
  // The rows go from z = 30 to z = 2.5, so nearer tables cover those behind, and z stays above 0
  // for the projection.
  for (double z = 30; z >= 2.0; z -= 2.5) {
    for (int half = -1; half <= 1; half += 2) {
      // The two halves leave an aisle from -1 to 1 in the middle.
      const double x0 = half < 0 ? -8.5 : 1.0, x1 = half < 0 ? -1.0 : 8.5;
      Quad(img, cam, x0, 0.75, z, x1, 0.75, z + 0.9, Hex(0x3A3A4A), false);
      Quad(img, cam, x0, 0.0, z, x1, 0.75, z, Hex(0x202030), true);
      // Nine places fit on each half, 0.85 apart. At each the person is drawn first, then the
      // monitor that stands nearer to us and hides part of them.
      for (double mx = x0 + 0.35; mx < x1 - 0.3; mx += 0.85) {
        const auto [hx, hy] = cam.At(mx + 0.2, 1.35, z + 0.85);
        // Sizes in hall units become pixels through Focal / z. With Focal 240 a head of 0.13 has a
        // radius of about 12 pixels at z = 2.5 and 1 at z = 30.
        FillCircle(img, hx, hy, 0.13 / z * cam.Focal, Hex(0x181420));
        FillRect(img, int(hx - 0.18 / z * cam.Focal), int(hy + 0.1 / z * cam.Focal),
                 int(0.36 / z * cam.Focal) + 1, int(0.3 / z * cam.Focal) + 1, Hex(0x181420));
        const auto [ax, ay] = cam.At(mx, 1.2, z + 0.25);
        const auto [bx, by] = cam.At(mx + 0.42, 0.78, z + 0.25);
        FillRect(img, int(ax) - 1, int(ay) - 1, int(bx - ax) + 2, int(by - ay) + 2, Hex(0x909098));
        // The colours repeat after six and 7 leaves a remainder of 1, so each next monitor takes
        // the next colour.
        const Rgb glow = ScreenColour(screen++ * 7 + int(z));
        // The minimum of 1 keeps a tiny screen visible as a lit pixel. The text lines below need a
        // screen at least 5 pixels high, so smaller ones stay plain.
        const int sw = std::max(1, int(bx - ax)), sh = std::max(1, int(by - ay));
        FillRect(img, int(ax), int(ay), sw, sh, Scale(glow, 0.55));
        // Lines of whatever each one is working on.
        for (int l = 2; l + 1 < sh - 1; l += std::max(2, sh / 6))
          FillRect(img, int(ax) + 2, int(ay) + l, std::max(1, int(sw * Hash01(screen, l, 9) * 0.8)),
                   std::max(1, sh / 14), glow);
        Glow(img, (ax + bx) / 2, (ay + by) / 2, (bx - ax) * 1.6, glow, 0.3);
      }
    }
  }
  // A banner over the screen.
  const auto [bx0, by0] = cam.At(-4, 7.9, back - 0.2);
  TextStyle banner = Plain(Hex(0xFFE060));
  banner.ShadowDx = banner.ShadowDy = 1;
  banner.ShadowColour = Hex(0x000000);
  DrawCentred(img, w / 2, int(by0) - 2, Hu("HOLDFÉNY PARTY"), banner);
  (void)bx0;
  return img;
}

RgbImage PaintBigScreen(int w, int h) {
  RgbImage img(w, h, Hex(0x06040C));
  const int sx = w / 8, sy = h / 12, sw = w * 3 / 4, sh = h * 9 / 16;
  // The demo on the screen: a chrome ball over a checkered floor, with a scroller.
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      Rgb c;
      const double hor = sh * 0.55;
      if (y < hor) {
        c = Mix(Hex(0x100830), Hex(0xC04080), y / hor);
      } else {
        // The added 2 keeps the divisor from reaching 0 at the horizon and limits z to 30.
        const double z = 60.0 / (y - hor + 2);
        const double u = (x - sw / 2.0) * z / 40 + 100, v = z * 3;
        // The parity of the two cell numbers makes the checkers. Eight rows below the horizon z is
        // 6 and v is 18: the middle column has u = 100, an even sum and a blue square, and 10
        // pixels to the right u = 101.5 gives 119 and a white one.
        const bool odd = (int(std::floor(u)) + int(std::floor(v))) & 1;
        // Distant squares fade into the colour the sky has at the horizon, which hides the seam.
        c = Mix(odd ? Hex(0xF0F0F0) : Hex(0x2030A0), Hex(0xC04080), std::min(1.0, z / 30));
      }
      const double dx = x - sw * 0.5, dy = y - sh * 0.42, r = sh * 0.22;
      if (dx * dx + dy * dy < r * r) {
        // This is the height of a unit sphere's surface towards the viewer. The test above keeps
        // the root's argument positive.
        const double nz = std::sqrt(1 - (dx * dx + dy * dy) / (r * r));
        // Light comes from above: the share of white is 0.7 at the top edge, 0.3 in the middle and
        // 0 near the bottom, where up to 40 percent of the pink is mixed in.
        c = Mix(Mix(Hex(0x303050), Hex(0xF0F0FF), std::clamp(-dy / r * 0.7 + nz * 0.3, 0.0, 1.0)),
                Hex(0xC04080), std::max(0.0, dy / r) * 0.4);
      }
      img.At(sx + x, sy + y) = c;
    }
  TextStyle scroll = Plain(Hex(0xFFFFFF), 2);
  scroll.Smooth = true;
  scroll.Paint = [](double u, double) { return Hsv(u * 0.8, 0.6, 1); };
  DrawCentred(img, sx + sw / 2, sy + sh - 40, Hu("üdv a Holdfény Partyn!"), scroll);
  FrameRect(img, sx - 2, sy - 2, sw + 4, sh + 4, Hex(0x303040));
  // The light of the screen on the wall around it.
  Glow(img, sx + sw / 2.0, sy + sh / 2.0, sw * 0.75, Hex(0x6040A0), 0.35);
  // The audience's heads against the screen, with a rim of its light.
  Rng rng{404};
  // The rows go from back to front, each lower and with larger heads than the last.
  for (int row = 0; row < 3; ++row) {
    const double y = h * (0.78 + row * 0.09), r = 16 + row * 8;
    for (double x = rng.Range(-10, 20); x < w + r; x += r * rng.Range(1.8, 2.6)) {
      const double hy = y + rng.Range(-6, 6);
      FillEllipse(img, x, hy + r * 1.6, r * 1.5, r * 1.1, Hex(0x040308));
      // The dark head, drawn 1.5 pixels lower over this lighter disc, leaves a thin bright
      // crescent on top.
      FillCircle(img, x, hy - 1.5, r, Hex(0x4A3A6A));
      FillCircle(img, x, hy, r, Hex(0x040308));
    }
  }
  return img;
}

RgbImage PaintProjectorBeam(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0x06060E)}, {1.0, Hex(0x100C18)}}});
  const double px = 26, py = 30;
  const int sx0 = int(w * 0.62), sy0 = 30, sx1 = w - 10, sy1 = 130;
  FillRect(img, sx0, sy0, sx1 - sx0, sy1 - sy0, Hex(0xD8D8E8));
  for (int y = sy0 + 4; y < sy1 - 4; ++y)
    for (int x = sx0 + 4; x < sx1 - 4; ++x) {
      const double u = double(x - sx0) / (sx1 - sx0), v = double(y - sy0) / (sy1 - sy0);
      Rgb c = Mix(Hex(0x301860), Hex(0xE06090), v);
      // The floor starts at 0.62, well clear of the 0.5 where its divisor would be 0. Adding 40
      // keeps the number positive, so the cast rounds the same way on both sides of the middle and
      // no square there becomes double width.
      if (v > 0.62)
        c = ((int((u - 0.5) / (v - 0.5) * 4 + 40) + int(8 / (v - 0.5))) & 1) ? Hex(0x4050C0) : Hex(0xE0E0F0);
      if (std::hypot(u - 0.5, (v - 0.4) * 0.8) < 0.16)
        c = Mix(Hex(0xFFFFFF), Hex(0x5040A0), std::hypot(u - 0.45, v - 0.32) * 4);
      img.At(x, y) = c;
    }
  // The cone of light, brighter near the lens, with dust in it.
  for (int y = 0; y < h; ++y)
    for (int x = int(px); x < sx0; ++x) {
      const double t = (x - px) / (sx0 - px);
      // The lens is level with the top of the screen, so the upper edge of the cone is horizontal
      // and only the lower one slopes.
      const double top = py + (sy0 - py) * t, bottom = py + (sy1 - py) * t;
      if (y < top || y > bottom) continue;
      // Measures from 0 at the cone's border to 1 in its middle. The lower limit on the divisor
      // matters at the lens, where the cone has no height.
      const double edge = std::min(y - top, bottom - y) / std::max(1.0, (bottom - top) / 2);
      const double dust = Hash01(x, y, 17) > 0.985 ? 0.5 : 0;
      Blend(img, x, y, Hex(0xD0D8FF), std::min(1.0, 0.45 * (1 - t * 0.5) * std::min(1.0, edge * 3) + dust));
    }
  // The projector comes after the beam, so its case hides the first pixels of the cone.
  FillRect(img, 6, 20, 26, 20, Hex(0x303038));
  FillCircle(img, 30, 30, 6, Hex(0xFFFFFF));
  Glow(img, 30, 30, 24, Hex(0xE0E8FF), 0.6);
  // Rows of heads at the bottom, lit from the screen.
  for (int i = 0; i < 12; ++i) {
    const double x = 10 + i * 28 + (i % 2) * 6, y = h - 18.0 - (i % 3) * 4;
    FillCircle(img, x, y, 10, Hex(0x1A1828));
    FillRect(img, int(x) - 13, int(y) + 6, 26, 20, Hex(0x1A1828));
  }
  return img;
}

namespace {

struct Person {
  double X;
  Rgb Shirt, Hair;
  int Hairdo;  // 0 short, 1 long, 2 cap
  bool Glasses;
};

void DrawPerson(RgbImage& img, const Person& p, double y, double s) {
  // y is the centre of the head and s scales the offsets from it. The parts go from back to front,
  // with the face over the neck and the shirt.
  FillEllipse(img, p.X, y + 62 * s, 34 * s, 40 * s, p.Shirt);
  FillRect(img, int(p.X - 7 * s), int(y + 14 * s), int(14 * s), int(12 * s), Hex(0xD8A080));
  // Long hair has to precede the face, or it would cover it.
  if (p.Hairdo == 1) FillEllipse(img, p.X, y + 6 * s, 22 * s, 28 * s, p.Hair);
  FillEllipse(img, p.X, y, 17 * s, 20 * s, Hex(0xE8B090));
  if (p.Hairdo == 2) {
    // A cap takes the Hair colour as its own. Its peak points right and ends 24 units from the
    // middle, 7 beyond the edge of the face.
    FillEllipse(img, p.X, y - 12 * s, 19 * s, 10 * s, p.Hair);
    FillRect(img, int(p.X - 2 * s), int(y - 10 * s), int(26 * s), int(4 * s), p.Hair);
  } else {
    FillEllipse(img, p.X, y - 12 * s, 18 * s, 10 * s, p.Hair);
  }
  FillCircle(img, p.X - 6 * s, y, 2 * s, Hex(0x201010));
  FillCircle(img, p.X + 6 * s, y, 2 * s, Hex(0x201010));
  if (p.Glasses) {
    Ring(img, p.X - 6 * s, y, 5 * s, 1.2, Hex(0x101010));
    Ring(img, p.X + 6 * s, y, 5 * s, 1.2, Hex(0x101010));
  }
  SmoothLine(img, p.X - 5 * s, y + 9 * s, p.X + 5 * s, y + 9 * s, Hex(0x802020), 1.5);
}

// x and y are the top left corner. The case is 0.8 of the width high and the foot adds 0.12.
void Monitor(RgbImage& img, double x, double y, double wdt, Rgb glow) {
  FillRect(img, int(x), int(y), int(wdt), int(wdt * 0.8), Hex(0xC8C0B0));
  FillRect(img, int(x + wdt * 0.1), int(y + wdt * 0.08), int(wdt * 0.8), int(wdt * 0.6), glow);
  FillRect(img, int(x + wdt * 0.3), int(y + wdt * 0.8), int(wdt * 0.4), int(wdt * 0.12), Hex(0xA8A090));
}

}  // namespace

RgbImage PaintGroupPhoto(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0x202040)}, {1.0, Hex(0x403040)}}});
  // A poster of the group on the wall.
  FillRect(img, w / 2 - 60, 14, 120, 40, Hex(0x101018));
  DrawCentred(img, w / 2, 26, Hu("NULLPONT"), Plain(Hex(0x40E0FF)));
  const Person people[4] = {{w * 0.16, Hex(0x3050A0), Hex(0x301810), 0, true},
                            {w * 0.39, Hex(0xA03040), Hex(0xE0C060), 1, false},
                            {w * 0.62, Hex(0x208050), Hex(0x101010), 2, false},
                            {w * 0.85, Hex(0x505050), Hex(0x703010), 0, false}};
  for (const Person& p : people) DrawPerson(img, p, h * 0.4, 1.3);
  // Their desk in front, with the computers.
  FillRect(img, 0, int(h * 0.72), w, int(h * 0.28), Hex(0x6A4A30));
  FillRect(img, 0, int(h * 0.72), w, 4, Hex(0x8A6A48));
  const Rgb glows[4] = {Hex(0x3060F0), Hex(0x20C0A0), Hex(0xE050C0), Hex(0xF0A030)};
  // Three monitors stand in the gaps between four people, so i + 1 stays inside the array. Taking
  // off 24 centres the 48 pixel case.
  for (int i = 0; i < 3; ++i)
    Monitor(img, (people[i].X + people[i + 1].X) / 2 - 24, h * 0.72 - 52, 48, glows[i]);
  return img;
}

RgbImage PaintNightDesk(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0x0C0C1E)}, {1.0, Hex(0x1A1424)}}});
  // The window with the moon.
  FillRect(img, 24, 20, 110, 90, Hex(0x102048));
  FillCircle(img, 100, 48, 14, Hex(0xF0F0D0));
  // The remainders scatter 20 stars without random numbers and keep them within columns 30 to 129
  // and rows 26 to 105, inside the window. The bars come later and cover any star under them.
  for (int i = 0; i < 20; ++i) Put(img, 30 + (i * 37) % 100, 26 + (i * 53) % 80, Hex(0xFFFFFF));
  FrameRect(img, 24, 20, 110, 90, Hex(0x403848));
  FillRect(img, 78, 20, 3, 90, Hex(0x403848));
  FillRect(img, 24, 64, 110, 3, Hex(0x403848));
  // The desk, the monitor with the magazine on it, the keyboard, floppies and the mug.
  const int desk = int(h * 0.7);
  FillRect(img, 0, desk, w, h - desk, Hex(0x4A3020));
  FillRect(img, 0, desk, w, 3, Hex(0x6A4830));
  const int mx = 150, my = 40, mw = 170, mh = 140;
  FillRect(img, mx, my, mw, mh, Hex(0xC8C0A8));
  FillRect(img, mx + 12, my + 10, mw - 24, mh - 34, Hex(0x06081A));
  FillRect(img, mx + 12, my + 10, mw - 24, 12, Hex(0x3A4C86));
  DrawString(img, mx + 16, my + 8, "%[kal-vor]%", Plain(Hex(0xF0D050)));
  for (int l = 0; l < 5; ++l)
    FillRect(img, mx + 18, my + 30 + l * 12, 60 + (l * 29) % 60, 3, l == 2 ? Hex(0x5AB4C8) : Hex(0xB4B4B4));
  FillRect(img, mx + 60, my + mh, 50, 14, Hex(0xA8A090));
  Glow(img, mx + mw / 2.0, my + mh / 2.0, 150, Hex(0x4060C0), 0.25);
  FillRect(img, 120, desk + 24, 200, 26, Hex(0xD0C8B8));
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 16; ++k) FillRect(img, 126 + k * 12, desk + 28 + r * 7, 10, 5, Hex(0xA8A090));
  const Rgb disks[4] = {Hex(0x2040A0), Hex(0x202020), Hex(0xA02020), Hex(0x208040)};
  for (int d = 0; d < 4; ++d) {
    // Each disk lies 6 pixels higher than the one below, which is its own thickness, and 2 further
    // right.
    const int x = 340 + d * 2, y = desk - 8 - d * 6;
    FillRect(img, x, y, 44, 6, disks[d]);
    FillRect(img, x + 10, y + 1, 20, 2, Hex(0xC0C0C8));
  }
  FillRect(img, 44, desk - 30, 30, 38, Hex(0xE0E0E8));
  FillRect(img, 44, desk - 30, 30, 6, Hex(0x301808));
  Ring(img, 78, desk - 12, 8, 3, Hex(0xE0E0E8));
  for (int s = 0; s < 3; ++s)
    for (int i = 0; i < 12; ++i)
      Put(img, 50 + s * 8 + int(std::sin(i * 0.8 + s) * 2), desk - 34 - i * 2, Hex(0x8080A0));
  return img;
}

RgbImage PaintPartyTable(int w, int h) {
  RgbImage img(w, h, Hex(0x303038));
  // Seen from above: the table, a monitor, the keyboard, a mouse, cables, a can and a sleeping bag.
  FillRect(img, 0, 0, w, h * 2 / 3, Hex(0x8A7050));
  for (int x = 0; x < w; x += 40) FillRect(img, x, 0, 1, h * 2 / 3, Hex(0x6A5038));
  FillRect(img, 20, 6, 60, 40, Hex(0xC8C0B0));
  FillRect(img, 26, 8, 48, 6, Hex(0x3060F0));
  FillRect(img, 18, 52, 70, 18, Hex(0xE0D8C8));
  // The seventh key and those after it move 2 pixels right, which splits the keyboard into two
  // blocks of six.
  for (int k = 0; k < 12; ++k) FillRect(img, 21 + k * 5 + (k > 5 ? 2 : 0), 55, 4, 12, Hex(0xB0A898));
  FillEllipse(img, 100, 60, 6, 8, Hex(0xE0D8C8));
  SmoothLine(img, 100, 52, 104, 30, Hex(0x202020), 1.5);
  for (int c = 0; c < 3; ++c) {
    double px = 50 + c * 10, py = 46;
    for (int s = 0; s < 8; ++s) {
      // Each of the three cables starts at the monitor's lower edge and drops 10 pixels per step
      // while the sine swings it sideways; c shifts the phase so that they do not run parallel.
      const double nx = px + std::sin(s * 1.3 + c) * 6, ny = py + 10;
      SmoothLine(img, px, py, nx, ny, Hsv(c * 0.3, 0.6, 0.5), 1.4);
      px = nx;
      py = ny;
    }
  }
  FillCircle(img, 130, 22, 8, Hex(0xC02020));
  FillCircle(img, 130, 22, 5, Hex(0xC0C0C8));
  FillEllipse(img, 108, 96, 60, 14, Hex(0x2050A0));
  FillEllipse(img, 60, 96, 16, 11, Hex(0x3868C0));
  for (int i = 0; i < 5; ++i) FillRect(img, 70 + i * 16, 86, 2, 20, Hex(0x1A3A80));
  return img;
}
