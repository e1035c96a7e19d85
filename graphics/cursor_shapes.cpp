/*
 * Turns text drawings of the pointer shapes into the CursorShapes table while compiling. The
 * drawings are checked first, then every character becomes a palette entry, and the pixels that
 * are not transparent are gathered into one list per shape. ShowCursor and HideCursor both walk
 * that list, so the pixels saved and the pixels put back are the same ones.
 */
#include "graphics/cursor.h"

namespace {

// One string per row, column 0 first: '.' transparent, 'X' fill, 'o' outline.
constexpr const char* ShapeRows[CursorShapeCount][CursorSize] = {
    {
        // 1: arrow
        "o...............",
        "oo..............",
        "oXo.............",
        "oXXo............",
        "oXXXo...........",
        "oXXXXo..........",
        "oXXXXXo.........",
        "oXXXXXXo........",
        "oXXXXXXXo.......",
        "oXXXXXXXXo......",
        "oXXXXXooooo.....",
        "oXXoXXo.........",
        "oXo.oXXo........",
        "oo..oXXo........",
        "o....oXXo.......",
        ".....oXXo.......",
    },
    {
        // 2: pointing hand
        "....oo..........",
        "...oXXo.........",
        "...oXXo.........",
        "...oXXo.........",
        "...oXXo.........",
        "...oXXooooooooo.",
        ".oooXXoXXoXXoXXo",
        "oXXoXXoXXoXXoXXo",
        "oXXoXXoXXoXXoXXo",
        "oXXoXXXXXXXXXXXo",
        "oXXoXXXXXXXXXXXo",
        "oXXXXXXXXXXXXXXo",
        "oXXXXXXXXXXXXXXo",
        "oXXXXXXXXXXXXXXo",
        "ooXXXXXXXXXXXXoo",
        ".oooooooooooooo.",
    },
    {
        // 3: text entry, a small inscription without outline
        "................",
        "................",
        "X..X............",
        "X..X............",
        "X.X.............",
        "X.X..........X.X",
        "XX...........X.X",
        "XX..............",
        "X.X.X.XX.X..X.X.",
        "X.XX.X.XX.XX.X.X",
        "X.XX.X.XX.X..X.X",
        "X.XX...XX....X.X",
        "X..XXX.X.XX.X.X.",
        "................",
        "................",
        "................",
    },
    {
        // 4: arrowhead pointing left
        "................",
        "................",
        "....o...........",
        "...oXo..........",
        "..oXXo..........",
        ".oXXXo..........",
        "oXXXXo..........",
        "XXXXXo..........",
        "oXXXXo..........",
        ".oXXXo..........",
        "..oXXo..........",
        "...oXo..........",
        "....o...........",
        "................",
        "................",
        "................",
    },
    {
        // 5: arrowhead pointing right
        "................",
        "................",
        "...........o....",
        "..........oXo...",
        "..........oXXo..",
        "..........oXXXo.",
        "..........oXXXXo",
        "..........oXXXXX",
        "..........oXXXXo",
        "..........oXXXo.",
        "..........oXXo..",
        "..........oXo...",
        "...........o....",
        "................",
        "................",
        "................",
    },
};

// Walks each row to its terminating zero, refusing a foreign character at once and a wrong length
// at the end. Without the length test, the terminator of a 15-character row would pass as a
// transparent pixel. A row left out is a null pointer, and reading it also stops the build.
constexpr bool RowsAreWellFormed() {
  for (const auto& shape : ShapeRows) {
    for (const char* row : shape) {
      int length = 0;
      for (; row[length] != '\0'; ++length) {
        if (row[length] != '.' && row[length] != 'X' && row[length] != 'o') return false;
      }
      if (length != CursorSize) return false;
    }
  }
  return true;
}
static_assert(RowsAreWellFormed(), "every cursor row has 16 pixels of '.', 'X' or 'o'");

// 0 doubles as the mark for transparent in BuildShapes, so neither palette entry may become 0.
constexpr uint8_t PixelOf(char c) { return c == 'X' ? CursorFill : c == 'o' ? CursorOutline : 0; }

constexpr CursorShapeTable BuildShapes() {
  CursorShapeTable table{};
  for (int shape = 0; shape < CursorShapeCount; ++shape) {
    for (int row = 0; row < CursorSize; ++row) {
      for (int column = 0; column < CursorSize; ++column) {
        table.Pixels[shape][row][column] = PixelOf(ShapeRows[shape][row][column]);
      }
    }
    // Columns are the outer loop here, unlike above, which gives the drawing order. The arrow has
    // 'o' in column 0 from row 0 to 14, so its entries 0 to 14 are that column, and entry 15 is
    // column 1, row 1.
    uint16_t count = 0;
    for (int column = 0; column < CursorSize; ++column) {
      for (int row = 0; row < CursorSize; ++row) {
        const uint8_t colour = table.Pixels[shape][row][column];
        if (colour == 0) continue;
        table.Painted[shape][count++] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row), colour};
      }
    }
    // A completely filled shape would count 256 pixels, one more than a uint8_t holds.
    table.PaintedCount[shape] = count;
  }
  return table;
}

}  // namespace

// constinit makes the build fail unless the compiler can work the table out, so it is ready before
// any code runs.
constinit const CursorShapeTable CursorShapes = BuildShapes();
