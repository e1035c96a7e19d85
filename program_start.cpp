/*
 * Fills a local table of 256 glyphs, 16 bytes each, for the platform.
 */
#include "program_start.h"

#include <cstdint>

#include "graphics/font.h"
#include "platform/pc/text_font.h"

void HandOverTextFont() {
  uint8_t glyphs[256][16];
  TextScreenGlyphs(glyphs);
  platform::SetTextModeFont(glyphs);
}
