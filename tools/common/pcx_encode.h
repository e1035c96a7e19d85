// Writing 8-bit, one-plane, run-length coded PCX files with a 256-colour
// palette, as the sample issue's pictures and the tests' pictures are made.
#pragma once

#include <cstdint>
#include <string>

// The 128-byte header of a picture whose extents are xmin..xmax by ymin..ymax.
std::string PcxHeader(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax);

// The whole file for width x height palette indices, row by row, and 768
// palette bytes (red, green, blue for entries 0 to 255). Runs stay within a
// row (at most 63); a single byte of C0h or above is written as a run, since a
// reader takes any byte above C0h for a count; an odd-width row is followed by
// its padding byte on its own, so that a reader skipping one byte after each
// row finds exactly that byte.
std::string EncodePcx(uint16_t width, uint16_t height, const uint8_t* pixels, const uint8_t* palette);
