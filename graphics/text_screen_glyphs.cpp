/*
 * Copies Font8x16 whole, then replaces glyph FBh with that of 96h.
 */
#include <cstring>

#include "graphics/font.h"

void TextScreenGlyphs(uint8_t glyphs[256][16]) {
  std::memcpy(glyphs, Font8x16, sizeof Font8x16);
  std::memcpy(glyphs[0xFB], Font8x16[0x96], sizeof Font8x16[0x96]);
}
