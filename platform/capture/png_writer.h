// Indexed pictures saved as 8-bit palette PNG files.
#pragma once

#include <string>

#include "platform/capture/screen_image.h"

namespace screen {

// Writes the picture to path (through a temporary file beside it, so that a
// reader never sees half a file). False with a reason in error on failure.
bool WritePng(const std::string& path, const IndexedImage& image, std::string& error);

}  // namespace screen
