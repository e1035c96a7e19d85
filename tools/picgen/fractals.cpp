// Fractals: the Mandelbrot and Julia sets, a fern and the Newton basins.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "draw.h"
#include "painters.h"
#include "text.h"

namespace {

// Iterations with a fractional part, so the bands blend; -1 inside the set.
double EscapeTime(double cr, double ci, double zr, double zi, int maxIter) {
  for (int i = 0; i < maxIter; ++i) {
    const double zr2 = zr * zr, zi2 = zi * zi;
    if (zr2 + zi2 > 256.0) return i + 1 - std::log2(std::log2(zr2 + zi2) / 2);
    zi = 2 * zr * zi + ci;
    zr = zr2 - zi2 + cr;
  }
  return -1;
}

// Colours picked from a ramp at a limited number of steps, so a picture keeps within its palette.
Rgb Stepped(const Ramp& ramp, double t, int steps) {
  t -= std::floor(t);
  return ramp.At(std::floor(t * steps) / steps);
}

Ramp Flame() {
  return {{{0.0, Hex(0x000764)},
           {0.16, Hex(0x206BCB)},
           {0.42, Hex(0xEDFFFF)},
           {0.6425, Hex(0xFFAA00)},
           {0.8575, Hex(0x300200)},
           {1.0, Hex(0x000764)}}};
}

RgbImage EscapePicture(int w, int h, double cx, double cy, double span, int maxIter, const Ramp& ramp,
                       double cycle, bool julia, double jr = 0, double ji = 0) {
  RgbImage img(w, h);
  const double scale = span / w;
  Shade(img, [&](int x, int y) {
    // Two samples per pixel along the diagonal smooth the finest filaments.
    double sum = 0;
    int inside = 0;
    for (int s = 0; s < 2; ++s) {
      const double px = cx + (x + 0.25 + 0.5 * s - w / 2.0) * scale;
      const double py = cy + (y + 0.25 + 0.5 * s - h / 2.0) * scale;
      const double t = julia ? EscapeTime(jr, ji, px, py, maxIter) : EscapeTime(px, py, 0, 0, maxIter);
      if (t < 0)
        ++inside;
      else
        sum += t;
    }
    if (inside == 2) return Hex(0x000000);
    const double t = sum / (2 - inside);
    const Rgb c = Stepped(ramp, std::sqrt(t) / cycle, 140);
    return inside ? Scale(c, 0.5) : c;
  });
  return img;
}

}  // namespace

RgbImage PaintMandelbrot(int w, int h) {
  return EscapePicture(w, h, -0.65, 0, 3.2, 400, Flame(), 4.0, false);
}

RgbImage PaintJulia(int w, int h) {
  const Ramp ramp{{{0.0, Hex(0x080018)},
                   {0.3, Hex(0x6010A0)},
                   {0.55, Hex(0xF040C0)},
                   {0.75, Hex(0xFFE0A0)},
                   {1.0, Hex(0x080018)}}};
  return EscapePicture(w, h, 0, 0, 3.3, 300, ramp, 3.0, true, -0.8, 0.156);
}

RgbImage PaintSeahorseZoom(int w, int h) {
  const Ramp ramp{{{0.0, Hex(0x001020)},
                   {0.25, Hex(0x00A0A0)},
                   {0.5, Hex(0xF0F0C0)},
                   {0.75, Hex(0xC06010)},
                   {1.0, Hex(0x001020)}}};
  return EscapePicture(w, h, -0.7436447860, 0.1318252536, 0.0009, 1200, ramp, 6.0, false);
}

// Few iterations and flat colours: the bands the text talks about are plain to see.
RgbImage PaintBandedMandelbrot(int w, int h) {
  const int maxIter = 16;
  const Ramp ramp{{{0.0, Hex(0x101850)}, {0.5, Hex(0x40B0F0)}, {1.0, Hex(0xFFFFFF)}}};
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    double zr = 0, zi = 0;
    const double cr = -0.6 + (x - w / 2.0) * 3.0 / w, ci = (y - h / 2.0) * 3.0 / w;
    for (int i = 0; i < maxIter; ++i) {
      const double zr2 = zr * zr, zi2 = zi * zi;
      if (zr2 + zi2 > 4) return ramp.At(double(i) / maxIter);
      zi = 2 * zr * zi + ci;
      zr = zr2 - zi2 + cr;
    }
    return Hex(0x000000);
  });
  return img;
}

// The classic four maps; points are counted per pixel and the count gives the shade of green.
RgbImage PaintFern(int w, int h) {
  std::vector<int> hits(size_t(w) * size_t(h), 0);
  Rng rng{1993};
  double x = 0, y = 0;
  for (int i = 0; i < 1500000; ++i) {
    const double r = rng.Unit(), ox = x;
    if (r < 0.01) {
      x = 0;
      y = 0.16 * y;
    } else if (r < 0.86) {
      x = 0.85 * ox + 0.04 * y;
      y = -0.04 * ox + 0.85 * y + 1.6;
    } else if (r < 0.93) {
      x = 0.2 * ox - 0.26 * y;
      y = 0.23 * ox + 0.22 * y + 1.6;
    } else {
      x = -0.15 * ox + 0.28 * y;
      y = 0.26 * ox + 0.24 * y + 0.44;
    }
    // The fern lies on its side, growing from the left, to fill the wide picture.
    const int px = int(6 + y / 10.0 * (w - 12)), py = int(h / 2.0 - (x + 0.2) * h / 6.5);
    if (px >= 0 && px < w && py >= 0 && py < h) ++hits[size_t(py) * size_t(w) + size_t(px)];
  }
  const Ramp green{{{0.0, Hex(0x0A3010)}, {0.4, Hex(0x20A030)}, {1.0, Hex(0xD8FF90)}}};
  RgbImage img(w, h);
  Shade(img, [&](int px, int py) {
    const int n = hits[size_t(py) * size_t(w) + size_t(px)];
    const Rgb back = Mix(Hex(0x020812), Hex(0x0A1A30), double(py) / h);
    if (n == 0) return back;
    return Stepped(green, std::min(0.999, std::log(1.0 + n) / std::log(60.0)), 40);
  });
  return img;
}

RgbImage PaintNewton(int w, int h) {
  using C = std::complex<double>;
  const C roots[3] = {C(1, 0), C(-0.5, std::sqrt(3.0) / 2), C(-0.5, -std::sqrt(3.0) / 2)};
  const Rgb hues[3] = {Hex(0xE04030), Hex(0x30C060), Hex(0x3060E0)};
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    C z((x - w / 2.0) * 3.0 / w, (y - h / 2.0) * 3.0 / w);
    for (int i = 0; i < 40; ++i) {
      const C z2 = z * z;
      if (std::abs(z2) < 1e-12) break;
      z -= (z2 * z - 1.0) / (3.0 * z2);
      for (int r = 0; r < 3; ++r)
        if (std::abs(z - roots[r]) < 1e-3) {
          const double shade = std::pow(0.91, i);
          return Mix(Hex(0x000000), Mix(hues[r], Hex(0xFFFFFF), shade * shade * 0.5), 0.15 + 0.85 * shade);
        }
    }
    return Hex(0x000000);
  });
  return img;
}
