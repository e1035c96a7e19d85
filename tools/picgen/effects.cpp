// Screen effects of the kind demos show: plasma, fire, tunnels, starfields, voxel landscapes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw.h"
#include "painters.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A palette of n entries cycling through the ramp, as the effects index their colours.
std::vector<Rgb> Cycle(const Ramp& ramp, int n) {
  std::vector<Rgb> colours;
  // The position stops short of 1, so a ramp whose first and last colours match wraps round
  // without showing that colour twice.
  for (int i = 0; i < n; ++i) colours.push_back(ramp.At(double(i) / n));
  return colours;
}

// A checkered, tinted texture of 64 by 64 texels for the tunnel and the rotozoomer.
Rgb Texel(int u, int v, Rgb a, Rgb b) {
  // The mask repeats the texture in both directions, negative coordinates included: -1 becomes 63.
  u &= 63;
  v &= 63;
  const bool check = ((u >> 4) ^ (v >> 4)) & 1;
  // Distance to the nearest side of the 16-texel square, in units of 4 texels: the border is
  // darkened to 55% and full colour is reached four texels in.
  const double edge = std::min({u & 15, v & 15, 15 - (u & 15), 15 - (v & 15)}) / 4.0;
  const Rgb base = check ? a : b;
  return Mix(Scale(base, 0.55), base, std::min(1.0, edge));
}

// A height field for the voxel landscapes: ridged noise with a river valley.
double Terrain(double x, double z) {
  double hgt = Fbm(x * 0.012, z * 0.012, 77, 6);
  // Squaring pushes middling noise down, leaving broad lowlands and few peaks. The result may pass
  // 1, where the colour ramp stays at its last stop.
  hgt = hgt * hgt * 1.6;
  // Near zero along the winding lines where the two sines cancel; there the ground sinks to a
  // fifth of its height, which forms the valley.
  const double valley = std::abs(std::sin(x * 0.01 + z * 0.004) * 0.5 + std::sin(z * 0.007) * 0.3);
  return hgt * std::min(1.0, valley * 3 + 0.2);
}

Rgb TerrainColour(double hgt, double shade) {
  const Ramp land{{{0.0, Hex(0x1A4A8A)},
                   {0.06, Hex(0x3070B0)},
                   {0.08, Hex(0xC8B070)},
                   {0.14, Hex(0x3A8A30)},
                   {0.45, Hex(0x2A5A20)},
                   {0.62, Hex(0x6A5A48)},
                   {0.78, Hex(0x8A8078)},
                   {0.86, Hex(0xF0F0F8)},
                   {1.0, Hex(0xFFFFFF)}}};
  return Scale(land.At(hgt), shade);
}

// With haze, the far hills fade into the sky; without, every column keeps the colour of its ground.
RgbImage Voxel(int w, int h, double camX, double camZ, double camH, double horizon, double heading,
               bool haze) {
  RgbImage img(w, h);
  const Ramp sky{{{0.0, Hex(0x2050A0)}, {0.7, Hex(0x90B8E0)}, {1.0, Hex(0xE8D8C0)}}};
  for (int y = 0; y < h; ++y) FillRect(img, 0, y, w, 1, sky.At(std::min(1.0, double(y) / (horizon + 20))));
  const double scaleH = h * 1.2;
  // Each picture column follows one ray over the ground from near to far. lowest is the topmost
  // row painted so far, so farther ground shows only where it rises above everything nearer, and
  // no pixel is painted twice by the terrain.
  for (int x = 0; x < w; ++x) {
    // The view spans 1.2 radians, from heading - 0.6 at the left edge.
    const double angle = heading + (double(x) / w - 0.5) * 1.2;
    const double dx = std::sin(angle), dz = std::cos(angle);
    int lowest = h;
    // Steps grow by 1.2% with distance, giving fine detail close by and about 500 steps to the far
    // limit. A column filled to the top ends early.
    for (double dist = 2; dist < 900 && lowest > 0; dist *= 1.012) {
      const double wx = camX + dx * dist, wz = camZ + dz * dist;
      const double hgt = Terrain(wx, wz);
      // Low ground is raised to a flat water level for the projection, while its colour still
      // comes from the unraised height.
      const double ground = std::max(hgt, 0.07);
      // Perspective division: with camH = 150, ground 0.5 (130 units), dist 100 and h = 200, the
      // point lies 20 / 100 * 240 = 48 rows below the horizon.
      const int screenY = int((camH - ground * 260) / dist * scaleH + horizon);
      if (screenY < lowest) {
        // Slope along x only: ground rising towards larger x is darkened, falling ground is
        // brightened.
        const double slope = Terrain(wx + 1.5, wz) - Terrain(wx - 1.5, wz);
        const double fog = haze ? std::min(1.0, dist / 900) : 0.0;
        const Rgb c =
            Mix(TerrainColour(hgt, std::clamp(0.8 - slope * 18, 0.35, 1.25)), Hex(0xB8C8E0), fog * fog);
        // screenY can be negative for near peaks, so both the loop start and lowest are held at
        // row 0.
        for (int y = std::max(0, screenY); y < lowest; ++y) img.At(x, y) = c;
        lowest = std::max(0, screenY);
      }
    }
  }
  return img;
}

}  // namespace

RgbImage PaintPlasma(int w, int h) {
  const std::vector<Rgb> pal = Cycle({{{0.0, Hex(0x200040)},
                                       {0.25, Hex(0x8020C0)},
                                       {0.45, Hex(0x2060F0)},
                                       {0.6, Hex(0x10D0E0)},
                                       {0.8, Hex(0xFF9020)},
                                       {1.0, Hex(0x200040)}}},
                                     128);
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    const double v = std::sin(x / 16.0) + std::sin(y / 11.0) + std::sin((x + y) / 23.0) +
                     std::sin(std::hypot(x - w * 0.6, y - h * 0.4) / 9.0);
    // The four sines sum to between -4 and 4, which is spread over two passes of the palette: v =
    // 0 gives 128, hence entry 0 again. The ramp ends on its first colour, so the wrap leaves no
    // seam.
    return pal[size_t(int((v + 4) / 8 * 128 * 2) % 128)];
  });
  return img;
}

// The fire buffer: a hot bottom row of random sparks, each cell the average of those below less
// a cooling that drifts upwards with the flames, which tears them into tongues.
RgbImage PaintFire(int w, int h) {
  // Two extra rows below the picture hold the sparks, because each cell reads one and two rows
  // down.
  std::vector<int> heat(size_t(w) * size_t(h + 2), 0);
  auto at = [&](int x, int y) -> int& {
    // Only x is clamped, letting the side columns reuse their own value; y must stay within 0 to h
    // + 1.
    return heat[size_t(y) * size_t(w) + size_t(std::clamp(x, 0, w - 1))];
  };
  Rng rng{451};
  // The buffer starts cold, so the fire has to run for a while before the flames have climbed;
  // only the last state is painted.
  const int frames = 300;
  for (int frame = 0; frame < frames; ++frame) {
    for (int x = 0; x < w; ++x) {
      // Sparks thin out towards the sides: the chance of a hot one is 0.21 at the left edge and
      // 0.6 in the middle.
      const double envelope = 0.35 + 0.65 * std::pow(std::sin(x * kPi / w), 0.5);
      at(x, h + 1) = at(x, h) = rng.Unit() < 0.6 * envelope ? 255 : int(40 * rng.Unit());
    }
    // Going from top to bottom, each row reads picture rows not yet updated in this frame. The
    // reverse order would carry heat through the whole height at once.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int sum = at(x - 1, y + 1) + at(x, y + 1) + at(x + 1, y + 1) + at(x, y + 2);
        // Adding the frame to y moves the cooling pattern up one row per frame.
        const double cool = ValueNoise(x * 0.09, (y + frame) * 0.03, 5);
        // 64 / 257 is slightly less than a quarter, so even four cells at 255 yield 254. The noise
        // then takes off 0 to 3 more, and the result stops at zero.
        at(x, y) = std::max(0, (sum * 64 / 257 - int(cool * cool * cool * 3.2 + 0.4)));
      }
  }
  const Ramp ramp{{{0.0, Hex(0x000000)},
                   {0.2, Hex(0x500000)},
                   {0.4, Hex(0xC01800)},
                   {0.6, Hex(0xFF7000)},
                   {0.8, Hex(0xFFD020)},
                   {1.0, Hex(0xFFFFE0)}}};
  RgbImage img(w, h);
  // Halving the heat gives 128 colour steps, with 255 landing on 127 / 127 = 1.
  Shade(img, [&](int x, int y) { return ramp.At(std::floor(std::min(255, at(x, y)) / 2.0) / 127.0); });
  return img;
}

RgbImage PaintPaletteTunnel(int w, int h) {
  const std::vector<Rgb> pal = Cycle({{{0.0, Hex(0x000000)},
                                       {0.2, Hex(0x0040A0)},
                                       {0.4, Hex(0x00E0FF)},
                                       {0.5, Hex(0xFFFFFF)},
                                       {0.6, Hex(0xFF40A0)},
                                       {0.8, Hex(0x600080)},
                                       {1.0, Hex(0x000000)}}},
                                     64);
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    const double dx = x - w / 2.0 + 0.5, dy = y - h / 2.0 + 0.5;
    // Avoids dividing by zero at the centre of a picture with odd sides.
    const double d = std::max(1.0, std::hypot(dx, dy));
    const double depth = 2400.0 / d;
    const double angle = std::atan2(dy, dx) / (2 * kPi);
    // A full turn adds 128, two whole palette cycles, so the colours meet where atan2 jumps from
    // pi to -pi. The mask also brings negative sums into 0 to 63.
    const int index = int(depth + angle * 64 * 2) & 63;
    const double dark = std::min(1.0, d / 60.0);
    return Scale(pal[size_t(index)], 0.15 + 0.85 * dark);
  });
  return img;
}

RgbImage PaintRasterBars(int w, int h) {
  RgbImage img(w, h, Hex(0x000010));
  const Rgb hues[5] = {Hex(0xFF3030), Hex(0xFFB020), Hex(0x30E050), Hex(0x3090FF), Hex(0xC040FF)};
  for (int b = 0; b < 5; ++b) {
    const int centre = int(h / 2.0 + std::sin(b * 1.1) * h * 0.36);
    for (int j = -8; j <= 8; ++j) {
      // 1 at the middle of the bar and 1/9 at its outer rows. The cube keeps the white gleam
      // narrow, while the root lets the hue fade slowly into the background. Later bars cover
      // earlier ones.
      const double t = 1 - std::abs(j) / 9.0;
      FillRect(img, 0, centre + j, w, 1,
               Mix(Hex(0x000010), Mix(hues[b], Hex(0xFFFFFF), t * t * t * 0.7), std::sqrt(t)));
    }
  }
  return img;
}

RgbImage PaintStarfield(int w, int h) {
  RgbImage img(w, h, Hex(0x000008));
  Rng rng{77};
  for (int i = 0; i < 420; ++i) {
    // The lower limit on z keeps the divisions below finite. Changing the order or number of draws
    // moves all later stars.
    const double x = rng.Range(-1, 1), y = rng.Range(-1, 1), z = rng.Range(0.05, 1);
    const double sx = w / 2.0 + x / z * w * 0.25, sy = h / 2.0 + y / z * h * 0.25;
    // The same star slightly deeper, hence nearer the centre: the trail points outwards and is
    // longest for near stars, as 1/z changes fastest there.
    const double z2 = z + 0.06;
    const double ex = w / 2.0 + x / z2 * w * 0.25, ey = h / 2.0 + y / z2 * h * 0.25;
    const double bright = std::clamp(1.15 - z, 0.15, 1.0);
    const Rgb c = Mix(Hex(0x3040A0), Hex(0xFFFFFF), bright);
    SmoothLine(img, ex, ey, sx, sy, c, 0.6 + bright * 1.2);
  }
  return img;
}

RgbImage PaintTexturedTunnel(int w, int h) {
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    const double dx = x - w * 0.55, dy = y - h * 0.45;
    const double d = std::max(0.5, std::hypot(dx, dy));
    // 2048 / d packs the texture tighter towards the centre, as depth does. The angle covers 0 to
    // 128 texels, two whole repeats, so the walls join.
    const int u = int(2048.0 / d) + 8, v = int(std::atan2(dy, dx) / kPi * 64 + 64);
    const Rgb t = Texel(u, v, Hex(0xE0A040), Hex(0x6040A0));
    return Scale(t, std::min(1.0, d / 90.0));
  });
  return img;
}

RgbImage PaintRotozoomer(int w, int h) {
  RgbImage img(w, h);
  const double a = 0.5, zoom = 0.55;
  Shade(img, [&](int x, int y) {
    const double px = x - w / 2.0, py = y - h / 2.0;
    // Maps the screen back to the texture, so every pixel gets a value. With zoom at 0.55 a texel
    // covers about 1.8 pixels; a larger zoom shrinks the picture.
    const double u = (px * std::cos(a) - py * std::sin(a)) * zoom,
                 v = (px * std::sin(a) + py * std::cos(a)) * zoom;
    // Truncation would make the texels around zero twice as wide.
    const int iu = int(std::floor(u)), iv = int(std::floor(v));
    // The texture is a smiley on tiles, so the rotation shows.
    const double cu = (iu & 63) - 31.5, cv = (iv & 63) - 31.5;
    const double r = std::hypot(cu, cv);
    if (r < 22) {
      if ((std::hypot(cu - 8, cv + 6) < 3.5) || (std::hypot(cu + 8, cv + 6) < 3.5)) return Hex(0x201008);
      // The mouth is the part of a ring below the middle, since v grows downwards within the tile.
      if (r > 11 && r < 15 && cv > 3) return Hex(0x201008);
      return r > 20 ? Hex(0xB07010) : Hex(0xFFD030);
    }
    return Texel(iu, iv, Hex(0x3050C0), Hex(0x203070));
  });
  return img;
}

RgbImage PaintMetaballs(int w, int h) {
  struct Ball {
    double X, Y, R;
  };
  const Ball balls[5] = {
      {0.3, 0.4, 0.16}, {0.55, 0.55, 0.2}, {0.72, 0.3, 0.12}, {0.4, 0.75, 0.11}, {0.8, 0.72, 0.14}};
  const Ramp ramp{{{0.0, Hex(0x000010)},
                   {0.45, Hex(0x102060)},
                   {0.55, Hex(0x10A0E0)},
                   {0.7, Hex(0x90F0FF)},
                   {1.0, Hex(0xFFFFFF)}}};
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    double field = 0;
    for (const Ball& b : balls) {
      // Both axes are divided by the height, so the balls stay round in a wide picture.
      const double dx = (x - b.X * w) / h, dy = (y - b.Y * h) / h;
      // A ball adds about 1 at distance R, and neighbouring fields add up, which makes close balls
      // flow together. The small term prevents division by zero at a centre.
      field += b.R * b.R / (dx * dx + dy * dy + 1e-6);
    }
    // Rounding down to steps of 1/90 gives visible colour bands; a field of 2.4 or more is white.
    return ramp.At(std::floor(std::min(1.0, field / 2.4) * 90) / 90);
  });
  return img;
}

// A twisted square column: each row shows the visible faces of the square turned by its angle.
RgbImage PaintTwister(int w, int h) {
  RgbImage img(w, h, Hex(0x100818));
  const Rgb faces[4] = {Hex(0xF04060), Hex(0xF0C040), Hex(0x40C0F0), Hex(0x80F060)};
  for (int x = 0; x < w; ++x) {
    // The angle changes with x, so the column lies across the picture and each x is one slice
    // through it.
    const double angle = std::sin(x / 40.0) * 2.2 + x / 60.0;
    const double amp = h * 0.36;
    for (int f = 0; f < 4; ++f) {
      const double a0 = angle + f * kPi / 2, a1 = a0 + kPi / 2;
      const double y0 = h / 2.0 + std::sin(a0) * amp, y1 = h / 2.0 + std::sin(a1) * amp;
      // A face whose second edge is not lower on the screen is turned away. At angle 0, faces 0
      // and 3 remain and meet at the middle row without overlapping.
      if (y1 <= y0) continue;
      // The cosine of the face's middle angle is largest when it looks straight at the viewer, so
      // that face is brightest.
      const double light = 0.35 + 0.65 * std::abs(std::cos((a0 + a1) / 2));
      for (int y = int(y0); y < int(y1); ++y) Put(img, x, y, Scale(faces[f], light));
    }
  }
  return img;
}

RgbImage PaintVoxelThumb(int w, int h) { return Voxel(w, h, 310, 90, 150, h * 0.28, -0.6, true); }
// The first try of the next issue's article: no haze yet.
RgbImage PaintVoxelLandscape(int w, int h) { return Voxel(w, h, 310, 90, 170, h * 0.3, -0.45, false); }

RgbImage PaintBumpWall(int w, int h) {
  // Stones of a wall as a height map, lit by a point light in front of it.
  auto height = [&](double x, double y) {
    const int row = int(std::floor(y / 24));
    // Odd rows shift by half of the 40-pixel stone, as in a running bond.
    const double off = (row & 1) ? 20 : 0;
    const double bx = std::fmod(x + off, 40.0), by = std::fmod(y, 24.0);
    const double edge = std::min({bx, 40 - bx, by, 24 - by});
    // Height climbs from 0 at the joint to full over four pixels; these slopes are what catches
    // the light.
    const double stone = std::min(1.0, edge / 4.0);
    return stone * (0.8 + 0.2 * Fbm(x * 0.15, y * 0.15, int(row) * 7 + 3, 3));
  };
  const double lx = w * 0.62, ly = h * 0.38;
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    // Height differences across the pixel point downhill, so a slope that descends towards the
    // light gets a positive product below.
    const double nx = height(x - 1, y) - height(x + 1, y), ny = height(x, y - 1) - height(x, y + 1);
    const double dx = lx - x, dy = ly - y, dist = std::hypot(dx, dy) + 1;
    // Flat stone receives 0.45; slopes facing the light go up to 1.2 and those turned away down to
    // 0. The 1 added to dist avoids a zero divisor at the light itself.
    const double diffuse = std::clamp((nx * dx + ny * dy) / dist * 3 + 0.45, 0.0, 1.2);
    // Full light within 0.14 of the width, none from 0.84 on, where only the 0.05 added at the end
    // remains.
    const double fall = std::clamp(1.2 - dist / (w * 0.7), 0.0, 1.0);
    const double hgt = height(x, y);
    const Rgb base = hgt < 0.3 ? Hex(0x403830) : Mix(Hex(0x907058), Hex(0xC0A080), hgt);
    return Scale(base, diffuse * fall + 0.05);
  });
  return img;
}
