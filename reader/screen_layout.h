// Where the reader draws on the 640x480 screen, and in which colours. The
// screen picture behind every page leaves these places free.
#pragma once

#include <cstdint>

// The text area: lines 1 to 18 of 80 cells of 8x16 pixels. Cell (column,
// line), column from 0, has its top left corner at (ColumnX, LineY); line 0
// would be the row above the text.
constexpr uint8_t LinesPerPage = 18;
constexpr uint16_t TextAreaX = 12;
constexpr uint16_t TextAreaY = 100;
constexpr uint16_t CellWidth = 8;
constexpr uint16_t CellHeight = 16;
constexpr uint8_t TextColumns = 80;
constexpr uint8_t LastColumn = TextColumns - 1;
constexpr uint16_t ColumnX(uint8_t column) { return static_cast<uint16_t>(TextAreaX + CellWidth * column); }
constexpr uint16_t LineY(uint8_t line) { return static_cast<uint16_t>(TextAreaY + CellHeight * line); }

// The title bar (60 cells) and the page indicator ("007/012") share the row
// above the text; the page-jump prompt uses both places.
constexpr uint16_t TitleX = 30;
constexpr uint16_t TitleY = 71;
constexpr uint16_t IndicatorX = 545;
constexpr uint16_t IndicatorY = 71;
constexpr uint8_t PageIndicatorWidth = 7;

// The places a click is taken in, both edges included.
struct ScreenZone {
  uint16_t X1;
  uint16_t Y1;
  uint16_t X2;
  uint16_t Y2;
};
constexpr ScreenZone TitleBarZone = {30, 66, 510, 86};
constexpr ScreenZone PageIndicatorZone = {545, 71, 601, 87};
constexpr ScreenZone LeftMarginZone = {0, 100, 40, 400};
constexpr ScreenZone RightMarginZone = {600, 100, 640, 400};
// The part of the left margin where the pointer turns into a left arrowhead.
constexpr ScreenZone LeftArrowZone = {0, 100, 20, 400};

// Palette entries. 0 is black behind the text; 147 to 154 are the
// interface's text colours (set from the settings and the colour commands).
constexpr uint8_t Background = 0;
constexpr uint8_t NormalColour = 147;
constexpr uint8_t LinkColour = 148;
constexpr uint8_t SelectedLinkBackground = 149;
constexpr uint8_t HitColour = 150;  // also text colour 1
constexpr uint8_t GreenColour = 151;
constexpr uint8_t BlueColour = 152;
constexpr uint8_t TitleColour = 153;  // yellow: title, page number, prompts; also text colour 4
constexpr uint8_t CyanColour = 154;
