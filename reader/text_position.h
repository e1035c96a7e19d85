// The reading position in the open text: stepping through the text window,
// the byte under the position, and the text's size and page count.
#pragma once

#include <cstdint>

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;

// The open text's Size and Pages, as its directory row holds them now (the
// generated pages change them while the program runs); 0 without a row.
int32_t TextSize();
uint16_t TextPages();

// True once the reading position has passed the text's last byte.
bool PastTextEnd();
// The byte at the reading position (meaningful only inside the text).
uint8_t TextByte();
// One byte on, or back, moving the window when the position leaves it.
void StepText();
void StepTextBack();
// The reading position := absPos, with the window loaded to start there.
void ReloadTextAt(int32_t absPos);
