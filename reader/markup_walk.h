// The article markup of a whole text, walked over its bytes by the rules the
// page drawing reads it with, one item at a time: the packer's page count,
// the authoring check and the tests read texts through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/pstring.h"
#include "reader/markup_codes.h"

enum class MarkupItemKind : uint8_t {
  Characters,  // a run of ordinary bytes on one line
  Picture,     // a picture command with its name
  Link,        // a link command with its target and page
  LabelEnd,    // the escape twice: the end of a link's label
  Colour,      // an escape and a colour digit
  LineEnd,     // a CR, which ends its line (the byte after it is skipped unseen)
  Unclosed,    // a picture or link command whose quote a CR or the text's end cut off
  LoneEscape,  // an escape before any other byte, which is dropped
  End,         // past the text's last byte
};

struct MarkupItem {
  MarkupItemKind Kind;
  uint32_t Line;   // line of the body, from 1 (the title line comes before line 1)
  uint8_t Column;  // where the item stands, from 0; it wraps past 255 as the page's does
  size_t Offset;   // the item's first byte in the text
  size_t Length;   // Characters: the run's bytes; End: the bytes of the last line
  // Picture: the name; Link: the target; upper case, the first 12 characters.
  PString<12> Name;
  uint16_t Page;              // Link: the page after ':', 0 when there is none or it is no page number
  bool PageGiven;             // Link: the target had a ':' part
  std::string_view PageText;  // Link: the bytes of that part
  uint8_t Code;               // Colour: the digit; Unclosed: the command's quote
};

// Where a walk stands in its text.
struct MarkupWalk {
  std::string_view Text;
  size_t At;
  size_t LineStart;
  uint32_t Line;
  uint8_t Column;
};

// A walk from the start of the body: after the title line's CR and the byte
// behind it. A text without a CR is all title.
MarkupWalk StartMarkupWalk(std::string_view text);

// The next item; End, again and again, once the text is through.
MarkupItem NextMarkupItem(MarkupWalk& walk);

// The page number of a link's page part: a decimal with leading blanks and an
// optional sign; 0 for anything else, and for numbers that are no page
// (negative or beyond 16 bits).
uint16_t MarkupPageNumber(std::string_view text);

// The lines of the body: every CR ends one, and a last line without a CR
// counts when it holds any byte. The first for the walk's End item.
uint32_t BodyLinesAtEnd(const MarkupItem& end);
uint32_t BodyLines(std::string_view text);
