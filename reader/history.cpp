/*
 * Keeps the places as a stack in a fixed array, oldest at index 0, and counts moves separately
 * from the depth.
 */
#include "reader/history.h"

#include "reader/reader_state.h"

HistoryState History;

void ResetHistory() { History = HistoryState{}; }

void PushHistory() { PushPlace(Reader.Name.view(), Reader.CurrentPage, Reader.SelectedLink); }

void PushPlace(std::string_view name, uint16_t page, uint8_t link) {
  if (History.HistoryDepth == HistorySize) {
    // At 20 entries the depth stays put: shifting down overwrites the oldest and frees index 19
    // for the new place.
    for (int i = 1; i < HistorySize; ++i) History.Places[i - 1] = History.Places[i];
  } else {
    ++History.HistoryDepth;
  }
  HistoryEntry& top = History.Places[History.HistoryDepth - 1];
  Assign(top.Name, name);
  top.Page = page;
  top.Link = link;
  ++History.StepsSinceLook;
}

bool TakeHistoryTop(HistoryEntry& top) {
  if (History.HistoryDepth == 0) return false;
  top = History.Places[History.HistoryDepth - 1];
  --History.HistoryDepth;
  // May go negative: one push and two takes since the last look leave -1.
  --History.StepsSinceLook;
  return true;
}

int32_t TakeHistorySteps() {
  const int32_t steps = History.StepsSinceLook;
  History.StepsSinceLook = 0;
  return steps;
}
