/*
 * Keeps the history as a stack in one fixed array; entries are copied in and out whole.
 */
#include "reader/history.h"

#include "reader/reader_state.h"

HistoryState History;

void ResetHistory() { History = HistoryState{}; }

void PushHistory() {
  if (History.HistoryDepth == HistorySize) {
    // With 20 entries held, entries 2 to 20 move down one place, which frees the last.
    for (int i = 1; i < HistorySize; ++i) History.Places[i - 1] = History.Places[i];
  } else {
    ++History.HistoryDepth;
  }
  HistoryEntry& top = History.Places[History.HistoryDepth - 1];
  Assign(top.Name, Reader.Name);
  top.Page = Reader.CurrentPage;
  top.Link = Reader.SelectedLink;
}

bool TakeHistoryTop(HistoryEntry& top) {
  if (History.HistoryDepth == 0) return false;
  top = History.Places[History.HistoryDepth - 1];
  --History.HistoryDepth;
  return true;
}
