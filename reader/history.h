// The places shown before, newest on top: the reader pushes the place on
// screen before it leaves it, and Backspace and the main loop go back to the
// top one. This module is the only one that changes the history.
#pragma once

#include <cstdint>

#include "base/pstring.h"

struct HistoryEntry {
  PString<12> Name;
  uint16_t Page;
  uint8_t Link;
};

constexpr uint8_t HistorySize = 20;

struct HistoryState {
  HistoryEntry Places[HistorySize];  // Places[0] is entry 1; entry HistoryDepth is the top
  uint8_t HistoryDepth;
};
extern HistoryState History;

void ResetHistory();

// Puts the place on screen on top of the history (the oldest drops out when
// it is full).
void PushHistory();
// Removes the top entry into top; false, and top unchanged, when the history
// is empty.
bool TakeHistoryTop(HistoryEntry& top);
