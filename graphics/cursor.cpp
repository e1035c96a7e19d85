#include "graphics/cursor.h"

#include "graphics/framebuffer.h"
#include "input/mouse.h"

CursorState Cursor = {false, 0, 0, 1, {}, 1};

namespace {

uint8_t ValidShape(uint8_t n) { return n >= 1 && n <= CursorShapeCount ? n : 1; }

// Bitmap pixel (column i - 1, row j - 1) lies at (CursorX + i, CursorY + j):
// the arrow's tip is one pixel right of and below the mouse position.
bool OnScreen(int i, int j) { return Cursor.CursorX + i < ScreenWidth && Cursor.CursorY + j < ScreenHeight; }

}  // namespace

void ResetCursor() { Cursor = CursorState{false, 0, 0, 1, {}, 1}; }

void ShowCursor() {
  if (!Mouse.MousePresent || Cursor.CursorVisible) return;
  Cursor.CursorVisible = true;
  Cursor.CursorX = MouseX();
  Cursor.CursorY = MouseY();
  Cursor.DrawnShape = ValidShape(Cursor.CursorShape);
  const auto& shape = CursorShapes.Pixels[Cursor.DrawnShape - 1];
  for (int i = 1; i <= CursorSize; ++i) {
    for (int j = 1; j <= CursorSize; ++j) {
      uint8_t pixel = shape[j - 1][i - 1];
      if (pixel == 0 || !OnScreen(i, j)) continue;
      uint16_t x = static_cast<uint16_t>(Cursor.CursorX + i);
      uint16_t y = static_cast<uint16_t>(Cursor.CursorY + j);
      // With separate windows, CurrentBank may describe the other window;
      // bank 0 makes the next read or write position its own window.
      if (Framebuffer.SeparateWindows) SetReadBank(0);
      Cursor.SaveUnder[i - 1][j - 1] = GetPixel(x, y);
      if (Framebuffer.SeparateWindows) SetWriteBank(0);
      PutPixel(x, y, pixel);
    }
  }
}

void HideCursor() {
  if (!Mouse.MousePresent || !Cursor.CursorVisible) return;
  Cursor.CursorVisible = false;
  const auto& shape = CursorShapes.Pixels[Cursor.DrawnShape - 1];
  for (int i = 1; i <= CursorSize; ++i) {
    for (int j = 1; j <= CursorSize; ++j) {
      if (shape[j - 1][i - 1] == 0 || !OnScreen(i, j)) continue;
      if (Framebuffer.SeparateWindows) SetWriteBank(0);
      PutPixel(static_cast<uint16_t>(Cursor.CursorX + i), static_cast<uint16_t>(Cursor.CursorY + j),
               Cursor.SaveUnder[i - 1][j - 1]);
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
