// Reading any PNG (grey, RGB, indexed, with or without alpha, 8 or 16 bits)
// as 8-bit RGB pixels.
#pragma once

#include <string>

#include "image.h"

// The size from the file's header, without reading its pixels.
bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error);

// The widest and tallest picture read: far beyond any screen picture, and
// small enough that its pixels fit in memory.
constexpr unsigned MaxPngSide = 8192;

// Transparent pixels are laid over black, since a picture has no
// transparency. False with a message in error when the file is no PNG or
// is larger than MaxPngSide on a side.
bool ReadPngAsRgb(const std::string& path, RgbImage& image, std::string& error);
