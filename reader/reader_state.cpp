/*
 * Holds the reader's one shared state and the starting values that plain zeros would not give it.
 */
#include "reader/reader_state.h"

#include "reader/screen_layout.h"

ReaderState Reader;

void ResetReader() {
  Reader = ReaderState{};
  Reader.CurrentColour = NormalColour;
  Reader.SavedColour = NormalColour;
  Reader.HighlightCountdown = -1;
  Reader.CurrentPage = 1;
  Reader.SelectedLink = 1;
}

void ClearHighlightTerm() { Reader.HighlightTerm.length = 0; }
