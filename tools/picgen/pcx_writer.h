// Writing 8-bit, one-plane, run-length coded PCX files with a 256-colour palette.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

std::vector<uint8_t> EncodePcx(const IndexedImage& image, const Palette& palette);
