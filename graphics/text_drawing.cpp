// Opaque 8x16 text cells on the banked 640x480 screen.
#include "graphics/text_drawing.h"

#include <array>
#include <bit>
#include <cstring>

#include "graphics/font.h"
#include "graphics/framebuffer.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t WindowBytes = 65536;
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;
// From the end of one painted row to the start of the row above it.
constexpr uint32_t RowStepBack = ScreenWidth + CellWidth;

uint32_t PixelOffset(uint16_t x, uint16_t y) { return static_cast<uint32_t>(y) * ScreenWidth + x; }

uint8_t BankOf(uint32_t offset) { return static_cast<uint8_t>(offset / WindowBytes); }

void PositionWriteWindow(uint8_t bank) {
  if (bank != Framebuffer.CurrentBank) SetWriteBank(bank);
}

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

// The 8 pixels of one glyph row, in screen order, as one word.
uint64_t ExpandRow(uint8_t bits, uint64_t fg, uint64_t bg) { return bg ^ ((fg ^ bg) & RowMasks[bits]); }

// Coordinates are 16-bit like PutPixel's, so a cell at x = 0 or y = 0 wraps
// to 65535. The straight paths assume the cell's offsets grow by one per
// column and by 640 per row, which only holds without that wrap.
bool ColumnsWrap(uint16_t left) { return left > 0xFFFF - (CellWidth - 1); }
bool RowsWrap(uint16_t top) { return top > 0xFFFF - (CellHeight - 1); }

void PaintWholeCellInWindow(uint16_t left, uint16_t top, const uint8_t* glyph, uint8_t fg, uint8_t bg) {
  uint32_t bottomOffset = PixelOffset(left, static_cast<uint16_t>(top + CellHeight - 1));
  PositionWriteWindow(BankOf(bottomOffset));
  // From the bottom row up; each row 640 bytes above the one before.
  uint8_t* row = WriteWindowAddress() + bottomOffset % WindowBytes;
  const uint64_t fgPixels = Spread(fg);
  const uint64_t bgPixels = Spread(bg);
  for (int r = CellHeight - 1; r >= 0; --r) {
    uint64_t pixels = ExpandRow(glyph[r], fgPixels, bgPixels);
    std::memcpy(row, &pixels, CellWidth);
    row -= RowStepBack - CellWidth;
  }
}

// One row of 8 pixels that straddles a bank boundary, pixel by pixel.
void PutRowPixels(uint16_t left, uint16_t row, uint64_t pixels) {
  uint8_t bytes[CellWidth];
  std::memcpy(bytes, &pixels, CellWidth);
  for (int k = 0; k < CellWidth; ++k) PutPixel(static_cast<uint16_t>(left + k), row, bytes[k]);
}

// A cell that does not lie in one bank, row by row from the bottom up: a
// row inside one bank goes straight into the window, a row across the
// boundary pixel by pixel. The window is asked for again only after it moved.
void PaintCellByRows(uint16_t left, uint16_t top, const uint8_t* glyph, uint8_t fg, uint8_t bg) {
  const uint64_t fgPixels = Spread(fg);
  const uint64_t bgPixels = Spread(bg);
  uint8_t* window = nullptr;
  int windowBank = -1;
  // Without a wrap each row's pixels follow each other and the rows lie 640
  // bytes apart; with one, each row and pixel is placed by its coordinates.
  const bool straight = !ColumnsWrap(left) && !RowsWrap(top);
  uint32_t first = PixelOffset(left, static_cast<uint16_t>(top + CellHeight - 1));
  for (int r = CellHeight - 1; r >= 0; --r, first -= ScreenWidth) {
    const uint16_t row = static_cast<uint16_t>(top + r);
    const uint64_t pixels = ExpandRow(glyph[r], fgPixels, bgPixels);
    if (!straight) first = PixelOffset(left, row);
    if (!straight && ColumnsWrap(left)) {
      PutRowPixels(left, row, pixels);
      windowBank = -1;
      continue;
    }
    const uint8_t bank = BankOf(first);
    if (bank != BankOf(first + CellWidth - 1)) {
      PutRowPixels(left, row, pixels);
      windowBank = -1;
      continue;
    }
    if (bank != windowBank) {
      PositionWriteWindow(bank);
      window = WriteWindowAddress();
      windowBank = bank;
    }
    std::memcpy(window + first % WindowBytes, &pixels, CellWidth);
  }
}

bool WholeCellInOneBank(uint16_t left, uint16_t top, uint32_t firstOffset) {
  if (ColumnsWrap(left) || RowsWrap(top)) return false;
  uint32_t lastOffset = firstOffset + (CellHeight - 1) * ScreenWidth + (CellWidth - 1);
  return BankOf(firstOffset) == BankOf(lastOffset);
}

// The cell of ch, with its top-left pixel at (x - 1, y - 1), while interrupts
// are masked.
void PaintCell(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, uint8_t ch) {
  const uint8_t* glyph = Font8x16[ch];
  uint16_t left = static_cast<uint16_t>(x - 1);
  uint16_t top = static_cast<uint16_t>(y - 1);
  if (WholeCellInOneBank(left, top, PixelOffset(left, top))) {
    PaintWholeCellInWindow(left, top, glyph, fg, bg);
  } else {
    PaintCellByRows(left, top, glyph, fg, bg);
  }
}

// The 16 rows of one glyph from the bottom up, the bottom row at row.
void StoreGlyph(uint8_t* row, const uint8_t* glyph, uint64_t fgPixels, uint64_t bgPixels) {
  for (int r = CellHeight - 1; r >= 0; --r) {
    uint64_t pixels = ExpandRow(glyph[r], fgPixels, bgPixels);
    std::memcpy(row, &pixels, CellWidth);
    row -= ScreenWidth;
  }
}

// count cells 8 pixels apart from (x, y), cell i in colour fgs[i * fgStep].
// The window changes exactly where cell-by-cell drawing changes it; its
// address is asked for once per bank instead of once per cell.
void PaintRun(uint16_t x, uint16_t y, const uint8_t* chars, const uint8_t* fgs, size_t fgStep, uint8_t bg,
              size_t count) {
  const uint16_t top = static_cast<uint16_t>(y - 1);
  const uint64_t bgPixels = Spread(bg);
  uint8_t* window = nullptr;  // the write window while CurrentBank stays as it was when asked
  for (size_t i = 0; i < count; ++i) {
    const uint8_t fg = fgs[i * fgStep];
    const uint16_t left = static_cast<uint16_t>(x - 1 + CellWidth * i);
    const uint8_t* glyph = Font8x16[chars[i]];
    const uint32_t firstOffset = PixelOffset(left, top);
    if (!WholeCellInOneBank(left, top, firstOffset)) {
      PaintCellByRows(left, top, glyph, fg, bg);
      window = nullptr;
      continue;
    }
    const uint8_t bank = BankOf(firstOffset);
    if (bank != Framebuffer.CurrentBank) {
      SetWriteBank(bank);
      window = nullptr;
    }
    if (window == nullptr) window = WriteWindowAddress();
    const uint32_t bottomOffset = firstOffset + (CellHeight - 1) * ScreenWidth;
    StoreGlyph(window + bottomOffset % WindowBytes, glyph, Spread(fg), bgPixels);
  }
}

}  // namespace

void DrawChar(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, uint8_t ch) {
  // Nothing else may move the window between the glyph's first and last pixel.
  platform::DisableInterrupts();
  PaintCell(x, y, fg, bg, ch);
  platform::EnableInterrupts();
}

void DrawText(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, std::string_view s) {
  if (s.empty()) return;
  // Masked once for the whole string rather than around every glyph.
  platform::DisableInterrupts();
  PaintRun(x, y, reinterpret_cast<const uint8_t*>(s.data()), &fg, 0, bg, s.size());
  platform::EnableInterrupts();
}

void DrawCells(uint16_t x, uint16_t y, uint8_t bg, const uint8_t* chars, const uint8_t* fgs, size_t count) {
  if (count == 0) return;
  platform::DisableInterrupts();
  PaintRun(x, y, chars, fgs, 1, bg, count);
  platform::EnableInterrupts();
}
