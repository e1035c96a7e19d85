#include "reader/search.h"

#include <string>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/strings.h"
#include "graphics/cursor.h"
#include "graphics/pictures.h"
#include "graphics/text_drawing.h"
#include "platform/platform.h"
#include "reader/generated_page.h"
#include "reader/history.h"
#include "reader/keys.h"
#include "reader/page_render.h"
#include "reader/reader_loop.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/text_position.h"

SearchState SearchCounters;

namespace {

constexpr std::string_view ResultsName = "SEARCH.TXT";
constexpr std::string_view NotSearched[] = {"SEARCH.TXT", "BOOKMARK.TXT", "IMPRESUM.TXT", "KILEP.TXT"};
constexpr std::string_view HeaderWord = "Keres\x82s: ";
constexpr std::string_view SearchingWord = "Keresem...";
constexpr size_t ResultTitleWidth = 52;

constexpr uint16_t SearchingX = 270;
constexpr uint16_t SearchingY = 220;

// What one article's scan found, beside the hit counts.
struct ArticleScan {
  String255 Title;  // the first line, upper-cased
};

void DrawProgress() {
  bool shown = Cursor.CursorVisible;
  HideCursor();
  String255 progress = IntToText3(SearchCounters.ArticleNumber);
  Append(progress, '/');
  Append(progress, IntToText3(SearchCounters.ArticleCount).view());
  DrawText(IndicatorX, IndicatorY, TitleColour, Background, progress.view());
  if (shown) ShowCursor();
}

uint16_t PageOfLine(uint32_t crCount) {
  uint32_t page = crCount / LinesPerPage + (crCount % LinesPerPage > 0 ? 1 : 0);
  return page > HitCountPages ? 0 : static_cast<uint16_t>(page);
}

// One pass over the whole entry, title line and markup included, upper-casing
// the window in place. A byte that breaks a partial match is not compared
// again with the first character of the text.
ArticleScan ScanArticle(uint16_t row, const String255& text) {
  ArticleScan scan;
  const int32_t size = DirRow(row).Size;
  uint8_t* window = EntryReader.TextBuffer;
  if (window == nullptr) return scan;
  int32_t absPos = 1;
  int32_t bufPos = 1;
  size_t k = 1;
  uint32_t lineEnds = 0;
  bool collectingTitle = true;
  while (absPos <= size) {
    uint8_t b = UpcaseChar(window[bufPos - 1]);
    window[bufPos - 1] = b;
    if (b == CR) {
      ++lineEnds;
      collectingTitle = false;
    } else if (collectingTitle) {
      Append(scan.Title, static_cast<char>(b));
    }
    if (text.length > 0) {
      if (b != static_cast<uint8_t>(text.at1(k))) {
        k = 1;
      } else if (k < text.length) {
        ++k;
      } else {
        // The title line is page 0, which has no counter.
        uint16_t page = PageOfLine(lineEnds);
        if (page >= 1) ++SearchCounters.HitCounts[page - 1];
        ++SearchCounters.TotalHits;
        k = 1;
      }
    }
    ++bufPos;
    ++absPos;
    RefillTextWindow(absPos, bufPos);
  }
  return scan;
}

// Centred in 52 columns, the odd space after it; a longer title keeps its
// first 52 characters.
void WriteResultLine(uint16_t row, uint16_t page, const std::string& title) {
  std::string pageText = std::to_string(page);
  std::string line(LinkStart);
  line += DirRow(row).Name.view();
  line += ":" + pageText + "'" + title + "  " + pageText + ".OLDAL";
  line += LinkEnd;
  line += ": " + std::to_string(SearchCounters.HitCounts[page - 1]) + " tal\xA0lat";
  WriteGeneratedLine(line);
}

void WriteArticleResults(uint16_t row, const ArticleScan& scan) {
  const uint16_t lastPage = DirRow(row).Pages < HitCountPages ? DirRow(row).Pages : HitCountPages;
  std::string title = CentredText(scan.Title.view(), ResultTitleWidth);
  bool listed = false;
  for (uint16_t page = 1; page <= lastPage; ++page) {
    if (SearchCounters.HitCounts[page - 1] == 0) continue;
    listed = true;
    ++SearchCounters.ResultLines;
    WriteResultLine(row, page, title);
    ++SearchCounters.LineCount;
  }
  if (listed) ++SearchCounters.ArticlesWithHits;
}

void WriteHeader(std::string_view text) {
  std::string title(HeaderWord);
  title += text;
  ShowTitle(title, false);
  WriteGeneratedLine(title);
  // The second line end leaves an empty line under the header.
  std::string header = "           ";
  header += Yellow;
  header += Reader.CurrentTitle.view();
  header += Normal;
  header += "\r\n";
  WriteGeneratedLine(header);
}

std::string InYellow(uint32_t number) {
  return std::string(Yellow) + std::to_string(number) + std::string(Normal);
}

// The leading line end leaves an empty line above the totals.
void WriteSummary() {
  std::string line = "\r\n       \x99sszesen ";
  line += InYellow(SearchCounters.TotalHits) + " tal\xA0lat, ";
  line += InYellow(SearchCounters.ResultLines) + " oldalon, ";
  line += InYellow(SearchCounters.ArticlesWithHits) + " k\x81l\x94nb\x94z\x93 cikkben.";
  WriteGeneratedLine(line);
}

}  // namespace

void ResetSearch() { SearchCounters = SearchState{}; }

bool SearchableArticle(uint16_t row) {
  if (!ValidEntry(row)) return false;
  const PString<12>& name = DirRow(row).Name;
  if (ExtOf(name) != "TXT") return false;
  for (std::string_view excluded : NotSearched) {
    if (name == excluded) return false;
  }
  return true;
}

void Search(std::string_view text) {
  Assign(Reader.HighlightTerm, text);
  Assign(Reader.LastSearchTerm, text);
  ResetSearch();
  const uint16_t results = FindEntry(ResultsName);
  BeginGeneratedPage(results);
  WriteHeader(text);
  SearchCounters.LineCount = 1;
  for (uint16_t row = 1; row <= Archive.RowCount; ++row) {
    if (SearchableArticle(row)) ++SearchCounters.ArticleCount;
  }
  String255 wanted = MakePString<255>(text);
  UpcaseText(wanted);
  for (uint16_t row = 1; row <= Archive.RowCount; ++row) {
    if (!SearchableArticle(row)) continue;
    ++SearchCounters.ArticleNumber;
    DrawProgress();
    for (uint32_t& count : SearchCounters.HitCounts) count = 0;
    LoadEntryHead(row);
    ArticleScan scan = ScanArticle(row, wanted);
    WriteArticleResults(row, scan);
  }
  WriteSummary();
  SearchCounters.LineCount += 3;
  FinishGeneratedPage(PagesForLines(SearchCounters.LineCount));
}

void SearchPrompt() {
  HideCursor();
  const PString<60> kept = Reader.CurrentTitle;
  String255 input;
  uint8_t key = 0;
  for (;;) {
    ShowTitle(input.view(), true);
    key = platform::ReadKeyByte();
    if (key == Enter || key == Escape) break;
    if (key == Backspace) {
      if (input.length > 0) --input.length;
    } else if (key == 0) {
      platform::ReadKeyByte();
    } else if (key >= 32 && input.length < SearchPromptLength) {
      Append(input, static_cast<char>(key));
    }
  }
  if (key == Escape) {
    ShowTitle(kept.view(), true);
    ShowCursor();
    return;
  }
  std::string title(HeaderWord);
  title += input.view();
  ShowTitle(title, true);
  PushHistory();
  BlankTextColours();
  EmptyLinesFrom(1);
  DrawText(SearchingX, SearchingY, NormalColour, Background, SearchingWord);
  RestoreUiColours();
  Search(input.view());
  Assign(Reader.NextTarget, ResultsName);
  Reader.ReturnPage = 0;
  Reader.ReturnLink = 0;
  Reader.Leave = true;
  ShowCursor();
}
