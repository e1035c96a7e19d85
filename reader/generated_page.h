// The pages the program writes itself (the search results and the
// bookmarks) go into their entry's slot in the archive line by line: on disk
// scrambled into the file, with the XMS copy plain into the copy. The row's
// Size and Pages then tell the reader how much of the slot is the page.
#pragma once

#include <cstdint>
#include <string_view>

// A line keeps at most this many characters before the CR LF the writer adds.
constexpr uint8_t GeneratedLineLimit = 253;

#include "reader/markup_codes.h"

struct GeneratedPageState {
  uint16_t Row;           // the directory row being written; 0: none
  int32_t RunningSize;    // bytes written since BeginGeneratedPage
  uint32_t SlotWritePos;  // archive position of the next line's first byte
};
extern GeneratedPageState GeneratedPage;

void ResetGeneratedPage();

// Starts a new page at the start of the row's slot. A row of 0 (no such
// entry in the directory) writes nothing until the next begin.
void BeginGeneratedPage(uint16_t row);
// Appends CR LF to the line (its first GeneratedLineLimit characters) and
// stores it at the slot write position, which moves on by its length.
// Checked on disk: a failing seek or write ends the program.
void WriteGeneratedLine(std::string_view line);
// The row's Size := the bytes written, and its Pages := pages.
void FinishGeneratedPage(uint16_t pages);
// The number of 18-line pages that lineCount lines fill, the last one
// possibly shorter.
uint16_t PagesForLines(uint32_t lineCount);
