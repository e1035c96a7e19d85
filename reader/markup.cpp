#include "reader/markup.h"

#include "base/strings.h"
#include "reader/markup_walk.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/text_position.h"

namespace {

constexpr uint8_t ColourTable[6] = {NormalColour, HitColour,   GreenColour,
                                    BlueColour,   TitleColour, CyanColour};

// A quoted part runs up to its closing byte; a CR or the end of the text
// inside it means the quote was never closed.
bool AtUnclosedEnd() { return PastTextEnd() || TextByte() == CR; }

// True on the closing quote (never on a CR or past the end of the text).
bool ReachesQuote(uint8_t quote) { return !AtUnclosedEnd() && TextByte() == quote; }

void ReadPicture(uint8_t column, uint8_t line) {
  StepText();
  PString<12> name;
  while (!ReachesQuote(PictureQuote)) {
    if (AtUnclosedEnd()) return;
    Append(name, static_cast<char>(UpcaseChar(TextByte())));
    StepText();
  }
  StepText();
  if (Reader.PictureCount >= MaxPictures) return;
  PictureEntry& row = PictureRow(++Reader.PictureCount);
  row.Name = name;
  row.X = ColumnX(column);
  row.Y = LineY(line);
}

void ReadLink(uint8_t column, uint8_t line) {
  StepText();
  PString<12> target;
  String255 pageText;
  while (!ReachesQuote(LinkQuote)) {
    if (AtUnclosedEnd()) return;
    Append(target, static_cast<char>(UpcaseChar(TextByte())));
    StepText();
    if (!PastTextEnd() && TextByte() == PageSeparator) {
      StepText();
      while (!ReachesQuote(LinkQuote)) {
        if (AtUnclosedEnd()) return;
        Append(pageText, static_cast<char>(TextByte()));
        StepText();
      }
    }
  }
  Reader.SavedColour = Reader.CurrentColour;
  Reader.CurrentColour = LinkColour;
  StepText();
  Reader.LinkDropped = Reader.LinkCount >= MaxLinks;
  if (Reader.LinkDropped) return;
  LinkEntry& row = LinkRow(++Reader.LinkCount);
  row = LinkEntry{};
  row.Target = target;
  row.Page = MarkupPageNumber(pageText.view());
  row.Line = line;
  row.Column = column;
  row.EndLine = line;
  row.EndColumn = column;
}

void ReadLinkEnd(uint8_t column, uint8_t line) {
  // With no link of this page to close (the label began on an earlier page,
  // or the table was full) only the colour comes back.
  if (Reader.LinkCount > 0 && !Reader.LinkDropped) {
    LinkEntry& row = LinkRow(Reader.LinkCount);
    row.EndLine = line;
    row.EndColumn = column;
  }
  StepText();
  Reader.CurrentColour = Reader.SavedColour;
}

}  // namespace

uint8_t ColourOfDigit(uint8_t digit) { return ColourTable[digit - FirstColourDigit]; }

void ReadMarkupCommand(uint8_t column, uint8_t line) {
  StepText();
  if (PastTextEnd()) return;
  uint8_t command = TextByte();
  if (command == PictureQuote) {
    ReadPicture(column, line);
  } else if (command == LinkQuote) {
    ReadLink(column, line);
  } else if (command == LinkEndByte) {
    ReadLinkEnd(column, line);
  } else if (IsColourDigit(command)) {
    Reader.CurrentColour = ColourOfDigit(command);
    StepText();
  }
}
