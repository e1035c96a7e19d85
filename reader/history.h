// The places shown before, newest on top: the reader pushes the place on
// screen before it leaves it, and Backspace and the main loop go back to the
// top one. This module is the only one that changes the history.
#pragma once

#include <cstdint>
#include <string_view>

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
  int32_t StepsSinceLook;  // pushes minus takes since TakeHistorySteps, beyond the 20 kept
};
extern HistoryState History;

void ResetHistory();

// Puts the place on screen on top of the history (the oldest drops out when
// it is full).
void PushHistory();
// Puts the given place on top, as PushHistory puts the one on screen.
void PushPlace(std::string_view name, uint16_t page, uint8_t link);
// Removes the top entry into top; false, and top unchanged, when the history
// is empty.
bool TakeHistoryTop(HistoryEntry& top);
// Pushes minus takes since the last call: how far the history moved.
int32_t TakeHistorySteps();
