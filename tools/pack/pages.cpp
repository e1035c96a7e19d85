#include "pages.h"

#include "reader/markup_codes.h"

namespace pack {

namespace {

constexpr char CR = '\r';
constexpr char Escape = static_cast<char>(MarkupEscape);
constexpr char PictureStart = static_cast<char>(PictureQuote);
constexpr char LinkStartQuote = static_cast<char>(LinkQuote);
constexpr char LinkEndCommand = static_cast<char>(LinkEndByte);

}  // namespace

PageCount CountPages(std::string_view text) {
  PageCount count;
  size_t at = text.find(CR);
  if (at == std::string_view::npos) return count;
  at += 2;
  int64_t lines = 0;
  bool lineOpen = false;
  while (at < text.size()) {
    char c = text[at];
    if (c == Escape && at + 1 < text.size()) {
      char command = text[at + 1];
      if (command == PictureStart || command == LinkStartQuote) {
        // The name runs to its closing quote; a CR before it leaves the
        // command unclosed and still ends the line, as the reader takes it.
        const char end[] = {command, CR};
        size_t close = text.find_first_of(std::string_view(end, 2), at + 2);
        lineOpen = true;
        if (close == std::string_view::npos || text[close] == CR) {
          count.unclosedCommand = true;
          at = close == std::string_view::npos ? text.size() : close;
        } else {
          at = close + 1;
        }
        continue;
      }
      if (command == LinkEndCommand || IsColourDigit(static_cast<uint8_t>(command))) {
        at += 2;
        lineOpen = true;
        continue;
      }
      // Any other byte after the escape is read as if the escape were not there.
      ++at;
      continue;
    }
    if (c == CR) {
      ++lines;
      lineOpen = false;
      at += 2;
      continue;
    }
    lineOpen = true;
    ++at;
  }
  if (lineOpen) ++lines;
  count.pages = lines == 0 ? 1 : (lines + LinesPerPage - 1) / LinesPerPage;
  return count;
}

}  // namespace pack
