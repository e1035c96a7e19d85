// The reader's commands from the keyboard and the mouse: clicks on the
// buttons, the title bar, the page indicator, the margins and the links
// become the keys that do the same.
#pragma once

#include <cstdint>

// Scan codes of the extended keys the reader knows.
constexpr uint8_t ScanUp = 0x48;
constexpr uint8_t ScanDown = 0x50;
constexpr uint8_t ScanLeft = 0x4B;
constexpr uint8_t ScanRight = 0x4D;
constexpr uint8_t ScanPageUp = 0x49;
constexpr uint8_t ScanPageDown = 0x51;
constexpr uint8_t ScanHome = 0x47;
constexpr uint8_t ScanEnd = 0x4F;
constexpr uint8_t ScanF1 = 0x3B;
constexpr uint8_t ScanF2 = 0x3C;
constexpr uint8_t ScanF10 = 0x44;
constexpr uint8_t ScanAlt1 = 0x78;
constexpr uint8_t ScanAlt0 = 0x81;

// Pointer shapes.
constexpr uint8_t ArrowShape = 1;
constexpr uint8_t HandShape = 2;
constexpr uint8_t TextEntryShape = 3;
constexpr uint8_t LeftArrowheadShape = 4;
constexpr uint8_t RightArrowheadShape = 5;

// Waits for the next command and returns its scan code, with its character
// in character (0 for an extended key). Meanwhile the pointer follows the
// mouse and shows what a click would do, Up and Down move the link
// selection (PgUp and PgDn at its ends), and "[" and "]" change the text
// brightness.
uint8_t WaitReaderKey(uint8_t& character);
// Selects the link under the pointer; whether the pointer is over a link.
// Always false until the mouse has moved since the last key.
bool HoverLink();
// The key of the control under the pointer, for the left or the right
// button; false (and character and scan left alone) when there is none.
bool HitTestControls(uint8_t& character, uint8_t& scan, bool left);
