// An 8-bit palette PNG as the headless shots write it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;                  // palette indices, row by row
  std::vector<std::array<uint8_t, 3>> Palette;  // red, green, blue
  uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// False with a reason when the file is missing or no 8-bit palette PNG.
bool ReadPng(const std::string& path, PngImage& image, std::string& error);
