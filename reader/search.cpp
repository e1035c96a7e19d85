#include "reader/search.h"

#include <algorithm>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/strings.h"
#include "graphics/cursor.h"
#include "graphics/pictures.h"
#include "graphics/text_drawing.h"
#include "platform/platform.h"
#include "reader/generated_page.h"
#include "reader/history.h"
#include "reader/page_render.h"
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

// UpcaseChar for every byte value.
struct UpcaseTable {
  uint8_t Upper[256];
};

const UpcaseTable& Upcased() {
  static const UpcaseTable table = [] {
    UpcaseTable made{};
    for (int c = 0; c < 256; ++c) made.Upper[c] = UpcaseChar(static_cast<uint8_t>(c));
    return made;
  }();
  return table;
}

// Kinds of bytes for the skip, as bits of SearchTerm::Kind.
constexpr uint8_t StartsText = 1;  // upper-cases to the first character
constexpr uint8_t GoesOnText = 2;  // upper-cases to the first or the second

// The text looked for, upper-cased, and what the scan skips to: a byte that
// upper-cases to the first character and, for a longer text, is followed by
// one that upper-cases to the first or the second. The article's bytes are
// not upper-cased in place: from such a byte on they go through the table
// one by one as they are compared.
struct SearchTerm {
  uint8_t Wanted[255];
  size_t Length;
  uint8_t Kind[256];  // StartsText, GoesOnText
  // The same bytes as sets for sixteen compares at a time; Sets is false
  // when there are more of them than places (never with the accents table),
  // and the kinds are looked up byte by byte instead.
  uint8_t Starts[2];
  uint8_t GoesOn[4];
  bool Sets;
};

SearchTerm MakeSearchTerm(const String255& text) {
  const UpcaseTable& table = Upcased();
  SearchTerm term{};
  term.Length = text.length;
  for (size_t i = 0; i < term.Length; ++i) term.Wanted[i] = static_cast<uint8_t>(text.chars[i]);
  if (term.Length == 0) return term;
  const uint8_t second = term.Length > 1 ? term.Wanted[1] : term.Wanted[0];
  size_t starts = 0;
  size_t goesOn = 0;
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<uint8_t>(c);
    const uint8_t upper = table.Upper[c];
    if (upper == term.Wanted[0]) {
      term.Kind[c] |= StartsText;
      if (starts < 2) term.Starts[starts] = byte;
      ++starts;
    }
    if (upper == term.Wanted[0] || upper == second) {
      term.Kind[c] |= GoesOnText;
      if (goesOn < 4) term.GoesOn[goesOn] = byte;
      ++goesOn;
    }
  }
  // A set of fewer bytes repeats its first; an empty one (a first character
  // that no byte upper-cases to) leaves the kinds to find that nothing starts.
  term.Sets = starts >= 1 && starts <= 2 && goesOn <= 4;
  for (size_t i = starts; term.Sets && i < 2; ++i) term.Starts[i] = term.Starts[0];
  for (size_t i = goesOn; term.Sets && i < 4; ++i) term.GoesOn[i] = term.GoesOn[0];
  return term;
}

// The search's progress through one article, carried from one window of the
// text to the next.
struct ScanState {
  size_t Matched;  // characters of the text matched so far (k - 1)
  uint32_t LineEnds;
  bool CollectingTitle;
};

void CountHit(uint32_t lineEnds) {
  // The title line is page 0, which has no counter.
  uint16_t page = PageOfLine(lineEnds);
  if (page >= 1) ++SearchCounters.HitCounts[page - 1];
  ++SearchCounters.TotalHits;
}

// How many of the bytes from index from up to (not with) to are CR.
uint32_t CountLineEnds(const uint8_t* bytes, size_t from, size_t to) {
  uint32_t count = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8(static_cast<char>(CR));
  while (from + 16 <= to) {
    // Each byte lane counts down by one for a CR, at most 255 blocks deep.
    __m128i lanes = _mm_setzero_si128();
    const size_t blocks = std::min<size_t>((to - from) / 16, 255);
    for (size_t b = 0; b < blocks; ++b, from += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, cr));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    count += static_cast<uint32_t>(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; from < to; ++from) count += bytes[from] == CR ? 1 : 0;
  return count;
}

// The first index from i on below count where a match may begin that the
// byte-by-byte scan would not see fail at once: a byte that upper-cases to
// the first character, followed by one that upper-cases to the first or the
// second (or by the end of the bytes; for a one-character text, by
// anything); else count. A first character followed by anything else fails
// on that next byte, which then starts nothing either, so both are passed
// over as the plain scan would.
size_t NextStart(const uint8_t* bytes, size_t i, size_t count, const SearchTerm& term) {
  const bool single = term.Length == 1;
#if defined(__SSE2__)
  if (term.Sets) {
    const __m128i start0 = _mm_set1_epi8(static_cast<char>(term.Starts[0]));
    const __m128i start1 = _mm_set1_epi8(static_cast<char>(term.Starts[1]));
    const __m128i on0 = _mm_set1_epi8(static_cast<char>(term.GoesOn[0]));
    const __m128i on1 = _mm_set1_epi8(static_cast<char>(term.GoesOn[1]));
    const __m128i on2 = _mm_set1_epi8(static_cast<char>(term.GoesOn[2]));
    const __m128i on3 = _mm_set1_epi8(static_cast<char>(term.GoesOn[3]));
    const __m128i any = single ? _mm_set1_epi8(-1) : _mm_setzero_si128();
    for (; i + 17 <= count; i += 16) {
      const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 1));
      const __m128i starts = _mm_or_si128(_mm_cmpeq_epi8(here, start0), _mm_cmpeq_epi8(here, start1));
      const __m128i goesOn =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, on0), _mm_cmpeq_epi8(next, on1)),
                       _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(next, on2), _mm_cmpeq_epi8(next, on3)), any));
      const int found = _mm_movemask_epi8(_mm_and_si128(starts, goesOn));
      if (found != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
  }
#endif
  for (; i < count; ++i) {
    if ((term.Kind[bytes[i]] & StartsText) == 0) continue;
    if (single || i + 1 == count || (term.Kind[bytes[i + 1]] & GoesOnText) != 0) break;
  }
  return i;
}

// Looks for the text in count bytes, each upper-cased through the table
// when it is compared. With no partial match, the bytes up to the next
// possible start are passed over in one tight loop; line ends are counted
// only when a hit needs them.
void ScanBytes(const uint8_t* bytes, size_t count, const SearchTerm& term, const UpcaseTable& table,
               ScanState& state) {
  size_t counted = 0;  // line ends are counted in bytes[0, counted)
  auto lineEndsThrough = [&](size_t i) {
    state.LineEnds += CountLineEnds(bytes, counted, i + 1);
    counted = i + 1;
    return state.LineEnds;
  };
  size_t i = 0;
  while (i < count) {
    if (state.Matched == 0) {
      i = NextStart(bytes, i, count, term);
      if (i == count) break;
    }
    // A byte that breaks a partial match is not compared again with the
    // first character.
    if (table.Upper[bytes[i]] != term.Wanted[state.Matched]) {
      state.Matched = 0;
    } else if (++state.Matched == term.Length) {
      CountHit(lineEndsThrough(i));
      state.Matched = 0;
    }
    ++i;
  }
  lineEndsThrough(count - 1);
}

// One pass over the whole entry, title line and markup included, the window
// read as it is. The window is refilled only when the position passes its
// end.
ArticleScan ScanArticle(uint16_t row, const SearchTerm& term) {
  ArticleScan scan;
  const int32_t size = DirRow(row).Size;
  const uint8_t* window = EntryReader.TextBuffer;
  if (window == nullptr) return scan;
  const UpcaseTable& table = Upcased();
  ScanState state{0, 0, true};
  int32_t absPos = 1;
  int32_t bufPos = 1;
  while (absPos <= size) {
    const int32_t inWindow = BufferSize - bufPos + 1;
    const int32_t inText = size - absPos + 1;
    const size_t count = static_cast<size_t>(inWindow < inText ? inWindow : inText);
    const uint8_t* bytes = window + (bufPos - 1);
    if (state.CollectingTitle) {
      const uint8_t* end = std::find(bytes, bytes + count, CR);
      for (const uint8_t* b = bytes; b < end; ++b) Append(scan.Title, static_cast<char>(table.Upper[*b]));
      state.CollectingTitle = end == bytes + count;
    }
    if (term.Length > 0) {
      ScanBytes(bytes, count, term, table, state);
    }
    bufPos += static_cast<int32_t>(count);
    absPos += static_cast<int32_t>(count);
    if (bufPos > BufferSize) RefillTextWindow(absPos, bufPos);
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
  const SearchTerm term = MakeSearchTerm(wanted);
  for (uint16_t row = 1; row <= Archive.RowCount; ++row) {
    if (!SearchableArticle(row)) continue;
    ++SearchCounters.ArticleNumber;
    DrawProgress();
    for (uint32_t& count : SearchCounters.HitCounts) count = 0;
    LoadEntryBytes(row);
    ArticleScan scan = ScanArticle(row, term);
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
  platform::ShowPrompt(platform::Prompt::SearchText, SearchPromptLength);
  for (;;) {
    ShowTitle(input.view(), true);
    key = platform::ReadKeyByte();
    if (key == keys::Enter.character || key == keys::Escape.character) break;
    if (key == keys::Backspace.character) {
      if (input.length > 0) --input.length;
    } else if (key == 0) {
      platform::ReadKeyByte();
    } else if (key >= 32 && input.length < SearchPromptLength) {
      Append(input, static_cast<char>(key));
    }
  }
  platform::ShowPrompt(platform::Prompt::None, 0);
  if (key == keys::Escape.character) {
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
