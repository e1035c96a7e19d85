// The program-wide state of the main loop: the current and next target and
// the page and link to open them at.
#pragma once

#include <cstdint>

#include "base/pstring.h"

struct ShellState {
  String255 CurrentTarget;
  String255 NextTarget;
  uint16_t TargetPage;
  uint16_t TargetLink;
  bool SoundEnabled;
  bool AnimEnabled;
};
extern ShellState Shell;

// The shell's state and the history back to their start.
void ResetShell();

// NextTarget, TargetPage and TargetLink := the history's top entry, which is
// removed. An empty history leaves them as they are.
void PopHistory();
// Waits the given seconds, or until a key or a mouse button.
void WaitOrInput(uint8_t seconds);
// One pass of the dispatch on CurrentTarget.
void MainLoopPass();
