// Reading PCX files the way the reader program does: 8 bits, one plane, the palette at the end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedPcx {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;         // palette indices, row by row
  std::array<uint8_t, 768> Palette{};  // red, green, blue for entries 0 to 255
};

// Empty when the file is too short or its data ends before the last pixel
// (also when its header declares more pixels than its data could hold).
std::optional<DecodedPcx> DecodePcx(const std::vector<uint8_t>& file);
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);
