// The page's keys and pointer changes in the order they came. Keys go into the
// BIOS buffer as soon as they reach the front; a pointer change at the front
// goes in at a mouse status call once the state before it has been seen by a
// whole pass of the program's input loop: HoldCalls status calls (a pass asks
// for the place, then for each button) and a keyboard poll (where a pass
// begins; the pointer drawing also asks the driver, mid-drawing, and must not
// use up a click), or HoldTime for loops that never look at the keyboard. So
// a press and its release are both seen, and a move is seen (and the pointer
// drawn there) before the press that follows it. Keys behind a pointer change
// wait for it.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/headless/bios_keys.h"

namespace web_input {

struct MouseState {
  int x = 0, y = 0;  // in the 640x480 frame
  bool left = false, right = false;
  bool operator==(const MouseState&) const = default;
};

struct Item {
  bool isKey = false;
  keys::BiosKey key{0, 0};
  MouseState mouse;
  bool buttonsChange = false;  // the buttons differ from the state before
  uint64_t queuedAt = 0;
  uint64_t mouseCallsBefore = 0;  // mouse status calls made before it came
};

constexpr int HoldCalls = 8;
constexpr uint64_t HoldTime = 100 * 1000;

// A pointer change that the program has not looked for this long (it polls
// only the keyboard, as in the text screens) goes in anyway.
constexpr uint64_t MousePatience = 250 * 1000;

struct InputQueue {
  std::deque<Item> items;
  MouseState last;  // the state after every queued change
  uint64_t mouseCalls = 0;
  // Since the last change went in:
  int callsSinceChange = HoldCalls;  // status calls
  bool keyboardSinceChange = true;   // a keyboard poll
  uint64_t changedAt = 0;
};

// Where delivered input goes: the BIOS buffer and the mouse driver.
struct Sink {
  void (*pushKey)(keys::BiosKey key);
  void (*setMouse)(const MouseState& state);
};

// A pointer position in the canvas's box (of the given size, any unit) as a
// place in the 640x480 frame that the mouse driver works in, whatever the
// picture's own size; places outside the box land on its nearest edge.
MouseState FramePoint(double x, double y, double boxWidth, double boxHeight);

void PushKey(InputQueue& queue, keys::BiosKey key, uint64_t now);
// A move that follows a move is merged with it; button changes never are.
void PushMouse(InputQueue& queue, const MouseState& state, uint64_t now);
enum class Poll { MouseStatus, Keyboard, Other };

// Hands over what is due at a poll of the program.
void Deliver(InputQueue& queue, Poll poll, uint64_t now, const Sink& sink);
bool Empty(const InputQueue& queue);

}  // namespace web_input
