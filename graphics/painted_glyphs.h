// Glyph cells painted in given colours, kept for reuse: a page draws the
// same few glyphs in the same few colours again and again.
#pragma once

#include <cstdint>

// A glyph cell: 8 pixels wide, 16 rows high.
constexpr int GlyphColumns = 8;
constexpr int GlyphRows = 16;

// Slot ch + 256 (fg mod 8): the eight colours from 147 on that text is drawn
// in each have slots of their own.
constexpr int PaintedGlyphSlots = 2048;

struct PaintedGlyphTable {
  // 1_0000h | fg << 8 | bg of the rows a slot holds; 0 while empty. Kept
  // apart from the rows so that the keys looked at for every cell stay close.
  uint32_t Keys[PaintedGlyphSlots];
  // Row r of a slot's cell: its 8 pixels in screen order, one byte each.
  uint64_t Rows[PaintedGlyphSlots][GlyphRows];
};
extern PaintedGlyphTable PaintedGlyphs;

void PaintGlyph(unsigned slot, uint8_t ch, uint8_t fg, uint8_t bg);

inline unsigned PaintedSlot(uint8_t ch, uint8_t fg) { return ch | (fg & 7u) << 8; }

// The rows of the cell of ch: fg where the glyph has a set bit, bg elsewhere.
// They stay until a cell of the same slot in other colours is asked for.
inline const uint64_t* PaintedRows(uint8_t ch, uint8_t fg, uint8_t bg) {
  const unsigned slot = PaintedSlot(ch, fg);
  if (PaintedGlyphs.Keys[slot] != (0x10000u | unsigned{fg} << 8 | bg)) PaintGlyph(slot, ch, fg, bg);
  return PaintedGlyphs.Rows[slot];
}
