// The words the screen shows now, kept from what the program tells the
// platform while it draws (the words section of platform.h), for presenters:
// copying, finding, the browser's text layer, reading aloud. Pixels stay the
// truth; this is their text.
//
// Use: CurrentScreenText() gives the title bar, the page number, the lines of
// the text area (UTF-8, one character per 8x16 cell, with the pixel of each
// line's first cell) and the links with their rectangles and targets;
// ScreenTextUtf8() gives the same as one plain text, ReadingText() the title
// and the lines as a reader copies them. ScreenTextVersion()
// changes whenever either may have changed, so a presenter rebuilds only then.
// In text mode the lines are the 25 rows of the text screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct ScreenTextLine {
  int x = 0;         // top-left pixel of the line's first cell; cells are 8x16,
  int y = 0;         // side by side
  std::string text;  // UTF-8, one character per cell, blanks at the end dropped
};

struct ScreenTextLink {
  int number = 0;      // the program's link number, from 1
  std::string target;  // UTF-8, as the program names it ("KAL02-03.TXT", "_EXIT")
  uint16_t page = 0;   // 0: the first page
  std::string label;   // UTF-8
  // Where a click selects the link, edges included; the label's first cell
  // has its top-left pixel at (x1 - 1, y1 - 1).
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The label's first cell in the text area (line from 0), -1 when outside it.
  int line = -1;
  int column = -1;
};

struct ScreenText {
  bool textMode = false;              // the 80x25 text screen, drawn 640x400: no title, page number or links
  ScreenTextLine title;               // the title bar as shown, centred with blanks
  ScreenTextLine pageNumber;          // "007/012"
  std::vector<ScreenTextLine> lines;  // the text area's lines, top to bottom
  std::vector<ScreenTextLink> links;
};

// The words on the screen now. In a mode other than 640x480 and text mode, empty.
ScreenText CurrentScreenText();
// The title without the blanks around it, the page number, then the lines,
// each ended with a line feed: what the headless `page` command writes and
// the window's Ctrl+C copies.
std::string ScreenTextUtf8();
std::string ScreenTextUtf8(const ScreenText& text);
// The page as a reader takes it away (copied, or read aloud): the title
// without the blanks around it, then the lines, each ended with a line feed,
// without the empty lines at the end. In text mode, the rows of the screen.
std::string ReadingText(const ScreenText& text);
std::string ReadingText();
// Grows whenever the words, the links or the screen mode may have changed.
uint64_t ScreenTextVersion();

}  // namespace pc
