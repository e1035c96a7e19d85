// PCX pictures out of the archive, decoded straight into the screen, and the
// shared 256-entry palette with the interface colours.
#pragma once

#include <cstdint>
#include <string_view>

struct RgbTriple {
  uint8_t Red;
  uint8_t Green;
  uint8_t Blue;
};

// Palette entries 147..156: UiColours[k - 1] is entry 146 + k.
constexpr int UiColourCount = 10;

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

void ShowPictureAt(std::string_view name, uint16_t x, uint16_t y, bool withPalette);
void ShowFullScreenPicture(std::string_view name);
void ViewPicture(std::string_view name);
