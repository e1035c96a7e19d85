// Painting helpers for the generator's true-colour pictures. Nothing here clips by accident:
// every primitive skips the pixels outside the picture.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "image.h"

// Deterministic pseudo-random numbers: every picture seeds its own generator.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next();
  double Unit();     // [0, 1)
  int Below(int n);  // [0, n)
  double Range(double a, double b);

 private:
  uint64_t state_;
};

// Noise in [0, 1), the same for the same arguments.
double Hash01(int x, int y, int seed);
double ValueNoise(double x, double y, int seed);  // smooth
double Fbm(double x, double y, int seed, int octaves);

Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb c, double f);
Rgb Hsv(double h, double s, double v);  // h in turns
Rgb Hex(uint32_t rgb);

// A colour ramp through stops placed at increasing positions in [0, 1].
struct Ramp {
  std::vector<std::pair<double, Rgb>> Stops;
  Rgb At(double t) const;
};

void Put(RgbImage& img, int x, int y, Rgb c);
void Blend(RgbImage& img, int x, int y, Rgb c, double alpha);
void FillRect(RgbImage& img, int x, int y, int w, int h, Rgb c);
void FrameRect(RgbImage& img, int x, int y, int w, int h, Rgb c);
void VerticalGradient(RgbImage& img, int x, int y, int w, int h, const Ramp& ramp);
// A box with light upper-left and dark lower-right edges (raised) or the other way (sunken).
void Bevel(RgbImage& img, int x, int y, int w, int h, Rgb light, Rgb dark, int thickness);
void Line(RgbImage& img, int x0, int y0, int x1, int y1, Rgb c);
void SmoothLine(RgbImage& img, double x0, double y0, double x1, double y1, Rgb c, double width = 1.0);
void FillCircle(RgbImage& img, double cx, double cy, double r, Rgb c);
void Ring(RgbImage& img, double cx, double cy, double r, double width, Rgb c);
void FillEllipse(RgbImage& img, double cx, double cy, double rx, double ry, Rgb c);
void FillPolygon(RgbImage& img, const std::vector<std::pair<double, double>>& points, Rgb c);
// Paints every pixel from a function of its position.
void Shade(RgbImage& img, const std::function<Rgb(int x, int y)>& f);
void Paste(RgbImage& dst, const RgbImage& src, int x, int y);
// Nearest-neighbour enlargement, for pixel art shown big.
RgbImage Enlarge(const RgbImage& src, int factor);
