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
        size_t close = text.find(command, at + 2);
        if (close == std::string_view::npos) {
          count.unclosedCommand = true;
          at = text.size();
        } else {
          at = close + 1;
        }
        lineOpen = true;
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
