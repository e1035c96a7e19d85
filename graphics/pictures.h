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

// A name in no directory row, or an entry too short for a header, the data
// marker and a palette, draws nothing and changes no colour; ViewPicture then
// returns at once, without a wait. Decoding stops at the end of the screen of
// the current mode and where the entry's data (or the archive) ends;
// ShowPictureAt also stops after the header's number of rows.
void ShowPictureAt(std::string_view name, uint16_t x, uint16_t y, bool withPalette);
void ShowFullScreenPicture(std::string_view name);
// A picture page: a full-screen picture in its own mode, a smaller one
// centred in the smallest mode it fits, on black. False when name is no
// picture (nothing changed).
bool ShowPicturePage(std::string_view name);
