/*
 * Steps the text colour and keeps the interface colours, settings record and palette in agreement;
 * the settings are only marked as changed here, to be saved later.
 */
#include "reader/brightness.h"

#include "graphics/pictures.h"
#include "reader/config.h"
#include "reader/screen_layout.h"

namespace {

// From the default 180 the brightness runs from 50 to 254 in steps of 2.
constexpr uint8_t DarkestText = 50;
constexpr uint8_t BrightestText = 253;
constexpr uint8_t BrightnessStep = 2;

}  // namespace

void StepTextBrightness(bool brighter) {
  RgbTriple& text = Pictures.UiColours[0];
  // The limit is tested before the step: 252 passes and becomes 254, which stops; 52 becomes 50.
  // Red stands for all three, loaded equal.
  if (brighter ? text.Red < BrightestText : text.Red > DarkestText) {
    int step = brighter ? BrightnessStep : -BrightnessStep;
    text.Red = static_cast<uint8_t>(text.Red + step);
    text.Green = static_cast<uint8_t>(text.Green + step);
    text.Blue = static_cast<uint8_t>(text.Blue + step);
    Config.Record.TextBrightness = text.Red;
    NoteSettingsChanged();
  }
  SetPaletteEntry(NormalColour, text.Red, text.Green, text.Blue);
}
