// The reader's state: the open text and the reading position in it, the
// links and pictures of the page on screen, the title, the highlight term,
// the text colours, the page number and the flags of the reader loop.
#pragma once

#include <cassert>
#include <cstdint>

#include "base/pstring.h"

constexpr uint8_t MaxLinks = 150;
constexpr uint8_t MaxPictures = 20;
constexpr uint8_t TitleWidth = 60;
constexpr uint8_t LabelWidth = 80;

struct LinkEntry {
  PString<12> Target;  // upper case
  PString<80> Label;   // the first 80 characters of the label
  uint16_t Page;       // 0 when the command gave none or no number
  uint8_t Line;        // where the label starts (line 1..18, column from 0)
  uint8_t Column;
  uint8_t EndLine;  // where the link end stands: the column after the label
  uint8_t EndColumn;
};

struct PictureEntry {
  PString<12> Name;  // upper case
  uint16_t X;
  uint16_t Y;
};

struct ReaderState {
  // The open text.
  String255 Name;
  uint16_t Entry;     // its directory row; 0 when the name is in none
  int32_t AbsPos;     // reading position in the text, from 1
  int32_t BufPos;     // the same byte in TextBuffer, from 1
  int32_t BodyStart;  // position of the byte that ends the title line
  String255 TitleLine;
  PString<60> CurrentTitle;  // the title as shown: centred in 60 columns
  uint16_t CurrentPage;

  // Drawing: the colours and the highlight carry over from page to page.
  uint8_t CurrentColour;
  uint8_t SavedColour;  // the colour in force when the last link command was read
  int16_t HighlightCountdown;
  bool SelectLastLink;       // set by paging back: the page opens on its last link
  uint8_t LastLine;          // one more than the line on which the last DrawPage stopped
  String255 HighlightTerm;   // empty: nothing is highlighted
  String255 LastSearchTerm;  // what the last search looked for

  // The links and pictures of the page on screen; rows from 1 ([0] is row 1).
  uint8_t LinkCount;
  uint8_t SelectedLink;
  LinkEntry Links[MaxLinks];
  bool LinkDropped;  // the last link command of the page found the table full
  uint8_t PictureCount;
  PictureEntry Pictures[MaxPictures];

  // The reader loop. A command that goes elsewhere sets NextTarget with
  // ReturnPage and ReturnLink and sets Leave; Leave with NextTarget empty
  // draws the page again.
  String255 NextTarget;
  uint16_t ReturnPage;
  uint16_t ReturnLink;
  bool Leave;
  bool PointerActive;  // the mouse moved since the last key
};
extern ReaderState Reader;

// Everything back to the start: no text open, no highlight, colour 147.
void ResetReader();
void ClearHighlightTerm();

// Row n (1..LinkCount) of the link table, and of the picture table.
inline LinkEntry& LinkRow(uint8_t n) {
  assert(n >= 1 && n <= MaxLinks);
  return Reader.Links[n - 1];
}
inline PictureEntry& PictureRow(uint8_t n) {
  assert(n >= 1 && n <= MaxPictures);
  return Reader.Pictures[n - 1];
}
