// Writing true-colour pictures of the tools (contact sheets, the font
// specimen) as 8-bit RGB PNG files.
#pragma once

#include <cstdint>
#include <string>

// width x height pixels of three bytes each (red, green, blue), rows from the
// top. False, with a message in error, when the file cannot be written.
bool WriteRgbPng(const std::string& path, int width, int height, const uint8_t* rgb, std::string& error);
