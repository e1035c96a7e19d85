// Fitting true-colour pictures into a range of palette entries.
#pragma once

#include <utility>
#include <vector>

#include "image.h"

struct PaletteRange {
  int First = 1;  // first entry the pictures may use
  int Count = 146;
  // Entries outside the range that the pictures may use as well, with their fixed colours
  // (for example entry 0, the text background of the screen picture).
  std::vector<std::pair<int, Rgb>> Fixed;
};

// Chooses colours for the range from all the pictures together (so they can share one palette)
// and maps every picture onto them. Entries outside the range, other than the fixed ones, stay black.
// With few enough distinct colours the mapping is exact.
struct QuantizeResult {
  Palette Colours{};
  std::vector<IndexedImage> Images;
};
QuantizeResult Quantize(const std::vector<const RgbImage*>& images, const PaletteRange& range, bool dither);

// Maps a picture onto a palette already chosen, using only the entries allowed.
IndexedImage MapToPalette(const RgbImage& image, const Palette& palette, const std::vector<int>& allowed,
                          bool dither);
