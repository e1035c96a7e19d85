#include "reader/markup_walk.h"

#include "base/strings.h"
#include "reader/text_position.h"

namespace {

uint8_t ByteAt(const MarkupWalk& walk, size_t at) { return static_cast<uint8_t>(walk.Text[at]); }

bool InText(const MarkupWalk& walk, size_t at) { return at < walk.Text.size(); }

// A quoted part ends at its closing byte; a CR or the end of the text before
// it means the quote was never closed.
bool AtUnclosedEnd(const MarkupWalk& walk, size_t at) { return !InText(walk, at) || ByteAt(walk, at) == CR; }

MarkupItem ItemHere(const MarkupWalk& walk, MarkupItemKind kind) {
  MarkupItem item{};
  item.Kind = kind;
  item.Line = walk.Line;
  item.Column = walk.Column;
  item.Offset = walk.At;
  return item;
}

// The command stays unread: the walk goes on at the CR (or the text's end)
// that cut it off, so its line ends as usual.
MarkupItem Unclosed(MarkupWalk& walk, const MarkupItem& command, size_t at) {
  MarkupItem item = command;
  item.Kind = MarkupItemKind::Unclosed;
  item.Code = command.Kind == MarkupItemKind::Picture ? PictureQuote : LinkQuote;
  item.Name = {};
  walk.At = at;
  return item;
}

// at is on the byte after the quote.
MarkupItem ReadPicture(MarkupWalk& walk, MarkupItem item, size_t at) {
  while (AtUnclosedEnd(walk, at) || ByteAt(walk, at) != PictureQuote) {
    if (AtUnclosedEnd(walk, at)) return Unclosed(walk, item, at);
    Append(item.Name, static_cast<char>(UpcaseChar(ByteAt(walk, at))));
    ++at;
  }
  walk.At = at + 1;
  return item;
}

// at is on the byte after the quote. The target's first byte is never taken
// for the page separator.
MarkupItem ReadLink(MarkupWalk& walk, MarkupItem item, size_t at) {
  while (AtUnclosedEnd(walk, at) || ByteAt(walk, at) != LinkQuote) {
    if (AtUnclosedEnd(walk, at)) return Unclosed(walk, item, at);
    Append(item.Name, static_cast<char>(UpcaseChar(ByteAt(walk, at))));
    ++at;
    if (InText(walk, at) && ByteAt(walk, at) == PageSeparator) {
      const size_t pageStart = ++at;
      while (AtUnclosedEnd(walk, at) || ByteAt(walk, at) != LinkQuote) {
        if (AtUnclosedEnd(walk, at)) return Unclosed(walk, item, at);
        ++at;
      }
      item.PageGiven = true;
      item.PageText = walk.Text.substr(pageStart, at - pageStart);
      // The page drawing keeps the page part in a String255.
      item.Page = MarkupPageNumber(MakePString<255>(item.PageText).view());
    }
  }
  walk.At = at + 1;
  return item;
}

// walk.At is on an escape.
MarkupItem ReadCommand(MarkupWalk& walk) {
  MarkupItem item = ItemHere(walk, MarkupItemKind::LoneEscape);
  const size_t at = walk.At + 1;
  if (!InText(walk, at)) {
    walk.At = at;
    return item;
  }
  const uint8_t command = ByteAt(walk, at);
  if (command == PictureQuote) {
    item.Kind = MarkupItemKind::Picture;
    return ReadPicture(walk, item, at + 1);
  }
  if (command == LinkQuote) {
    item.Kind = MarkupItemKind::Link;
    return ReadLink(walk, item, at + 1);
  }
  if (command == LinkEndByte) {
    item.Kind = MarkupItemKind::LabelEnd;
    walk.At = at + 1;
  } else if (IsColourDigit(command)) {
    item.Kind = MarkupItemKind::Colour;
    item.Code = command;
    walk.At = at + 1;
  } else {
    // The byte after the escape is read as if the escape were not there.
    walk.At = at;
  }
  return item;
}

MarkupItem ReadCharacters(MarkupWalk& walk) {
  MarkupItem item = ItemHere(walk, MarkupItemKind::Characters);
  size_t at = walk.At;
  while (InText(walk, at)) {
    const uint8_t b = ByteAt(walk, at);
    if (b == MarkupEscape || b == CR || b == IgnoredByte) break;
    ++at;
  }
  item.Length = at - walk.At;
  walk.Column = static_cast<uint8_t>(walk.Column + item.Length);
  walk.At = at;
  return item;
}

}  // namespace

MarkupWalk StartMarkupWalk(std::string_view text) {
  const size_t titleEnd = text.find(static_cast<char>(CR));
  const size_t body = titleEnd == std::string_view::npos ? text.size() : titleEnd + 2;
  return MarkupWalk{text, body, body, 1, 0};
}

MarkupItem NextMarkupItem(MarkupWalk& walk) {
  while (InText(walk, walk.At) && ByteAt(walk, walk.At) == IgnoredByte) ++walk.At;
  if (!InText(walk, walk.At)) {
    MarkupItem end = ItemHere(walk, MarkupItemKind::End);
    end.Offset = walk.Text.size();
    end.Length = walk.LineStart < walk.Text.size() ? walk.Text.size() - walk.LineStart : 0;
    return end;
  }
  const uint8_t b = ByteAt(walk, walk.At);
  if (b == MarkupEscape) return ReadCommand(walk);
  if (b != CR) return ReadCharacters(walk);
  MarkupItem item = ItemHere(walk, MarkupItemKind::LineEnd);
  walk.At += 2;
  walk.LineStart = walk.At;
  ++walk.Line;
  walk.Column = 0;
  return item;
}

uint16_t MarkupPageNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return 0;
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<uint32_t>(c - '0');
    if (value > 0xFFFF) return 0;
  }
  return negative ? 0 : static_cast<uint16_t>(value);
}

uint32_t BodyLinesAtEnd(const MarkupItem& end) { return end.Length > 0 ? end.Line : end.Line - 1; }

uint32_t BodyLines(std::string_view text) {
  MarkupWalk walk = StartMarkupWalk(text);
  MarkupItem item = NextMarkupItem(walk);
  while (item.Kind != MarkupItemKind::End) item = NextMarkupItem(walk);
  return BodyLinesAtEnd(item);
}
