// A copy of what the display shows (mode, visible video memory, DAC, text
// screen), to tell whether anything on screen changed since it was taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pc/machine.h"

namespace screen {

// Gives the machine's room for a copy of the screen back.
struct CopyRoomReturn {
  void operator()(uint8_t* room) const { pc::ReturnScreenCopyRoom(room); }
};

struct ScreenCopy {
  bool taken = false;
  uint64_t moment = 0;  // pc::DisplayMoment() when taken
  pc::DisplayMode mode = pc::DisplayMode::Text80x25;
  // The visible video bytes: in the machine's room when the copy could have
  // it at its first take, else in memory of its own.
  std::unique_ptr<uint8_t, CopyRoomReturn> room;
  std::vector<uint8_t> own;
  size_t videoBytes = 0;
  uint8_t dac[256][3] = {};
  uint16_t text[25][80] = {};

  const uint8_t* Video() const { return room ? room.get() : own.data(); }
};

void TakeCopy(ScreenCopy& copy);
// True when the display shows exactly what the copy holds.
bool ScreenMatches(const ScreenCopy& copy);

}  // namespace screen
