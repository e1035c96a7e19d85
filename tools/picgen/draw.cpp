/*
 * Paints into RgbImage pictures and supplies the random numbers, noise and colour arithmetic for
 * it. Smooth-edged shapes work out a coverage from 0 to 1 for each pixel near the outline and hand
 * it to Blend, which mixes through Mix; hard-edged ones store the colour directly within clipped
 * bounds or through Put. Fbm sums layers of ValueNoise, which in turn interpolates Hash01. The
 * noise is a pure function of its arguments, whereas an Rng changes with each draw, so the order
 * of calls on it decides the picture.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>

// A xorshift generator with a multiplied output. The state must not be zero, since the shifts
// would keep it zero for good; the product is only returned, not stored back.
uint64_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}
// Keeps the top 53 bits, as many as a double holds exactly, so the quotient cannot round up to 1.
double Rng::Unit() { return double(Next() >> 11) / double(1ull << 53); }
// n must be positive: zero would divide by zero, and a negative n turns into a huge unsigned
// divisor.
int Rng::Below(int n) { return int(Next() % uint64_t(n)); }
double Rng::Range(double a, double b) { return a + (b - a) * Unit(); }

double Hash01(int x, int y, int seed) {
  // Unsigned arithmetic makes overflow wrap and gives negative coordinates a defined value.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return double(h & 0xFFFFFF) / double(0x1000000);
}

double ValueNoise(double x, double y, int seed) {
  // Floor, not truncation, keeps the cells even across zero: x = -0.5 lies in cell -1 with tx =
  // 0.5.
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  double tx = x - fx, ty = y - fy;
  // Smoothstep flattens the slope at both ends of a cell, so no creases show along the lattice.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const double a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
  const double c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Each octave has about twice the frequency and half the weight of the one before. Dividing by the
// summed weights (0.5 + 0.25 = 0.75 for two octaves) keeps the result in [0, 1). At least one
// octave is needed, or this is 0 / 0.
double Fbm(double x, double y, int seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + i * 101);
    norm += amp;
    x = x * 2.03 + 17.1;
    y = y * 2.03 + 5.3;
    amp *= 0.5;
  }
  return sum / norm;
}

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // The channels widen to int, so falling values work: 200 to 100 at t = 0.25 gives 175.
  auto ch = [t](int p, int q) { return uint8_t(std::lround(p + (q - p) * t)); };
  return {ch(a.R, b.R), ch(a.G, b.G), ch(a.B, b.B)};
}

Rgb Scale(Rgb c, double f) {
  auto ch = [f](int v) { return uint8_t(std::clamp(int(std::lround(v * f)), 0, 255)); };
  return {ch(c.R), ch(c.G), ch(c.B)};
}

Rgb Hsv(double h, double s, double v) {
  h = (h - std::floor(h)) * 6;
  // A tiny negative hue can round up to a full 6 after wrapping; the remainder brings it back to
  // sector 0.
  const int i = int(h) % 6;
  const double f = h - std::floor(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (i) {
    case 1:
      r = q;
      g = v;
      b = p;
      break;
    case 2:
      r = p;
      g = v;
      b = t;
      break;
    case 3:
      r = p;
      g = q;
      b = v;
      break;
    case 4:
      r = t;
      g = p;
      b = v;
      break;
    case 5:
      r = v;
      g = p;
      b = q;
      break;
    default:
      break;
  }
  auto ch = [](double x) { return uint8_t(std::clamp(int(std::lround(x * 255)), 0, 255)); };
  return {ch(r), ch(g), ch(b)};
}

Rgb Hex(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)}; }

// Expects at least one stop, in ascending order. Positions outside the stops take the nearest end
// colour. Two stops at one position make a hard edge: the position itself gets the earlier colour,
// anything above starts from the later.
Rgb Ramp::At(double t) const {
  if (t <= Stops.front().first) return Stops.front().second;
  for (size_t i = 1; i < Stops.size(); ++i) {
    if (t <= Stops[i].first) {
      const double span = Stops[i].first - Stops[i - 1].first;
      return Mix(Stops[i - 1].second, Stops[i].second, span > 0 ? (t - Stops[i - 1].first) / span : 1);
    }
  }
  return Stops.back().second;
}

void Put(RgbImage& img, int x, int y, Rgb c) {
  if (img.Inside(x, y)) img.At(x, y) = c;
}

void Blend(RgbImage& img, int x, int y, Rgb c, double alpha) {
  if (img.Inside(x, y)) img.At(x, y) = Mix(img.At(x, y), c, alpha);
}

void FillRect(RgbImage& img, int x, int y, int w, int h, Rgb c) {
  // Clipping the bounds first spares a test per pixel: y = -3 with h = 5 paints rows 0 and 1. A
  // zero or negative size paints nothing.
  for (int j = std::max(0, y); j < std::min(img.Height, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(img.Width, x + w); ++i) img.At(i, j) = c;
}

void FrameRect(RgbImage& img, int x, int y, int w, int h, Rgb c) {
  FillRect(img, x, y, w, 1, c);
  FillRect(img, x, y + h - 1, w, 1, c);
  FillRect(img, x, y, 1, h, c);
  FillRect(img, x + w - 1, y, 1, h, c);
}

void VerticalGradient(RgbImage& img, int x, int y, int w, int h, const Ramp& ramp) {
  // Dividing by h - 1 lets the last row reach position 1; a single row takes position 0 instead of
  // dividing by zero.
  for (int j = 0; j < h; ++j) FillRect(img, x, y + j, w, 1, ramp.At(h > 1 ? double(j) / (h - 1) : 0));
}

void Bevel(RgbImage& img, int x, int y, int w, int h, Rgb light, Rgb dark, int thickness) {
  for (int t = 0; t < thickness; ++t) {
    FillRect(img, x + t, y + t, w - 2 * t, 1, light);
    FillRect(img, x + t, y + t, 1, h - 2 * t, light);
    // Drawn after the light edges, so the dark colour takes the two corners they share.
    FillRect(img, x + t, y + h - 1 - t, w - 2 * t, 1, dark);
    FillRect(img, x + w - 1 - t, y + t, 1, h - 2 * t, dark);
  }
}

void Line(RgbImage& img, int x0, int y0, int x1, int y1, Rgb c) {
  // Bresenham's integer walk with dy held negative, so one error term serves all directions. Both
  // end points are painted.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Put(img, x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Coverage from the distance to the segment, so lines of any width come out smooth.
void SmoothLine(RgbImage& img, double x0, double y0, double x1, double y1, Rgb c, double width) {
  const double r = width / 2;
  const int minX = int(std::floor(std::min(x0, x1) - r - 1)), maxX = int(std::ceil(std::max(x0, x1) + r + 1));
  const int minY = int(std::floor(std::min(y0, y1) - r - 1)), maxY = int(std::ceil(std::max(y0, y1) + r + 1));
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = std::max(0, minY); y <= std::min(img.Height - 1, maxY); ++y)
    for (int x = std::max(0, minX); x <= std::min(img.Width - 1, maxX); ++x) {
      // Distances are measured from pixel centres, so coordinate 10.0 is the left edge of pixel
      // 10.
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // Clamping the projection to the segment rounds the ends; a segment of zero length becomes a
      // dot.
      const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
      const double d = std::hypot(px - t * dx, py - t * dy);
      // With width 1, coverage is 1 on the axis, 0.5 at half a pixel and 0 at one pixel away.
      const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
      if (cover > 0) Blend(img, x, y, c, cover);
    }
}

void FillEllipse(RgbImage& img, double cx, double cy, double rx, double ry, Rgb c) {
  for (int y = std::max(0, int(cy - ry - 1)); y <= std::min(img.Height - 1, int(cy + ry + 1)); ++y)
    for (int x = std::max(0, int(cx - rx - 1)); x <= std::min(img.Width - 1, int(cx + rx + 1)); ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      // Scaling by the smaller radius turns the relative distance into pixels: exact for a circle,
      // approximate for other ellipses. Both radii must be nonzero.
      const double d = (std::sqrt(u * u + v * v) - 1) * std::min(rx, ry);
      const double cover = std::clamp(0.5 - d, 0.0, 1.0);
      if (cover > 0) Blend(img, x, y, c, cover);
    }
}

void FillCircle(RgbImage& img, double cx, double cy, double r, Rgb c) { FillEllipse(img, cx, cy, r, r, c); }

void Ring(RgbImage& img, double cx, double cy, double r, double width, Rgb c) {
  const double outer = r + width / 2 + 1;
  for (int y = std::max(0, int(cy - outer)); y <= std::min(img.Height - 1, int(cy + outer)); ++y)
    for (int x = std::max(0, int(cx - outer)); x <= std::min(img.Width - 1, int(cx + outer)); ++x) {
      // Distance from the circle line itself, so the band spreads evenly inwards and outwards from
      // r.
      const double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r);
      const double cover = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
      if (cover > 0) Blend(img, x, y, c, cover);
    }
}

void FillPolygon(RgbImage& img, const std::vector<std::pair<double, double>>& points, Rgb c) {
  if (points.size() < 3) return;
  double minY = points[0].second, maxY = minY;
  for (const auto& p : points) {
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  for (int y = std::max(0, int(std::floor(minY))); y <= std::min(img.Height - 1, int(std::ceil(maxY))); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& a = points[i];
      const auto& b = points[(i + 1) % points.size()];
      // The half-open test counts a vertex shared by two edges that run on in the same direction
      // once, and skips horizontal edges, which would divide by zero below. The crossings
      // therefore come in pairs.
      if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
        xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
    }
    std::sort(xs.begin(), xs.end());
    // Fills between alternate crossings, so self-overlapping parts become holes. The right end is
    // exclusive, which keeps polygons with a common edge from overlapping.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = std::max(0, int(std::lround(xs[i]))); x < std::min(img.Width, int(std::lround(xs[i + 1])));
           ++x)
        img.At(x, y) = c;
  }
}

void Shade(RgbImage& img, const std::function<Rgb(int x, int y)>& f) {
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) img.At(x, y) = f(x, y);
}

void Paste(RgbImage& dst, const RgbImage& src, int x, int y) {
  for (int j = 0; j < src.Height; ++j)
    for (int i = 0; i < src.Width; ++i) Put(dst, x + i, y + j, src.At(i, j));
}

// Every source pixel becomes a factor by factor block; with factor 3, columns 0 to 2 read source
// column 0.
RgbImage Enlarge(const RgbImage& src, int factor) {
  RgbImage out(src.Width * factor, src.Height * factor);
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x) out.At(x, y) = src.At(x / factor, y / factor);
  return out;
}
