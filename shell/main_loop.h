// The program-wide state of the main loop: the current and next target, the
// page and link to open them at, and the history of places shown before.
#pragma once

#include <cstdint>

#include "base/pstring.h"

struct HistoryEntry {
  PString<12> Name;
  uint16_t Page;
  uint8_t Link;
};

constexpr uint8_t HistorySize = 20;

struct ShellState {
  String255 CurrentTarget;
  String255 NextTarget;
  uint16_t TargetPage;
  uint16_t TargetLink;
  HistoryEntry History[HistorySize];  // History[0] is entry 1; entry HistoryDepth is the top
  uint8_t HistoryDepth;
  bool SoundEnabled;
  bool AnimEnabled;
};
extern ShellState Shell;

void ResetShell();

// NextTarget, TargetPage and TargetLink := the top entry, which is removed.
// An empty history leaves them as they are.
void PopHistory();
// All six buttons back to their released look in the bookkeeping.
void ResetButtonStates();
// BIOS mode 03h, 80x25 colour text.
void SetTextMode();
// Waits the given seconds, or until a key or a mouse button.
void WaitOrInput(uint8_t seconds);
// One pass of the dispatch on CurrentTarget.
void MainLoopPass();
