#include "platform/pc/text_font.h"

#include <cstring>

namespace platform {
namespace {

// Until the real font arrives every visible character is an open box, so that
// text still shows where it is; blanks stay blank.
struct FontStore {
  uint8_t glyphs[256][16];
  FontStore() {
    for (int c = 0; c < 256; ++c) {
      std::memset(glyphs[c], 0, 16);
      if (c == 0x00 || c == 0x20 || c == 0xFF) continue;
      glyphs[c][3] = glyphs[c][12] = 0x7C;
      for (int row = 4; row < 12; ++row) glyphs[c][row] = 0x44;
    }
  }
};

FontStore& Store() {
  static FontStore store;
  return store;
}

}  // namespace

void SetTextModeFont(const uint8_t glyphs[256][16]) {
  std::memcpy(Store().glyphs, glyphs, sizeof Store().glyphs);
}

const uint8_t (&TextModeFont())[256][16] { return Store().glyphs; }

}  // namespace platform
