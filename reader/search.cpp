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

// UpcaseChar for every byte value, looked up once per byte of the scan.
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

// Upper-cases count bytes in place, as the table does. Sixteen bytes at a
// time, a..z lose 20h at once; the few bytes above 7Fh among them (the
// accented letters) then go through the table one by one.
void UpcaseInPlace(uint8_t* bytes, size_t count, const UpcaseTable& table) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i belowA = _mm_set1_epi8('a' - 1 - 128);
  const __m128i aboveZ = _mm_set1_epi8('z' + 1 - 128);
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i caseBit = _mm_set1_epi8(0x20);
  for (; i + 16 <= count; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    // Signed comparisons on the bytes shifted by 80h order them as unsigned.
    const __m128i shifted = _mm_xor_si128(block, flip);
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(shifted, belowA), _mm_cmplt_epi8(shifted, aboveZ));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i),
                     _mm_sub_epi8(block, _mm_and_si128(lower, caseBit)));
    // Bytes above 7Fh are no letters a..z, so they are still as they were.
    for (auto high = static_cast<unsigned>(_mm_movemask_epi8(block)); high != 0; high &= high - 1) {
      uint8_t& byte = bytes[i + static_cast<size_t>(__builtin_ctz(high))];
      byte = table.Upper[byte];
    }
  }
#endif
  for (; i < count; ++i) bytes[i] = table.Upper[bytes[i]];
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

// The first index from i on below count whose byte is value, else count.
size_t FindByte(const uint8_t* bytes, size_t i, size_t count, uint8_t value) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
  for (; i + 16 <= count; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted));
    if (found != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
  }
#endif
  while (i < count && bytes[i] != value) ++i;
  return i;
}

// Looks for the text in count bytes that are already upper-cased. With no
// partial match, the bytes up to the next one equal to the text's first
// character cannot change anything but the line count, so they are passed
// over in one tight loop; line ends are counted only when a hit needs them.
void ScanBytes(const uint8_t* bytes, size_t count, const uint8_t* wanted, size_t length, ScanState& state) {
  size_t counted = 0;  // line ends are counted in bytes[0, counted)
  auto lineEndsThrough = [&](size_t i) {
    state.LineEnds += static_cast<uint32_t>(std::count(bytes + counted, bytes + i + 1, CR));
    counted = i + 1;
    return state.LineEnds;
  };
  size_t i = 0;
  while (i < count) {
    if (state.Matched == 0) {
      i = FindByte(bytes, i, count, wanted[0]);
      if (i == count) break;
    }
    // A byte that breaks a partial match is not compared again with the
    // first character.
    if (bytes[i] != wanted[state.Matched]) {
      state.Matched = 0;
    } else if (++state.Matched == length) {
      CountHit(lineEndsThrough(i));
      state.Matched = 0;
    }
    ++i;
  }
  lineEndsThrough(count - 1);
}

// One pass over the whole entry, title line and markup included, upper-casing
// the window in place. The window is refilled only when the position passes
// its end.
ArticleScan ScanArticle(uint16_t row, const String255& text) {
  ArticleScan scan;
  const int32_t size = DirRow(row).Size;
  uint8_t* window = EntryReader.TextBuffer;
  if (window == nullptr) return scan;
  const UpcaseTable& table = Upcased();
  uint8_t wanted[255];
  const size_t length = text.length;
  for (size_t i = 0; i < length; ++i) wanted[i] = static_cast<uint8_t>(text.chars[i]);
  ScanState state{0, 0, true};
  int32_t absPos = 1;
  int32_t bufPos = 1;
  while (absPos <= size) {
    const int32_t inWindow = BufferSize - bufPos + 1;
    const int32_t inText = size - absPos + 1;
    const size_t count = static_cast<size_t>(inWindow < inText ? inWindow : inText);
    uint8_t* bytes = window + (bufPos - 1);
    UpcaseInPlace(bytes, count, table);
    if (state.CollectingTitle) {
      const uint8_t* end = std::find(bytes, bytes + count, CR);
      for (const uint8_t* b = bytes; b < end; ++b) Append(scan.Title, static_cast<char>(*b));
      state.CollectingTitle = end == bytes + count;
    }
    if (length > 0) {
      ScanBytes(bytes, count, wanted, length, state);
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
