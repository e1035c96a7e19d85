// The mouse driver of INT 33h: position in screen pixels inside a range, two
// buttons, and the set-position request that the window presenter follows.
#include <algorithm>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

struct MouseState {
  bool present = true;
  int minX = 0, maxX = 639, minY = 0, maxY = 479;
  int x = 320, y = 240;
  bool left = false, right = false;
  bool warpPending = false;
  // What the last status call reported, so that a poll knows whether anything changed.
  int reportedX = 320, reportedY = 240;
  uint16_t reportedButtons = 0;
};

MouseState& State() {
  static MouseState state;
  return state;
}

void ClampPosition() {
  MouseState& s = State();
  s.x = std::clamp(s.x, s.minX, s.maxX);
  s.y = std::clamp(s.y, s.minY, s.maxY);
}

uint16_t ButtonWord() {
  const MouseState& s = State();
  return static_cast<uint16_t>((s.left ? 1 : 0) | (s.right ? 2 : 0));
}

void SetDefaults() {
  MouseState& s = State();
  const bool present = s.present;
  s = MouseState{};
  s.present = present;
}

}  // namespace

namespace detail {

void ResetMouse(const MachineConfig& config) {
  State() = MouseState{};
  State().present = config.mousePresent;
}

bool MouseInstalled() { return State().present; }

void SetMouseButton(MouseButton button, bool down) {
  (button == MouseButton::Left ? State().left : State().right) = down;
}

bool MouseHoldsPlace(int x, int y) {
  const MouseState& s = State();
  return std::clamp(x, s.minX, s.maxX) == s.x && std::clamp(y, s.minY, s.maxY) == s.y;
}

}  // namespace detail

void SetMouseFromHost(int x, int y) {
  MouseState& s = State();
  s.x = x;
  s.y = y;
  ClampPosition();
}

void SetMouseButtons(bool left, bool right) {
  State().left = left;
  State().right = right;
}

bool TakeMouseWarp(uint16_t& x, uint16_t& y) {
  MouseState& s = State();
  if (!s.warpPending) return false;
  s.warpPending = false;
  x = static_cast<uint16_t>(s.x);
  y = static_cast<uint16_t>(s.y);
  return true;
}

}  // namespace pc

namespace platform {

uint16_t MouseResetDriver() {
  if (!pc::State().present) return 0;
  pc::SetDefaults();
  return 0xFFFF;
}

void MouseGetStatus(uint16_t& buttons, uint16_t& x, uint16_t& y) {
  pc::MouseState& s = pc::State();
  const bool unchanged = s.x == s.reportedX && s.y == s.reportedY && pc::ButtonWord() == s.reportedButtons &&
                         !pc::detail::HostInputPending();
  pc::detail::Poll(pc::PollKind::Mouse, unchanged);
  pc::detail::RaiseWindowClosedIfRequested();
  pc::detail::TakeHostInput(pc::PollKind::Mouse);
  if (!s.present) {
    buttons = x = y = 0;
    return;
  }
  // After the window has gone, the program should see a still mouse.
  if (pc::detail::WindowClosedRaised()) s.left = s.right = false;
  s.reportedX = s.x;
  s.reportedY = s.y;
  s.reportedButtons = pc::ButtonWord();
  buttons = s.reportedButtons;
  x = static_cast<uint16_t>(s.x);
  y = static_cast<uint16_t>(s.y);
}

void MouseSetPosition(uint16_t x, uint16_t y) {
  pc::MouseState& s = pc::State();
  if (!s.present) return;
  s.x = x;
  s.y = y;
  pc::ClampPosition();
  s.warpPending = true;
}

void MouseSetHorizontalRange(uint16_t minimum, uint16_t maximum) {
  pc::MouseState& s = pc::State();
  if (!s.present) return;
  // The driver takes the two limits in either order.
  s.minX = std::min(minimum, maximum);
  s.maxX = std::max(minimum, maximum);
  pc::ClampPosition();
}

void MouseSetVerticalRange(uint16_t minimum, uint16_t maximum) {
  pc::MouseState& s = pc::State();
  if (!s.present) return;
  s.minY = std::min(minimum, maximum);
  s.maxY = std::max(minimum, maximum);
  pc::ClampPosition();
}

}  // namespace platform
