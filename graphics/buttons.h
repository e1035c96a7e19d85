// The six screen buttons of the page picture and the exit confirmation.
#pragma once

#include <cstdint>

// The six buttons of the screen picture, numbered as their pictures are
// ("GOMB1BE.PCX" to "GOMB6KI.PCX") and named by what a click on them does.
enum ScreenButton : uint8_t {
  PreviousPageButton = 1,
  NextPageButton = 2,
  BackButton = 3,
  MainMenuButton = 4,
  SaveButton = 5,
  ExitButton = 6,
};
constexpr uint8_t ButtonCount = 6;

struct ButtonPlace {
  uint16_t X;
  uint16_t Y;
  uint16_t X2;
  uint16_t Y2;
};
// ButtonTable[n - 1] is button n.
extern const ButtonPlace ButtonTable[ButtonCount];

struct ButtonState {
  bool ButtonPressed[ButtonCount];  // [n - 1]
};
extern ButtonState Buttons;

// All six buttons back to their released look in the bookkeeping.
void ResetButtonStates();

void SetButton(uint8_t n, bool pressed);
