// Indexed pictures as 8-bit palette PNG files whose image data is stored
// without compression: the browser build's shots, which have no zlib.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/capture/screen_image.h"

namespace web_files {

std::vector<uint8_t> EncodeStoredPng(const screen::IndexedImage& image);

}  // namespace web_files
