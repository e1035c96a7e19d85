#include "graphics/palette.h"

#include "platform/platform.h"

namespace {

constexpr uint16_t DacWriteIndexPort = 0x3C8;
constexpr uint16_t DacDataPort = 0x3C9;
constexpr uint8_t FirstUiEntry = 147;
constexpr uint8_t LastTextEntry = 154;

constexpr RgbTriple StartUiColours[UiColourCount] = {
    {180, 180, 180},  // 147 normal text
    {90, 180, 200},   // 148 link text
    {30, 30, 120},    // 149 background of the selected link
    {255, 0, 0},      // 150 text colour 1, search hits
    {0, 250, 0},      // 151 text colour 2
    {0, 0, 250},      // 152 text colour 3
    {250, 250, 0},    // 153 text colour 4, prompt line and page number
    {90, 180, 200},   // 154 text colour 5
    {255, 255, 255},  // 155 cursor fill
    {0, 0, 0},        // 156 cursor outline
};

constexpr PictureState StartState() {
  PictureState state{};
  for (int k = 0; k < UiColourCount; ++k) state.UiColours[k] = StartUiColours[k];
  return state;
}

}  // namespace

PictureState Pictures = StartState();

void ResetPictures() { Pictures = StartState(); }

// The DAC takes 6-bit components; the program's colours are 8-bit.
void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  platform::PortOut(DacWriteIndexPort, index);
  platform::PortOut(DacDataPort, static_cast<uint8_t>(red >> 2));
  platform::PortOut(DacDataPort, static_cast<uint8_t>(green >> 2));
  platform::PortOut(DacDataPort, static_cast<uint8_t>(blue >> 2));
}

void BlackPalette() {
  for (int index = 0; index < 256; ++index) SetPaletteEntry(static_cast<uint8_t>(index), 0, 0, 0);
}

void RestoreUiColours() {
  for (int k = 0; k < UiColourCount; ++k) {
    const RgbTriple& colour = Pictures.UiColours[k];
    SetPaletteEntry(static_cast<uint8_t>(FirstUiEntry + k), colour.Red, colour.Green, colour.Blue);
  }
}

void BlankTextColours() {
  for (int index = FirstUiEntry; index <= LastTextEntry; ++index) {
    SetPaletteEntry(static_cast<uint8_t>(index), 0, 0, 0);
  }
}
