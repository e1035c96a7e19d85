// The layer over the mouse driver.
#pragma once

#include <cstdint>

struct MouseState {
  // False after ResetMouse; while it is false, LeftButton and RightButton report no press without
  // calling the driver.
  bool MousePresent;
};
extern MouseState Mouse;

void ResetMouse();

bool MouseReset();
bool LeftButton();
bool RightButton();
uint16_t MouseX();
uint16_t MouseY();
void SetMousePos(uint16_t x, uint16_t y);
void SetMouseWindow(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);
