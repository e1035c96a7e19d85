// Opaque 8x16 text cells on the banked 640x480 screen.
#include "graphics/text_drawing.h"

#include <algorithm>
#include <cstring>

#include "graphics/cell_stores.h"
#include "graphics/framebuffer.h"
#include "graphics/painted_glyphs.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t WindowBytes = 65536;
constexpr int CellWidth = GlyphColumns;
constexpr int CellHeight = GlyphRows;
// From a cell's top-left pixel to its bottom-right one.
constexpr uint32_t CellSpan = (CellHeight - 1) * ScreenWidth + (CellWidth - 1);

uint8_t BankOf(uint32_t offset) { return static_cast<uint8_t>(offset / WindowBytes); }

void PositionWriteWindow(uint8_t bank) {
  if (bank != Framebuffer.CurrentBank) SetWriteBank(bank);
}

// Coordinates are 16-bit like PutPixel's, so a cell at x = 0 or y = 0 wraps
// to 65535. The straight paths assume the cell's offsets grow by one per
// column and by 640 per row, which only holds without that wrap.
bool ColumnsWrap(uint16_t left) { return left > 0xFFFF - (CellWidth - 1); }
bool RowsWrap(uint16_t top) { return top > 0xFFFF - (CellHeight - 1); }

// One row of 8 pixels that straddles a bank boundary, pixel by pixel.
void PutRowPixels(uint16_t left, uint16_t row, uint64_t pixels) {
  uint8_t bytes[CellWidth];
  std::memcpy(bytes, &pixels, CellWidth);
  for (int k = 0; k < CellWidth; ++k) PutPixel(static_cast<uint16_t>(left + k), row, bytes[k]);
}

// A cell that does not lie in one bank, row by row from the bottom up: a
// row inside one bank goes straight into the window, a row across the
// boundary pixel by pixel. The window is asked for again only after it moved.
void PaintCellByRows(uint16_t left, uint16_t top, const uint64_t* rows) {
  uint8_t* window = nullptr;
  int windowBank = -1;
  // Without a wrap each row's pixels follow each other and the rows lie 640
  // bytes apart; with one, each row and pixel is placed by its coordinates.
  const bool straight = !ColumnsWrap(left) && !RowsWrap(top);
  uint32_t first = PixelOffset(left, static_cast<uint16_t>(top + CellHeight - 1));
  for (int r = CellHeight - 1; r >= 0; --r, first -= ScreenWidth) {
    const uint16_t row = static_cast<uint16_t>(top + r);
    if (!straight) first = PixelOffset(left, row);
    if (!straight && ColumnsWrap(left)) {
      PutRowPixels(left, row, rows[r]);
      windowBank = -1;
      continue;
    }
    const uint8_t bank = BankOf(first);
    if (bank != BankOf(first + CellWidth - 1)) {
      PutRowPixels(left, row, rows[r]);
      windowBank = -1;
      continue;
    }
    if (bank != windowBank) {
      PositionWriteWindow(bank);
      window = WriteWindowAddress();
      windowBank = bank;
    }
    std::memcpy(window + first % WindowBytes, &rows[r], CellWidth);
  }
}

// The cells from the one at left (top-left pixel at firstOffset, not whole
// in one bank, neither coordinate wrapping) on, at most count, whose rows lie
// in two banks split before the same row with no row across the edge: their
// number, 0 when the first one has a row across it, and that row.
struct TwoBankCells {
  size_t count;
  int firstUpperRow;
};
TwoBankCells CellsSplitAlike(uint16_t left, uint32_t firstOffset, size_t count) {
  const uint32_t toEdge = (uint32_t{BankOf(firstOffset)} + 1) * WindowBytes - firstOffset;
  // Row r lies at firstOffset + 640 r; the rows from firstUpperRow down lie past the edge.
  const uint32_t firstUpperRow = (toEdge + ScreenWidth - 1) / ScreenWidth;
  // The bytes of the last row before the edge that lie before it: all 8 of
  // them in this cell, 8 fewer in each cell to the right.
  const uint32_t beforeEdge = toEdge - (firstUpperRow - 1) * ScreenWidth;
  if (beforeEdge < CellWidth) return {0, 0};
  const size_t byEdge = (beforeEdge - CellWidth) / CellWidth + 1;
  const size_t byColumns = (0xFFFFu - (CellWidth - 1) - left) / CellWidth + 1;
  return {std::min({count, byEdge, byColumns}), static_cast<int>(firstUpperRow)};
}

// cells.count cells 8 pixels apart from the one whose top-left pixel is at
// firstOffset, split as CellsSplitAlike found, cell i being chars[i] in
// fgs[i * fgStep] on bg. Each is drawn as the row-by-row way draws it, with
// the same two window positionings: its rows past the edge from the bottom up
// through the window on the upper bank, then the rest through the lower
// one's. Returns the window left positioned.
uint8_t* PaintCellsInTwoBanks(uint32_t firstOffset, TwoBankCells cells, const uint8_t* chars,
                              const uint8_t* fgs, size_t fgStep, uint8_t bg) {
  const uint8_t lowerBank = BankOf(firstOffset);
  const auto upperBank = static_cast<uint8_t>(lowerBank + 1);
  const int upperRows = CellHeight - cells.firstUpperRow;
  const uint32_t upperTop = firstOffset + static_cast<uint32_t>(cells.firstUpperRow) * ScreenWidth -
                            uint32_t{upperBank} * WindowBytes;
  const uint32_t lowerTop = firstOffset % WindowBytes;
  uint8_t* window = nullptr;
  for (size_t i = 0; i < cells.count; ++i) {
    const uint64_t* rows = PaintedRows(chars[i], fgs[i * fgStep], bg);
    PositionWriteWindow(upperBank);
    StoreRowsUp(WriteWindowAddress() + upperTop + CellWidth * i, rows + cells.firstUpperRow, upperRows);
    PositionWriteWindow(lowerBank);
    window = WriteWindowAddress();
    StoreRowsUp(window + lowerTop + CellWidth * i, rows, cells.firstUpperRow);
  }
  return window;
}

bool WholeCellInOneBank(uint16_t left, uint16_t top, uint32_t firstOffset) {
  if (ColumnsWrap(left) || RowsWrap(top)) return false;
  return BankOf(firstOffset) == BankOf(firstOffset + CellSpan);
}

// The cell of ch, with its top-left pixel at (x - 1, y - 1), while interrupts
// are masked.
void PaintCell(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, uint8_t ch) {
  const uint64_t* rows = PaintedRows(ch, fg, bg);
  const uint16_t left = static_cast<uint16_t>(x - 1);
  const uint16_t top = static_cast<uint16_t>(y - 1);
  const uint32_t firstOffset = PixelOffset(left, top);
  if (!WholeCellInOneBank(left, top, firstOffset)) {
    PaintCellByRows(left, top, rows);
    return;
  }
  const uint32_t bottomOffset = firstOffset + (CellHeight - 1) * ScreenWidth;
  PositionWriteWindow(BankOf(bottomOffset));
  StoreCell(WriteWindowAddress() + bottomOffset % WindowBytes, rows);
}

// How many cells from the one at left (whole in one bank, top-left pixel at
// firstOffset) on, at most count, lie wholly in that bank without a wrap.
size_t CellsInSameBank(uint16_t left, uint32_t firstOffset, size_t count) {
  const uint32_t bankEnd = (uint32_t{BankOf(firstOffset)} + 1) * WindowBytes;
  const size_t byBank = (bankEnd - 1 - (firstOffset + CellSpan)) / CellWidth + 1;
  const size_t byColumns = (0xFFFFu - (CellWidth - 1) - left) / CellWidth + 1;
  return std::min({count, byBank, byColumns});
}

// count cells 8 pixels apart from (x, y), cell i in colour fgs[i * fgStep].
// The window changes exactly where cell-by-cell drawing changes it; its
// address is asked for once per bank instead of once per cell, and the cells
// that follow each other in one bank are stored with no further checks.
void PaintRun(uint16_t x, uint16_t y, const uint8_t* chars, const uint8_t* fgs, size_t fgStep, uint8_t bg,
              size_t count) {
  const uint16_t top = static_cast<uint16_t>(y - 1);
  uint8_t* window = nullptr;  // the write window while CurrentBank stays as it was when asked
  size_t i = 0;
  while (i < count) {
    const uint16_t left = static_cast<uint16_t>(x - 1 + CellWidth * i);
    const uint32_t firstOffset = PixelOffset(left, top);
    if (!WholeCellInOneBank(left, top, firstOffset)) {
      const TwoBankCells split = ColumnsWrap(left) || RowsWrap(top)
                                     ? TwoBankCells{0, 0}
                                     : CellsSplitAlike(left, firstOffset, count - i);
      if (split.count == 0) {
        PaintCellByRows(left, top, PaintedRows(chars[i], fgs[i * fgStep], bg));
        window = nullptr;
        ++i;
        continue;
      }
      window = PaintCellsInTwoBanks(firstOffset, split, chars + i, fgs + i * fgStep, fgStep, bg);
      i += split.count;
      continue;
    }
    const uint8_t bank = BankOf(firstOffset);
    if (bank != Framebuffer.CurrentBank) {
      SetWriteBank(bank);
      window = nullptr;
    }
    if (window == nullptr) window = WriteWindowAddress();
    const size_t end = i + CellsInSameBank(left, firstOffset, count - i);
    uint8_t* bottom = window + (firstOffset + (CellHeight - 1) * ScreenWidth) % WindowBytes;
    StoreCellsInBank(bottom, chars + i, fgs + i * fgStep, fgStep, bg, end - i);
    i = end;
  }
}

}  // namespace

void DrawChar(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, uint8_t ch) {
  // Nothing else may move the window between the glyph's first and last pixel.
  platform::DisableInterrupts();
  PaintCell(x, y, fg, bg, ch);
  platform::EnableInterrupts();
  platform::TextCellsDrawn(x, y, &ch, &fg, 0, bg, 1);
}

void DrawText(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, std::string_view s) {
  if (s.empty()) return;
  // Masked once for the whole string rather than around every glyph.
  platform::DisableInterrupts();
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  PaintRun(x, y, bytes, &fg, 0, bg, s.size());
  platform::EnableInterrupts();
  platform::TextCellsDrawn(x, y, bytes, &fg, 0, bg, s.size());
}

void DrawCells(uint16_t x, uint16_t y, uint8_t bg, const uint8_t* chars, const uint8_t* fgs, size_t count) {
  if (count == 0) return;
  platform::DisableInterrupts();
  PaintRun(x, y, chars, fgs, 1, bg, count);
  platform::EnableInterrupts();
  platform::TextCellsDrawn(x, y, chars, fgs, 1, bg, count);
}
