// Opaque 8x16 text cells on the banked 640x480 screen.
#include "graphics/text_drawing.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Processors that may have 32-byte stores are asked at run time.
#if defined(__GNUC__) && defined(__x86_64__)
#define KALVOR_WIDE_STORES 1
#include <immintrin.h>
#endif

#include "graphics/font.h"
#include "graphics/framebuffer.h"
#include "graphics/painted_glyphs.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t WindowBytes = 65536;
constexpr int CellWidth = 8;
constexpr int CellHeight = GlyphRows;
// From a cell's top-left pixel to its bottom-right one.
constexpr uint32_t CellSpan = (CellHeight - 1) * ScreenWidth + (CellWidth - 1);

uint32_t PixelOffset(uint16_t x, uint16_t y) { return static_cast<uint32_t>(y) * ScreenWidth + x; }

uint8_t BankOf(uint32_t offset) { return static_cast<uint8_t>(offset / WindowBytes); }

void PositionWriteWindow(uint8_t bank) {
  if (bank != Framebuffer.CurrentBank) SetWriteBank(bank);
}

// Coordinates are 16-bit like PutPixel's, so a cell at x = 0 or y = 0 wraps
// to 65535. The straight paths assume the cell's offsets grow by one per
// column and by 640 per row, which only holds without that wrap.
bool ColumnsWrap(uint16_t left) { return left > 0xFFFF - (CellWidth - 1); }
bool RowsWrap(uint16_t top) { return top > 0xFFFF - (CellHeight - 1); }

// The 16 rows of a cell from the bottom up, the bottom row at row.
void StoreCell(uint8_t* row, const uint64_t* rows) {
  for (int r = CellHeight - 1; r >= 0; --r) {
    std::memcpy(row, &rows[r], CellWidth);
    row -= ScreenWidth;
  }
}

// Two cells side by side, the left one's bottom row at row: a row of both in
// one 16-byte store.
void StoreCellPair(uint8_t* row, const uint64_t* leftRows, const uint64_t* rightRows) {
#if defined(__SSE2__)
  for (int r = CellHeight - 1; r >= 0; --r) {
    const __m128i left = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&leftRows[r]));
    const __m128d both = _mm_loadh_pd(_mm_castsi128_pd(left), reinterpret_cast<const double*>(&rightRows[r]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_castpd_si128(both));
    row -= ScreenWidth;
  }
#else
  StoreCell(row, leftRows);
  StoreCell(row + CellWidth, rightRows);
#endif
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

// Whether the cell's rows, straight below each other from firstOffset, lie
// in at most two banks with none of the rows across the edge.
bool RowsSplitCleanly(uint32_t firstOffset) {
  const uint32_t edge = (uint32_t{BankOf(firstOffset)} + 1) * WindowBytes;
  const uint32_t intoRow = (edge - firstOffset) % ScreenWidth;
  return intoRow == 0 || intoRow >= CellWidth;
}

// A cell whose rows lie in two banks with no row across the edge between
// them, where neither coordinate wraps: the rows below the edge go into the
// upper bank's window, then the rest into the lower one's, with the same two
// window positionings as the row-by-row way. Returns the window left positioned.
// count rows of a cell, the first of them at top and each 640 bytes below
// the one before, stored from the bottom one up without a test per row.
void StoreRowsUp(uint8_t* top, const uint64_t* rows, int count) {
  switch (count) {
    case 16:
      std::memcpy(top + 15 * ScreenWidth, &rows[15], CellWidth);
      [[fallthrough]];
    case 15:
      std::memcpy(top + 14 * ScreenWidth, &rows[14], CellWidth);
      [[fallthrough]];
    case 14:
      std::memcpy(top + 13 * ScreenWidth, &rows[13], CellWidth);
      [[fallthrough]];
    case 13:
      std::memcpy(top + 12 * ScreenWidth, &rows[12], CellWidth);
      [[fallthrough]];
    case 12:
      std::memcpy(top + 11 * ScreenWidth, &rows[11], CellWidth);
      [[fallthrough]];
    case 11:
      std::memcpy(top + 10 * ScreenWidth, &rows[10], CellWidth);
      [[fallthrough]];
    case 10:
      std::memcpy(top + 9 * ScreenWidth, &rows[9], CellWidth);
      [[fallthrough]];
    case 9:
      std::memcpy(top + 8 * ScreenWidth, &rows[8], CellWidth);
      [[fallthrough]];
    case 8:
      std::memcpy(top + 7 * ScreenWidth, &rows[7], CellWidth);
      [[fallthrough]];
    case 7:
      std::memcpy(top + 6 * ScreenWidth, &rows[6], CellWidth);
      [[fallthrough]];
    case 6:
      std::memcpy(top + 5 * ScreenWidth, &rows[5], CellWidth);
      [[fallthrough]];
    case 5:
      std::memcpy(top + 4 * ScreenWidth, &rows[4], CellWidth);
      [[fallthrough]];
    case 4:
      std::memcpy(top + 3 * ScreenWidth, &rows[3], CellWidth);
      [[fallthrough]];
    case 3:
      std::memcpy(top + 2 * ScreenWidth, &rows[2], CellWidth);
      [[fallthrough]];
    case 2:
      std::memcpy(top + 1 * ScreenWidth, &rows[1], CellWidth);
      [[fallthrough]];
    case 1:
      std::memcpy(top + 0 * ScreenWidth, &rows[0], CellWidth);
      [[fallthrough]];
    default:
      break;
  }
}

uint8_t* PaintCellInTwoBanks(uint32_t firstOffset, const uint64_t* rows) {
  const uint8_t lowerBank = BankOf(firstOffset);
  const uint32_t edge = (uint32_t{lowerBank} + 1) * WindowBytes;
  // Row r lies at firstOffset + 640 r; the rows from this one down lie past the edge.
  const int firstUpperRow = static_cast<int>((edge - firstOffset + ScreenWidth - 1) / ScreenWidth);
  PositionWriteWindow(static_cast<uint8_t>(lowerBank + 1));
  StoreRowsUp(
      WriteWindowAddress() + (firstOffset + static_cast<uint32_t>(firstUpperRow) * ScreenWidth - edge),
      rows + firstUpperRow, CellHeight - firstUpperRow);
  PositionWriteWindow(lowerBank);
  uint8_t* window = WriteWindowAddress();
  StoreRowsUp(window + firstOffset % WindowBytes, rows, firstUpperRow);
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

// count cells side by side in one window, the first one's bottom row at
// bottom, cell k being chars[k] in fgs[k * fgStep] on bg.
void StoreCellsByTwos(uint8_t* bottom, const uint8_t* chars, const uint8_t* fgs, size_t fgStep, uint8_t bg,
                      size_t count) {
  size_t i = 0;
  for (; i + 1 < count; i += 2, bottom += 2 * CellWidth) {
    const uint8_t leftFg = fgs[i * fgStep];
    const uint8_t rightFg = fgs[(i + 1) * fgStep];
    // Two cells that need one slot in different colours go one at a time.
    if (leftFg != rightFg && PaintedSlot(chars[i], leftFg) == PaintedSlot(chars[i + 1], rightFg)) {
      StoreCell(bottom, PaintedRows(chars[i], leftFg, bg));
      StoreCell(bottom + CellWidth, PaintedRows(chars[i + 1], rightFg, bg));
      continue;
    }
    const uint64_t* leftRows = PaintedRows(chars[i], leftFg, bg);
    StoreCellPair(bottom, leftRows, PaintedRows(chars[i + 1], rightFg, bg));
  }
  if (i < count) StoreCell(bottom, PaintedRows(chars[i], fgs[i * fgStep], bg));
}

#if defined(KALVOR_WIDE_STORES)
// StoreCellsByTwos with four cells of one colour per 32-byte store, for
// processors that have such stores; cells of one colour never share a slot.
__attribute__((target("avx2"))) void StoreCellsByFours(uint8_t* bottom, const uint8_t* chars,
                                                       const uint8_t* fgs, size_t fgStep, uint8_t bg,
                                                       size_t count) {
  size_t i = 0;
  for (; i + 3 < count; i += 4, bottom += 4 * CellWidth) {
    const uint8_t fg = fgs[i * fgStep];
    if (fgs[(i + 1) * fgStep] != fg || fgs[(i + 2) * fgStep] != fg || fgs[(i + 3) * fgStep] != fg) {
      StoreCellsByTwos(bottom, chars + i, fgs + i * fgStep, fgStep, bg, 4);
      continue;
    }
    const uint64_t* first = PaintedRows(chars[i], fg, bg);
    const uint64_t* second = PaintedRows(chars[i + 1], fg, bg);
    const uint64_t* third = PaintedRows(chars[i + 2], fg, bg);
    const uint64_t* fourth = PaintedRows(chars[i + 3], fg, bg);
    uint8_t* row = bottom;
    for (int r = CellHeight - 1; r >= 0; --r, row -= ScreenWidth) {
      const __m256i pixels =
          _mm256_set_epi64x(static_cast<int64_t>(fourth[r]), static_cast<int64_t>(third[r]),
                            static_cast<int64_t>(second[r]), static_cast<int64_t>(first[r]));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row), pixels);
    }
  }
  StoreCellsByTwos(bottom, chars + i, fgs + i * fgStep, fgStep, bg, count - i);
}

bool WideStoresAvailable() {
  static const bool available = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return available;
}
#endif

void StoreCellsInBank(uint8_t* bottom, const uint8_t* chars, const uint8_t* fgs, size_t fgStep, uint8_t bg,
                      size_t count) {
#if defined(KALVOR_WIDE_STORES)
  if (WideStoresAvailable()) {
    StoreCellsByFours(bottom, chars, fgs, fgStep, bg, count);
    return;
  }
#endif
  StoreCellsByTwos(bottom, chars, fgs, fgStep, bg, count);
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
      if (ColumnsWrap(left) || RowsWrap(top) || !RowsSplitCleanly(firstOffset)) {
        PaintCellByRows(left, top, PaintedRows(chars[i], fgs[i * fgStep], bg));
        window = nullptr;
        ++i;
        continue;
      }
      // This cell and the ones after it whose rows lie in two banks as cleanly.
      uint16_t cellLeft = left;
      uint32_t offset = firstOffset;
      do {
        window = PaintCellInTwoBanks(offset, PaintedRows(chars[i], fgs[i * fgStep], bg));
        ++i;
        cellLeft = static_cast<uint16_t>(cellLeft + CellWidth);
        offset += CellWidth;
      } while (i < count && !ColumnsWrap(cellLeft) && BankOf(offset) != BankOf(offset + CellSpan) &&
               RowsSplitCleanly(offset));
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
