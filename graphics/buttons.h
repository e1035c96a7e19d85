// The six screen buttons of the page picture and the exit confirmation.
#pragma once

#include <cstdint>

struct ButtonPlace {
  uint16_t X;
  uint16_t Y;
  uint16_t X2;
  uint16_t Y2;
};
// ButtonTable[n - 1] is button n.
extern const ButtonPlace ButtonTable[6];

struct ButtonState {
  bool ButtonPressed[6];  // [n - 1]
};
extern ButtonState Buttons;

// All six buttons back to their released look in the bookkeeping.
void ResetButtonStates();

void SetButton(uint8_t n, bool pressed);
bool ConfirmExit();
