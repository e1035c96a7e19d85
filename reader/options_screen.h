// The options panel: text brightness slider and a search field.
#pragma once

#include <cstdint>

#include "base/pstring.h"

// The knob's top row, the size of the box saved under it, and the limits of
// its left edge while it is dragged.
constexpr uint16_t KnobTop = 268;
constexpr uint8_t KnobBoxWidth = 20;
constexpr uint8_t KnobBoxHeight = 40;
constexpr uint16_t KnobLeftmost = 268;
constexpr uint16_t KnobRightmost = 525;
// Characters the search field takes.
constexpr uint8_t SearchFieldLength = 32;

struct OptionsPanelState {
  uint16_t KnobX;  // the knob's left edge
  uint8_t UnderKnob[KnobBoxHeight][KnobBoxWidth];
  bool PanelDone;
  bool SearchRan;
  uint16_t PointerX;  // the pointer position the panel saw last
  uint16_t PointerY;
  PString<SearchFieldLength> SearchText;
  uint16_t BlinkCountdown;  // retraces until the caret changes
  bool BlinkPhase;          // set: the caret is drawn and the next change erases it
};
extern OptionsPanelState OptionsPanel;

void ResetOptionsScreen();

// Shows the panel until the user leaves it; true when it ran a search.
bool OptionsScreen();
// Typing a search text into the panel's field; leaving the field in any way
// closes the panel, and Enter runs the search.
void SearchField();
// One pass of the caret's blink at (x, y): a retrace waited for, or the
// caret drawn or erased.
void BlinkCaret(uint16_t x, uint16_t y, uint8_t colour);
// The pixels of the 20x40 box at (KnobX, KnobTop), kept and put back.
void SaveUnderKnob();
void RestoreUnderKnob();

// The knob's place for a brightness, and the brightness of a dragged knob.
// Rounded to the nearest integer; the two are not inverse to each other.
uint16_t KnobXForBrightness(uint8_t brightness);
uint8_t BrightnessForKnobX(uint16_t knobX);
