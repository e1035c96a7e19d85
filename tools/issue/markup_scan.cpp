/*
 * Walks a text entry once and collects its picture and link commands with name, page and line,
 * stepping over colours, link ends and plain text. The first line is skipped, and a text without
 * CR yields no commands. Broken markup is not refused: a name without its closing quote runs to
 * the end of the text.
 */
#include "markup_scan.h"

#include <cstdint>

#include "reader/markup_codes.h"

namespace {

constexpr char CR = '\r';
constexpr size_t NameCapacity = 12;

uint8_t ByteAt(std::string_view text, size_t at) { return static_cast<uint8_t>(text[at]); }

void AddNameByte(std::string& name, char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Bytes past the twelfth are dropped, so a longer name is cut and not refused.
  if (name.size() < NameCapacity) name.push_back(c);
}

// A signed decimal number after optional blanks; 0 when the text is none.
long PageNumber(std::string_view text) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
  if (at == text.size()) return 0;
  long value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return 0;
    // Digits are ignored once value reaches 1000000, which prevents overflow: 12345678 reads as
    // 1234567.
    if (value < 1000000) value = value * 10 + (text[at] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

ScannedText ScanMarkup(std::string_view text) {
  ScannedText scanned;
  size_t at = text.find(CR);
  if (at == std::string_view::npos) return scanned;
  // Skips the CR and the byte after it, whatever that byte is.
  at += 2;
  int line = 2;
  while (at < text.size()) {
    const char c = text[at];
    if (c == CR) {
      ++line;
      at += 2;
      continue;
    }
    if (ByteAt(text, at) != MarkupEscape || at + 1 >= text.size()) {
      ++at;
      continue;
    }
    const uint8_t command = ByteAt(text, at + 1);
    at += 2;
    if (command != PictureQuote && command != LinkQuote) {
      // A link end or a colour takes its byte; any other byte is read as text.
      if (command == LinkEndByte || IsColourDigit(command)) continue;
      // Steps back to read the byte after the escape again, since it may be a CR that has to be
      // counted.
      --at;
      continue;
    }
    MarkupCommand found;
    found.line = line;
    if (command == PictureQuote) {
      found.kind = MarkupCommand::Kind::Picture;
      while (at < text.size() && ByteAt(text, at) != PictureQuote) AddNameByte(found.name, text[at++]);
    } else {
      found.kind = MarkupCommand::Kind::Link;
      bool first = true;
      while (at < text.size() && ByteAt(text, at) != LinkQuote) {
        // A separator in first place belongs to the name; a later one starts the page number.
        if (ByteAt(text, at) == PageSeparator && !first) {
          size_t close = text.find(static_cast<char>(LinkQuote), at + 1);
          if (close == std::string_view::npos) close = text.size();
          found.page = PageNumber(text.substr(at + 1, close - at - 1));
          found.pageGiven = true;
          at = close;
          break;
        }
        AddNameByte(found.name, text[at++]);
        first = false;
      }
    }
    ++at;  // the closing quote
    scanned.commands.push_back(found);
  }
  return scanned;
}
