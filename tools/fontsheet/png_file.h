// Writing the sheet as an 8-bit RGB PNG.
#pragma once

#include <string>

#include "sheet_image.h"

// False (with a message in error) when the file cannot be written.
bool WritePng(const SheetImage& sheet, const std::string& path, std::string& error);
