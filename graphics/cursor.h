// The mouse pointer, drawn by the program into the screen with a save-under.
#pragma once

#include <cstdint>

struct CursorState {
  bool CursorVisible;
  uint16_t CursorX;
  uint16_t CursorY;
  uint8_t CursorShape;  // 1..5
  uint8_t SaveUnder[16][16];  // [column][row]
};
extern CursorState Cursor;

void ResetCursor();

void HideCursor();
void ShowCursor();
void UpdateCursor();
void SetCursorShape(uint8_t n);
