// Opaque 8x16 text cells on the banked 640x480 screen.
#include "graphics/text_drawing.h"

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

void ExpandRow(uint8_t bits, uint8_t fg, uint8_t bg, uint8_t pixels[CellWidth]) {
  for (int k = 0; k < CellWidth; ++k) pixels[k] = (bits & (0x80 >> k)) != 0 ? fg : bg;
}

// Coordinates are 16-bit like PutPixel's, so a cell at x = 0 or y = 0 wraps
// to 65535. The straight paths assume the cell's offsets grow by one per
// column and by 640 per row, which only holds without that wrap.
bool ColumnsWrap(uint16_t left) { return left > 0xFFFF - (CellWidth - 1); }
bool RowsWrap(uint16_t top) { return top > 0xFFFF - (CellHeight - 1); }

void PaintWholeCellInWindow(uint16_t left, uint16_t top, const uint8_t* glyph, uint8_t fg, uint8_t bg) {
  uint32_t bottomOffset = PixelOffset(left, static_cast<uint16_t>(top + CellHeight - 1));
  PositionWriteWindow(BankOf(bottomOffset));
  uint8_t* window = WriteWindowAddress();
  uint32_t address = bottomOffset % WindowBytes;
  for (int r = CellHeight - 1; r >= 0; --r) {
    uint8_t pixels[CellWidth];
    ExpandRow(glyph[r], fg, bg, pixels);
    std::memcpy(window + address, pixels, CellWidth);
    address += CellWidth;
    if (r > 0) address -= RowStepBack;
  }
}

void PaintRow(uint16_t left, uint16_t row, uint8_t bits, uint8_t fg, uint8_t bg) {
  uint8_t pixels[CellWidth];
  ExpandRow(bits, fg, bg, pixels);
  uint32_t first = PixelOffset(left, row);
  uint32_t last = first + CellWidth - 1;
  if (!ColumnsWrap(left) && BankOf(first) == BankOf(last)) {
    PositionWriteWindow(BankOf(first));
    std::memcpy(WriteWindowAddress() + first % WindowBytes, pixels, CellWidth);
    return;
  }
  for (int k = 0; k < CellWidth; ++k) PutPixel(static_cast<uint16_t>(left + k), row, pixels[k]);
}

}  // namespace

void DrawChar(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, uint8_t ch) {
  const uint8_t* glyph = Font8x16[ch];
  uint16_t left = static_cast<uint16_t>(x - 1);
  uint16_t top = static_cast<uint16_t>(y - 1);
  uint32_t firstOffset = PixelOffset(left, top);
  uint32_t lastOffset =
      PixelOffset(static_cast<uint16_t>(left + CellWidth - 1), static_cast<uint16_t>(top + CellHeight - 1));

  // Nothing else may move the window between the glyph's first and last pixel.
  platform::DisableInterrupts();
  if (!ColumnsWrap(left) && !RowsWrap(top) && BankOf(firstOffset) == BankOf(lastOffset)) {
    PaintWholeCellInWindow(left, top, glyph, fg, bg);
  } else {
    for (int r = CellHeight - 1; r >= 0; --r) {
      PaintRow(left, static_cast<uint16_t>(top + r), glyph[r], fg, bg);
    }
  }
  platform::EnableInterrupts();
}

void DrawText(uint16_t x, uint16_t y, uint8_t fg, uint8_t bg, std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    DrawChar(static_cast<uint16_t>(x + CellWidth * i), y, fg, bg, static_cast<uint8_t>(s[i]));
  }
}
