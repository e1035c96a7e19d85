// PCX files made in tests: 8 bits per pixel in one plane, run-length coded,
// the marker 0Ch and a 256-colour palette at the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using PcxPalette = std::array<uint8_t, 768>;  // triple k at bytes 3k, 3k + 1, 3k + 2

struct PcxImage {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> pixels;  // row by row, width * height bytes
  PcxPalette palette{};
};

// A width x height image of one colour.
PcxImage SolidPcxImage(uint16_t width, uint16_t height, uint8_t colour);
// A palette whose triples all differ from their neighbours: k -> (k, 255 - k, 7k mod 256).
PcxPalette DistinctPalette();

// The whole file: each row coded on its own (runs of up to 63, bytes above
// C0h always as a run), one padding byte 0 behind every row of odd width.
std::string EncodePcx(const PcxImage& image);

// A file with the given header extents and image data exactly as given, for
// streams that the encoder would not write.
std::string PcxWithData(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax, const std::string& data,
                        const PcxPalette& palette = {});

// The bytes as a string, for hand-written data streams.
std::string PcxBytes(std::initializer_list<int> values);
