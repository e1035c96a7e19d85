#include "graphics/painted_glyphs.h"

#include <array>
#include <bit>
#include <cstddef>

#include "graphics/font.h"

PaintedGlyphTable PaintedGlyphs;

namespace {

constexpr int CellWidth = GlyphColumns;

// For each glyph row byte, the 8 pixels as bytes in screen order: FFh where
// the bit is set. A row is then both colours blended in one 64-bit step.
constexpr std::array<uint64_t, 256> RowMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (size_t bits = 0; bits < masks.size(); ++bits) {
    for (int k = 0; k < CellWidth; ++k) {
      if ((bits & (0x80u >> k)) == 0) continue;
      // The pixel k places to the right lies k bytes further in memory.
      int shift = std::endian::native == std::endian::little ? 8 * k : 8 * (CellWidth - 1 - k);
      masks[bits] |= uint64_t{0xFF} << shift;
    }
  }
  return masks;
}();

uint64_t Spread(uint8_t colour) { return colour * 0x0101010101010101ull; }

}  // namespace

void PaintGlyph(unsigned slot, uint8_t ch, uint8_t fg, uint8_t bg) {
  const uint8_t* glyph = Font8x16[ch];
  const uint64_t fgPixels = Spread(fg);
  const uint64_t bgPixels = Spread(bg);
  uint64_t* rows = PaintedGlyphs.Rows[slot];
  for (int r = 0; r < GlyphRows; ++r) rows[r] = bgPixels ^ ((fgPixels ^ bgPixels) & RowMasks[glyph[r]]);
  PaintedGlyphs.Keys[slot] = 0x10000u | unsigned{fg} << 8 | bg;
}
