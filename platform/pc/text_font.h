// The font of the text screen: 256 glyphs of 8x16 pixels that the presenters
// draw the 80x25 text mode with. The host entry hands over the program's own
// font at start-up; until then a plain placeholder stands in.
#pragma once

#include <cstdint>

namespace platform {

// Copies the glyphs (top row first, bit 7 the leftmost pixel).
void SetTextModeFont(const uint8_t glyphs[256][16]);
const uint8_t (&TextModeFont())[256][16];

}  // namespace platform
