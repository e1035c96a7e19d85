// A copy of what the display shows (mode, visible video memory, DAC, text
// screen), to tell whether anything on screen changed since it was taken.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"

namespace screen {

struct ScreenCopy {
  bool taken = false;
  uint64_t moment = 0;  // pc::DisplayMoment() when taken
  pc::DisplayMode mode = pc::DisplayMode::Text80x25;
  std::vector<uint8_t> video;
  uint8_t dac[256][3] = {};
  uint16_t text[25][80] = {};
};

void TakeCopy(ScreenCopy& copy);
// True when the display shows exactly what the copy holds.
bool ScreenMatches(const ScreenCopy& copy);

}  // namespace screen
