// Keys, mouse moves and clicks handed to the program one at a time while it
// polls: each event fires once the program has polled a number of times
// since the previous one, so that it has taken each key before the next
// arrives and sees each mouse change on its own. A check event runs a test
// function at that moment instead.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "test_presenter.h"

struct InputEvent {
  enum class Kind { Key, Move, MouseButtons, Check };
  Kind kind = Kind::Key;
  uint8_t character = 0;
  uint8_t scan = 0;
  int x = 0, y = 0;
  bool left = false, right = false;
  std::function<void()> check;
};

InputEvent KeyEvent(uint8_t character, uint8_t scan = 0);
InputEvent ExtendedKeyEvent(uint8_t scan);
InputEvent MoveEvent(int x, int y);
InputEvent ButtonsEvent(bool left, bool right);
InputEvent CheckEvent(std::function<void()> check);
// A click where the pointer is: button down, then up.
std::vector<InputEvent> ClickEvents(bool left);
// Each character of text as a key.
std::vector<InputEvent> TypeEvents(const char* text);

// Installs the test presenter with the events; the program's wait for input
// ends with platform::WindowClosed once they are all done and it has polled
// idleLimit times more with nothing pending.
struct ScopedInputFeed {
  explicit ScopedInputFeed(std::vector<InputEvent> events, uint32_t spacing = 40, uint32_t idleLimit = 2000);
  ~ScopedInputFeed();
  ScopedInputFeed(const ScopedInputFeed&) = delete;
  ScopedInputFeed& operator=(const ScopedInputFeed&) = delete;
  // Events fired so far.
  size_t Fired() const;
};

// Concatenation, for building event lists.
std::vector<InputEvent> operator+(std::vector<InputEvent> a, const std::vector<InputEvent>& b);
