// The mouse pointer, drawn by the program into the screen with a save-under.
#pragma once

#include <cstdint>

constexpr uint8_t CursorShapeCount = 5;
constexpr uint8_t CursorSize = 16;
constexpr uint8_t CursorFill = 155;  // palette entries of the interface colours
constexpr uint8_t CursorOutline = 156;

// The pointer shapes.
constexpr uint8_t ArrowShape = 1;
constexpr uint8_t HandShape = 2;
constexpr uint8_t TextEntryShape = 3;
constexpr uint8_t LeftArrowheadShape = 4;
constexpr uint8_t RightArrowheadShape = 5;

// CursorShapes.Pixels[n - 1][row][column] is the pixel of shape n: 0
// transparent, CursorFill or CursorOutline. 1 arrow, 2 pointing hand, 3 text
// entry, 4 arrowhead left, 5 arrowhead right.
struct CursorPixel {
  uint8_t Column;
  uint8_t Row;
  uint8_t Colour;
};
struct CursorShapeTable {
  uint8_t Pixels[CursorShapeCount][CursorSize][CursorSize];
  // The pixels of each shape that are not transparent, column by column and
  // each column from the top, the order in which they are drawn.
  CursorPixel Painted[CursorShapeCount][CursorSize * CursorSize];
  uint16_t PaintedCount[CursorShapeCount];
};
extern const CursorShapeTable CursorShapes;

struct CursorState {
  bool CursorVisible;
  uint16_t CursorX;
  uint16_t CursorY;
  uint8_t CursorShape;        // 1..5
  uint8_t SaveUnder[16][16];  // [column][row]
  uint8_t DrawnShape;         // the shape whose pixels SaveUnder holds while the cursor is drawn
};
extern CursorState Cursor;

// The start state, also for tests: hidden, the arrow.
void ResetCursor();

void HideCursor();
void ShowCursor();
void UpdateCursor();
void SetCursorShape(uint8_t n);
