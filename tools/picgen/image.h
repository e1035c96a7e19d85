// Pictures as the generator paints them (true colour) and as it stores them (palette indices).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
  bool operator==(const Rgb&) const = default;
};

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<Rgb> Pixels;  // row by row, top row first

  RgbImage() = default;
  RgbImage(int w, int h, Rgb fill = {}) : Width(w), Height(h), Pixels(size_t(w) * size_t(h), fill) {}
  Rgb& At(int x, int y) { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
  const Rgb& At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
};

using Palette = std::array<Rgb, 256>;

struct IndexedImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // row by row, top row first

  IndexedImage() = default;
  IndexedImage(int w, int h, uint8_t fill = 0) : Width(w), Height(h), Pixels(size_t(w) * size_t(h), fill) {}
  uint8_t& At(int x, int y) { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
  uint8_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};
