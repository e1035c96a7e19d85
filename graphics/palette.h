// The shared 256-entry palette: pictures use entries 1 to 146, the interface
// 147 to 156 (UiColours), and 0 is the text background.
#pragma once

#include <cstdint>

struct RgbTriple {
  uint8_t Red;
  uint8_t Green;
  uint8_t Blue;
};

// Palette entries 147..156: UiColours[k - 1] is entry 146 + k.
constexpr int UiColourCount = 10;

// The interface colours, and the header of the picture last opened (read by
// the PCX decoder).
struct PictureState {
  RgbTriple UiColours[UiColourCount];
  uint8_t PictureHeader[128];
};
extern PictureState Pictures;

// The interface colours back to their start values.
void ResetPictures();

void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void BlackPalette();
void RestoreUiColours();
void BlankTextColours();
