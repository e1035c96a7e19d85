// The commands of the article markup, read one byte at a time from the text
// window while a page is drawn.
#pragma once

#include <cstdint>

#include "reader/markup_codes.h"

// Reads the command whose escape is at the reading position, for the
// character position (column, line) of the page being drawn: a picture goes
// into the picture table, a link into the link table, a link end closes the
// link opened last, a colour command sets the current colour. An escape
// before any other byte is dropped and the position is left on that byte.
//
// A name, target or page part that meets a CR or the end of the text before
// its closing quote drops its command and leaves the position on the CR, so
// the line ends as usual. Commands beyond the tables' rows are read and
// dropped; the colours of a dropped link still change as for any link.
void ReadMarkupCommand(uint8_t column, uint8_t line);

// The colour that the command digit '0'..'5' selects.
uint8_t ColourOfDigit(uint8_t digit);
