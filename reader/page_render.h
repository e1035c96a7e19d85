// Drawing the reader's page: the title bar, the page indicator, the text
// area with its colours, links and highlight, and the page's pictures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Draws the page that starts at the reading position: the buttons' states,
// the page number, 18 lines of text (the reading position ends on the CR
// that ends line 18, or past the end of the text), the link and picture
// tables, and then the pictures.
void DrawPage();
// Blanks every cell of the text area's lines from line to 18.
void EmptyLinesFrom(uint8_t line);
// text (its first width characters) centred in width columns; an odd blank
// goes to the right.
std::string CentredText(std::string_view text, size_t width);
// Centres text (its first 60 characters) in 60 columns, keeps it as the
// current title, and draws it in the title bar when draw is set.
void ShowTitle(std::string_view text, bool draw);
// The current page and the page count, "007/012", in the page indicator;
// also puts the title and the page into the window's caption.
void DrawPageIndicator();
// Redraws the label of link n on the selected-link background, or on black.
void DrawLinkLabel(uint8_t n, bool selected);
