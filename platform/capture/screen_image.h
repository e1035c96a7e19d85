// The emulated display as one indexed picture: what a shot saves and what the
// window shows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace screen {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;                  // width x height palette indices, rows top first
  std::vector<std::array<uint8_t, 3>> palette;  // 8-bit red, green, blue
};

// A 6-bit DAC component as an 8-bit one, rounded.
constexpr uint8_t DacTo8Bit(uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); }

// The 16 colours of the text screen's attributes.
const std::array<std::array<uint8_t, 3>, 16>& TextColours();

// 640x480 or 320x200 with the DAC as palette; in text mode the 80x25 cells
// drawn in the text-mode font, 640x400, with the 16 text colours.
IndexedImage CaptureScreen();

// The same with the program's own pointer taken out, for the window's
// screenshots.
IndexedImage CaptureScreenWithoutPointer();

}  // namespace screen
