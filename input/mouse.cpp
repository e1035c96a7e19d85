/*
 * Asks the driver afresh on each query, so two calls may see different moments; the one state kept
 * here, MousePresent, gates the button tests but not the position calls.
 */
#include "input/mouse.h"

#include "platform/platform.h"

MouseState Mouse;

namespace {

constexpr uint16_t LeftBit = 0x01;
constexpr uint16_t RightBit = 0x02;

struct DriverStatus {
  uint16_t buttons;
  uint16_t x;
  uint16_t y;
};

DriverStatus ReadStatus() {
  DriverStatus status{};
  platform::MouseGetStatus(status.buttons, status.x, status.y);
  return status;
}

}  // namespace

// Clears the flag without touching the driver.
void ResetMouse() { Mouse = MouseState{}; }

// The result is not stored in MousePresent, so the button tests stay false until the flag is set
// elsewhere.
bool MouseReset() { return platform::MouseResetDriver() != 0; }

bool LeftButton() { return Mouse.MousePresent && (ReadStatus().buttons & LeftBit) != 0; }

bool RightButton() { return Mouse.MousePresent && (ReadStatus().buttons & RightBit) != 0; }

uint16_t MouseX() { return ReadStatus().x; }

uint16_t MouseY() { return ReadStatus().y; }

void SetMousePos(uint16_t x, uint16_t y) { platform::MouseSetPosition(x, y); }

void SetMouseWindow(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  platform::MouseSetHorizontalRange(x1, x2);
  platform::MouseSetVerticalRange(y1, y2);
}
