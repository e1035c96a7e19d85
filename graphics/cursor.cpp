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

}  // namespace

void ResetCursor() { Cursor = CursorState{false, 0, 0, 1, {}, 1}; }

void ShowCursor() {
  if (!Mouse.MousePresent || Cursor.CursorVisible) return;
  Cursor.CursorVisible = true;
  Cursor.CursorX = MouseX();
  Cursor.CursorY = MouseY();
  Cursor.DrawnShape = ValidShape(Cursor.CursorShape);
  const uint8_t shape = Cursor.DrawnShape - 1;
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
    // With separate windows, CurrentBank may describe the other window;
    // bank 0 makes the next read or write position its own window.
    if (Framebuffer.SeparateWindows) SetReadBank(0);
    Cursor.SaveUnder[p.Column][p.Row] = GetPixel(x, y);
    if (Framebuffer.SeparateWindows) SetWriteBank(0);
    PutPixel(x, y, p.Colour);
    // The host's screenshots leave the pointer out.
    platform::PointerCovers(x, y, Cursor.SaveUnder[p.Column][p.Row]);
  }
}

void HideCursor() {
  if (!Mouse.MousePresent || !Cursor.CursorVisible) return;
  Cursor.CursorVisible = false;
  platform::PointerRemoved();
  const uint8_t shape = Cursor.DrawnShape - 1;
  for (uint16_t k = 0; k < CursorShapes.PaintedCount[shape]; ++k) {
    const CursorPixel& p = CursorShapes.Painted[shape][k];
    if (PastRightEdge(p.Column + 1)) break;
    if (!OnScreen(p.Column + 1, p.Row + 1)) continue;
    if (Framebuffer.SeparateWindows) SetWriteBank(0);
    PutPixel(static_cast<uint16_t>(Cursor.CursorX + p.Column + 1),
             static_cast<uint16_t>(Cursor.CursorY + p.Row + 1), Cursor.SaveUnder[p.Column][p.Row]);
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
