#include "graphics/cursor.h"

#include "graphics/framebuffer.h"
#include "input/mouse.h"
#include "platform/platform.h"

CursorState Cursor = {false, 0, 0, 1, {}, 1};

namespace {

uint8_t ValidShape(uint8_t n) { return n >= 1 && n <= CursorShapeCount ? n : 1; }

// Bitmap pixel (column i - 1, row j - 1) lies at (CursorX + i, CursorY + j):
// the arrow's tip is one pixel right of and below the mouse position.
bool OnScreen(int i, int j) { return Cursor.CursorX + i < ScreenWidth && Cursor.CursorY + j < ScreenHeight; }
bool PastRightEdge(int i) { return Cursor.CursorX + i >= ScreenWidth; }

// Where window A both reads and writes, a pixel's bank positions it only when
// the bank changes, as GetPixel and PutPixel do; between moves the window's
// address is taken once instead of for every read and write.
struct SharedWindow {
  uint8_t* address = nullptr;
  uint8_t& Pixel(uint16_t x, uint16_t y) {
    const uint32_t offset = PixelOffset(x, y);
    const uint8_t bank = static_cast<uint8_t>(offset >> 16);
    if (bank != Framebuffer.CurrentBank) {
      SetWriteBank(bank);
      address = nullptr;
    }
    if (address == nullptr) address = WriteWindowAddress();
    return address[offset & 0xFFFF];
  }
};

}  // namespace

void ResetCursor() { Cursor = CursorState{false, 0, 0, 1, {}, 1}; }

void ShowCursor() {
  if (!Mouse.MousePresent || Cursor.CursorVisible) return;
  Cursor.CursorVisible = true;
  Cursor.CursorX = MouseX();
  Cursor.CursorY = MouseY();
  Cursor.DrawnShape = ValidShape(Cursor.CursorShape);
  const uint8_t shape = Cursor.DrawnShape - 1;
  SharedWindow window;
  // Screen pixel (CursorX + column + 1, CursorY + row + 1) takes the bitmap's
  // pixel; transparent pixels are not visited at all.
  for (uint16_t k = 0; k < CursorShapes.PaintedCount[shape]; ++k) {
    const CursorPixel& p = CursorShapes.Painted[shape][k];
    const int i = p.Column + 1;
    const int j = p.Row + 1;
    // The pixels come column by column: past the right edge, all that follow are too.
    if (PastRightEdge(i)) break;
    if (!OnScreen(i, j)) continue;
    uint16_t x = static_cast<uint16_t>(Cursor.CursorX + i);
    uint16_t y = static_cast<uint16_t>(Cursor.CursorY + j);
    uint8_t& under = Cursor.SaveUnder[p.Column][p.Row];
    if (Framebuffer.SeparateWindows) {
      // CurrentBank may describe the other window; bank 0 makes the next
      // read or write position its own window.
      SetReadBank(0);
      under = GetPixel(x, y);
      SetWriteBank(0);
      PutPixel(x, y, p.Colour);
    } else {
      uint8_t& pixel = window.Pixel(x, y);
      under = pixel;
      pixel = p.Colour;
    }
    // The host's screenshots leave the pointer out.
    platform::PointerCovers(x, y, under);
  }
}

void HideCursor() {
  if (!Mouse.MousePresent || !Cursor.CursorVisible) return;
  Cursor.CursorVisible = false;
  platform::PointerRemoved();
  const uint8_t shape = Cursor.DrawnShape - 1;
  SharedWindow window;
  for (uint16_t k = 0; k < CursorShapes.PaintedCount[shape]; ++k) {
    const CursorPixel& p = CursorShapes.Painted[shape][k];
    if (PastRightEdge(p.Column + 1)) break;
    if (!OnScreen(p.Column + 1, p.Row + 1)) continue;
    const uint16_t x = static_cast<uint16_t>(Cursor.CursorX + p.Column + 1);
    const uint16_t y = static_cast<uint16_t>(Cursor.CursorY + p.Row + 1);
    if (Framebuffer.SeparateWindows) {
      SetWriteBank(0);
      PutPixel(x, y, Cursor.SaveUnder[p.Column][p.Row]);
    } else {
      window.Pixel(x, y) = Cursor.SaveUnder[p.Column][p.Row];
    }
  }
}

void UpdateCursor() {
  if (!Mouse.MousePresent) return;
  if (MouseX() != Cursor.CursorX || MouseY() != Cursor.CursorY) {
    HideCursor();
    ShowCursor();
  }
}

void SetCursorShape(uint8_t n) {
  if (n == Cursor.CursorShape || n < 1 || n > CursorShapeCount) return;
  HideCursor();
  Cursor.CursorShape = n;
  ShowCursor();
}
