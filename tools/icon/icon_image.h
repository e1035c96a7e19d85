// A square cut of a picture, resampled to an icon size.
#pragma once

#include <cstdint>
#include <vector>

#include "pcx_reader.h"

struct IconCut {
  int x = 0, y = 0, side = 0;  // the square of the picture the icon shows
};

// False when the square does not lie inside the picture.
bool CutFits(const DecodedPcx& picture, const IconCut& cut);

// size x size pixels of red, green, blue: each the average of a 4 x 4 grid of
// samples over its share of the square, so that both shrinking and growing
// stay smooth.
std::vector<uint8_t> ResampleIcon(const DecodedPcx& picture, const IconCut& cut, int size);
