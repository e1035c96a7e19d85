#include "reader/page_render.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/byte_scan.h"
#include "base/strings.h"
#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "graphics/text_drawing.h"
#include "platform/platform.h"
#include "reader/highlight.h"
#include "reader/history.h"
#include "reader/markup.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/text_position.h"

namespace {

constexpr uint8_t FullBlock = 0xDB;

void EmptyCells(uint8_t from, uint16_t y) {
  static constexpr auto Blocks = [] {
    std::array<uint8_t, TextColumns> cells{};
    cells.fill(FullBlock);
    return cells;
  }();
  static constexpr auto Blacks = [] {
    std::array<uint8_t, TextColumns> colours{};
    colours.fill(Background);
    return colours;
  }();
  if (from > LastColumn) return;
  DrawCells(ColumnX(from), y, Background, Blocks.data(), Blacks.data(),
            static_cast<size_t>(TextColumns - from));
}

// The characters of the line being laid out that are not drawn yet: cells
// side by side from FirstColumn on, drawn in one run when the line ends.
struct PendingCells {
  uint8_t FirstColumn;
  uint16_t Y;
  uint16_t Count;
  uint8_t Chars[256];
  uint8_t Colours[256];
};
PendingCells Pending;

void DrawPendingCells() {
  DrawCells(ColumnX(Pending.FirstColumn), Pending.Y, Background, Pending.Chars, Pending.Colours,
            Pending.Count);
  Pending.Count = 0;
}

// Queues count cells of one colour from column on. A line's run starts at
// column 0, so a full run is one whose next column wrapped past 255 to 0: it
// is drawn before the run goes on.
void QueueCells(uint8_t column, uint16_t y, uint8_t colour, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    if (Pending.Count == sizeof Pending.Chars) DrawPendingCells();
    if (Pending.Count == 0) {
      Pending.FirstColumn = column;
      Pending.Y = y;
    }
    const size_t room = sizeof Pending.Chars - Pending.Count;
    const size_t taken = count < room ? count : room;
    std::memcpy(Pending.Chars + Pending.Count, bytes, taken);
    std::memset(Pending.Colours + Pending.Count, colour, taken);
    Pending.Count = static_cast<uint16_t>(Pending.Count + taken);
    column = static_cast<uint8_t>(column + taken);
    bytes += taken;
    count -= taken;
  }
}

String255 PageIndicatorText() {
  String255 text = IntToText3(Reader.CurrentPage);
  Append(text, '/');
  Append(text, IntToText3(TextPages()).view());
  return text;
}

std::string_view Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

void UpdateCaption(const String255& indicator) {
  const std::string_view IssueCaption = BuiltInIssueTitle;
  std::string_view title = Trimmed(Reader.CurrentTitle.view());
  std::string caption;
  // A title that names the issue itself (the main menu's does) is not
  // preceded by the issue's name a second time.
  if (title.substr(0, IssueCaption.size()) != IssueCaption) {
    caption += IssueCaption;
    caption += " - ";
  }
  caption += title;
  caption += " - ";
  caption += indicator.view();
  platform::SetCaption(caption.c_str());
}

// The highlight is looked for before every character of columns 0 to 79, also
// inside an occurrence, so that overlapping occurrences join; only text in
// the normal colour takes the hit colour.
void ApplyHighlight(uint8_t column) {
  if (column < TextColumns && Reader.HighlightTerm.length > 0) MatchHighlightAt();
  if (Reader.HighlightCountdown > 0) {
    --Reader.HighlightCountdown;
    if (Reader.CurrentColour == NormalColour) Reader.CurrentColour = HitColour;
  } else if (Reader.CurrentColour == HitColour) {
    Reader.CurrentColour = NormalColour;
  }
}

void DrawOrdinaryCharacter(uint8_t b, uint8_t& column, uint16_t y) {
  ApplyHighlight(column);
  QueueCells(column, y, Reader.CurrentColour, &b, 1);
  if (Reader.CurrentColour == LinkColour && Reader.LinkCount > 0 && !Reader.LinkDropped) {
    Append(LinkRow(Reader.LinkCount).Label, static_cast<char>(b));
  }
  ++column;
  ++Reader.AbsPos;
  ++Reader.BufPos;
  // Ordinary characters move the window only when they leave it.
  if (Reader.BufPos > BufferSize) RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}

// True when the characters from here on need nothing but their cell, and
// in a link's label to be added to it: no highlight term to look for or to end.
bool CharactersArePlain() {
  return Reader.HighlightTerm.length == 0 && Reader.HighlightCountdown <= 0 &&
         Reader.CurrentColour != HitColour;
}

// The ordinary characters from the reading position (one inside the window)
// up to the next command byte, CR or 1Ah, the window's end or the text's:
// what DrawOrdinaryCharacter does for each, for the whole run at once.
void DrawPlainCharacters(uint8_t& column, uint16_t y, int32_t size) {
  const uint8_t* run = EntryReader.TextBuffer + (Reader.BufPos - 1);
  // The position may pass neither the window's end nor the text's.
  const int32_t most = std::min(BufferSize - Reader.BufPos, size - Reader.AbsPos) + 1;
  const int32_t length = 1 + static_cast<int32_t>(FirstOfThree(run + 1, static_cast<size_t>(most - 1),
                                                               MarkupEscape, CR, IgnoredByte));
  QueueCells(column, y, Reader.CurrentColour, run, static_cast<size_t>(length));
  if (Reader.CurrentColour == LinkColour && Reader.LinkCount > 0 && !Reader.LinkDropped) {
    Append(LinkRow(Reader.LinkCount).Label,
           std::string_view(reinterpret_cast<const char*>(run), static_cast<size_t>(length)));
  }
  column = static_cast<uint8_t>(column + length);
  Reader.AbsPos += length;
  Reader.BufPos += length;
  if (Reader.BufPos > BufferSize) RefillTextWindow(Reader.AbsPos, Reader.BufPos);
}

// Lays out the text from the reading position up to the CR that ends line
// 18 or the end of the text; the line after the last one drawn.
uint8_t DrawTextLines() {
  uint8_t column = 0;
  uint8_t line = 1;
  uint16_t y = LineY(line);
  // Nothing the page reads changes the text's size; the bytes come straight
  // from the window, as TextByte gives them.
  const int32_t size = TextSize();
  for (;;) {
    if (Reader.AbsPos > size) break;
    uint8_t b =
        Reader.BufPos >= 1 && Reader.BufPos <= BufferSize ? EntryReader.TextBuffer[Reader.BufPos - 1] : 0;
    if (line == LinesPerPage && b == CR) break;
    if (b == MarkupEscape) {
      ReadMarkupCommand(column, line);
    } else if (b == CR) {
      DrawPendingCells();
      if (column < LastColumn) EmptyCells(column, y);
      ++line;
      StepText();
      StepText();
      y = static_cast<uint16_t>(y + 16);
      column = 0;
    } else if (b == IgnoredByte) {
      StepText();
    } else if (Reader.BufPos >= 1 && Reader.BufPos <= BufferSize && CharactersArePlain()) {
      DrawPlainCharacters(column, y, size);
    } else {
      DrawOrdinaryCharacter(b, column, y);
    }
  }
  DrawPendingCells();
  if (column < LastColumn) EmptyCells(column, y);
  return static_cast<uint8_t>(line + 1);
}

// Tells the platform where the page's words stand, so that the host can
// offer them as text.
void DeclareTextPlaces() {
  platform::DeclareTextPlace(platform::TextPlace::Title, TitleX, TitleY, TitleWidth, 1);
  platform::DeclareTextPlace(platform::TextPlace::PageNumber, IndicatorX, IndicatorY, PageIndicatorWidth, 1);
  platform::DeclareTextPlace(platform::TextPlace::Body, ColumnX(0), LineY(1), TextColumns, LinesPerPage);
}

// The page's links as the host sees them: each where a click selects it.
void TellLinks() {
  platform::ScreenLink links[MaxLinks];
  for (uint8_t n = 1; n <= Reader.LinkCount; ++n) {
    const LinkEntry& link = LinkRow(n);
    links[n - 1] = platform::ScreenLink{reinterpret_cast<const uint8_t*>(link.Target.chars),
                                        link.Target.length,
                                        link.Page,
                                        reinterpret_cast<const uint8_t*>(link.Label.chars),
                                        link.Label.length,
                                        ColumnX(link.Column),
                                        LineY(link.Line),
                                        ColumnX(link.EndColumn),
                                        static_cast<uint16_t>(LineY(link.EndLine) + CellHeight)};
  }
  platform::PageLinksLaidOut(links, Reader.LinkCount);
}

}  // namespace

void EmptyLinesFrom(uint8_t line) {
  for (int k = line; k <= LinesPerPage; ++k) EmptyCells(0, LineY(static_cast<uint8_t>(k)));
}

void DrawPage() {
  HideCursor();
  SetButton(PreviousPageButton, Reader.CurrentPage == 1);
  SetButton(NextPageButton, Reader.CurrentPage == TextPages());
  SetButton(BackButton, History.HistoryDepth == 0);
  HideCursor();
  Reader.LinkCount = 0;
  Reader.LinkDropped = false;
  Reader.PictureCount = 0;
  DeclareTextPlaces();
  // Everything below is drawn in black and shows at once when the colours come back.
  BlankTextColours();
  DrawPageIndicator();
  HideCursor();
  Reader.LastLine = DrawTextLines();
  EmptyLinesFrom(Reader.LastLine);
  RestoreUiColours();
  if (Reader.SelectLastLink) {
    Reader.SelectedLink = Reader.LinkCount;
    Reader.SelectLastLink = false;
  }
  TellLinks();
  // The first picture named on the page is drawn last, so its palette stays.
  for (; Reader.PictureCount > 0; --Reader.PictureCount) {
    const PictureEntry& picture = PictureRow(Reader.PictureCount);
    ShowPictureAt(picture.Name.view(), picture.X, picture.Y, true);
  }
  ShowCursor();
}

std::string CentredText(std::string_view text, size_t width) {
  if (text.size() > width) text = text.substr(0, width);
  size_t left = (width - text.size()) / 2;
  size_t right = left + text.size() % 2;
  return std::string(left, ' ') + std::string(text) + std::string(right, ' ');
}

void ShowTitle(std::string_view text, bool draw) {
  PString<60> padded;
  Assign(padded, CentredText(text, TitleWidth));
  Reader.CurrentTitle = padded;
  DeclareTextPlaces();
  if (draw) DrawText(TitleX, TitleY, TitleColour, Background, padded.view());
}

void DrawPageIndicator() {
  HideCursor();
  // The text drawing then positions the window for its own bank again.
  SetWriteBank(2);
  String255 indicator = PageIndicatorText();
  DrawText(IndicatorX, IndicatorY, TitleColour, Background, indicator.view());
  ShowCursor();
  UpdateCaption(indicator);
}

void DrawLinkLabel(uint8_t n, bool selected) {
  if (n < 1 || n > Reader.LinkCount) return;
  const LinkEntry& link = LinkRow(n);
  HideCursor();
  DrawText(ColumnX(link.Column), LineY(link.Line), LinkColour, selected ? SelectedLinkBackground : Background,
           link.Label.view());
  ShowCursor();
}
