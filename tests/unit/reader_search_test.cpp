// The search: which articles it reads, how it matches, the results page it
// writes into the SEARCH.TXT slot, and the reader's search prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/generated_page.h"
#include "reader/history.h"
#include "reader/page_render.h"
#include "reader/reader_input.h"
#include "reader/reader_state.h"
#include "reader/search.h"
#include "reader_screen.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

// Where a search reads the articles from: the archive file, or the copy of it that UploadArchive
// puts in XMS. The page tests run over both and expect the same bytes.
enum class Source { File, Xms };

// gtest puts this text into the test's name, so it has to be plain letters and differ between the
// two values.
std::string SourceName(const testing::TestParamInfo<Source>& info) {
  return info.param == Source::File ? "File" : "Xms";
}

// The row that Search overwrites with its results. Its own text holds "alma", so a search that
// read this slot as an article would show up as an extra hit in the totals below.
const FixtureEntry ResultsSlot = {"SEARCH.TXT", "Keres\r\nalma\r\n", 1};

// The screen fixture with the entries and the results slot at the end.
void StartSearch(std::vector<FixtureEntry> entries, Source source = Source::File) {
  // The slot goes last, so a results page longer than its 13 bytes has no row after it to run
  // into.
  entries.push_back(ResultsSlot);
  StartScreenFixture(entries);
  ResetShell();
  ResetReader();
  ResetSearch();
  ResetGeneratedPage();
  if (source == Source::Xms) {
    UploadArchive();
    // A failed ASSERT leaves this helper but not the test that called it, which then runs on
    // without the XMS copy.
    ASSERT_TRUE(Xms.XmsInUse);
  }
}

// Reads the page back through the entry reader, as the reader itself would. This refills the text
// window, so a test that checks what the search left there must do so before calling this.
std::string ResultsPage() {
  const uint16_t row = FindEntry("SEARCH.TXT");
  int32_t count = LoadEntryHead(row);
  return std::string(reinterpret_cast<const char*>(EntryReader.TextBuffer), static_cast<size_t>(count));
}

// Line n (from 0) of the results page, without its line end.
std::string ResultsLine(int n) {
  std::string page = ResultsPage();
  size_t start = 0;
  for (int i = 0; i < n; ++i) start = page.find("\r\n", start) + 2;
  return page.substr(start, page.find("\r\n", start) - start);
}

std::string Spaces(size_t n) { return std::string(n, ' '); }

// lines "x" ... with the given lines (1-based body line numbers) replaced.
std::string Body(int lineCount, std::vector<std::pair<int, std::string>> lines) {
  std::vector<std::string> body(lineCount, "x");
  for (auto& [line, text] : lines) body[line - 1] = text;
  std::string text;
  for (const std::string& line : body) text += line + "\r\n";
  return text;
}

class SearchPageTest : public testing::TestWithParam<Source> {};

TEST_P(SearchPageTest, WritesTheResultsPageByteForByte) {
  // PIC.PCX, IMPRESUM.TXT and BOOKMARK.TXT hold the word but must not be read. HELP.TXT is read
  // and has no hit, so it counts as searched but gets no line.
  StartSearch({{"PIC.PCX", "alma"},
               {"A.TXT", TextEntry("Alma fa", Body(20, {{1, "alma alma"}, {19, "ALMA"}})), 2},
               {"HELP.TXT", TextEntry("Help", "no hit\r\n"), 1},
               {"IMPRESUM.TXT", TextEntry("Imp", "alma\r\n"), 1},
               {"B.TXT", TextEntry("Bee", "k\x94rte alma\r\n"), 1},
               {"BOOKMARK.TXT", TextEntry("Bm", "alma\r\n"), 1}},
              GetParam());
  Search("alma");
  // The window holds the last of the three articles searched.
  EXPECT_EQ(EntryReader.CurrentEntry, FindEntry("B.TXT"));
  // The total of 5 is one more than the 2 + 1 + 1 of the lines: the "Alma" in the title of A.TXT
  // lies before page 1 and gets no line. The digits of the totals start new literals because
  // "\x345" would be read as a single escape.
  const std::string expected =
      "Keres\x82s: alma\r\n"
      "           \xEF\x34" +
      Spaces(23) + "Keres\x82s: alma" + Spaces(24) +
      "\xEF\x30\r\n\r\n"
      "\xEF'A.TXT:1'" +
      Spaces(22) + "ALMA FA" + Spaces(23) +
      "  1.OLDAL\xEF\xEF: 2 tal\xA0lat\r\n"
      "\xEF'A.TXT:2'" +
      Spaces(22) + "ALMA FA" + Spaces(23) +
      "  2.OLDAL\xEF\xEF: 1 tal\xA0lat\r\n"
      "\xEF'B.TXT:1'" +
      Spaces(24) + "BEE" + Spaces(25) +
      "  1.OLDAL\xEF\xEF: 1 tal\xA0lat\r\n"
      "\r\n       \x99sszesen \xEF\x34"
      "5\xEF\x30 tal\xA0lat, \xEF\x34"
      "3\xEF\x30 oldalon, \xEF\x34"
      "2\xEF\x30 "
      "k\x81l\x94nb\x94z\x93 cikkben.\r\n";
  EXPECT_EQ(ResultsPage(), expected);
  const DirEntry& row = DirRow(FindEntry("SEARCH.TXT"));
  EXPECT_EQ(row.Size, static_cast<int32_t>(expected.size()));
  EXPECT_EQ(row.Pages, 1);
  // The typed text, not upper-cased, is highlighted from now on.
  EXPECT_EQ(Reader.HighlightTerm.view(), "alma");
  EXPECT_EQ(Reader.LastSearchTerm.view(), "alma");
  // The heading is centred in 60 columns: 13 characters leave 47, of which 23 go left and the odd
  // one right.
  EXPECT_EQ(Reader.CurrentTitle.view(), Spaces(23) + "Keres\x82s: alma" + Spaces(24));
  // The indicator counts the articles searched, here three, and not the pages of the result.
  EXPECT_EQ(PageIndicatorText(), "003/003");
}

TEST_P(SearchPageTest, AnEmptyTextFindsNothingAndStillWritesThePage) {
  StartSearch({{"A.TXT", TextEntry("Alma", "alma\r\n"), 1}}, GetParam());
  Search("");
  const std::string expected =
      "Keres\x82s: \r\n"
      "           \xEF\x34" +
      Spaces(25) + "Keres\x82s: " + Spaces(26) +
      "\xEF\x30\r\n\r\n"
      "\r\n       \x99sszesen \xEF\x34"
      "0\xEF\x30 tal\xA0lat, \xEF\x34"
      "0\xEF\x30 oldalon, \xEF\x34"
      "0\xEF\x30 "
      "k\x81l\x94nb\x94z\x93 cikkben.\r\n";
  EXPECT_EQ(ResultsPage(), expected);
  EXPECT_EQ(DirRow(FindEntry("SEARCH.TXT")).Pages, 1);
}

// An article longer than the text window: hits are found in the second
// window and across the border between the windows.
TEST_P(SearchPageTest, ReadsArticlesLongerThanTheTextWindow) {
  std::string body;
  for (int line = 1; line <= 1000; ++line) body += std::string(39, '.') + "\r\n";
  std::string text = TextEntry("Long", body);
  // Body line 732 (page 41) holds the word across bytes 29998 to 30003.
  text.replace(29997, 6, "needle");
  // Body line 900 (page 50).
  text.replace(6 + 899 * 41 + 3, 6, "NEEDLE");
  // Both offsets above rest on the title line taking 6 bytes: 6 + 1000 * 41 = 41006.
  ASSERT_EQ(text.size(), 41006u);
  StartSearch({{"LONG.TXT", text, 56}}, GetParam());
  Search("Needle");
  EXPECT_EQ(SearchCounters.TotalHits, 2u);
  EXPECT_EQ(ResultsLine(3).substr(0, 16), "\xEF'LONG.TXT:41'  ");
  EXPECT_EQ(ResultsLine(4).substr(0, 16), "\xEF'LONG.TXT:50'  ");
  // The link takes 14 bytes and the centred title 52, so the page number starts at 66.
  EXPECT_EQ(ResultsLine(4).substr(66), "  50.OLDAL\xEF\xEF: 1 tal\xA0lat");
}

INSTANTIATE_TEST_SUITE_P(BothSources, SearchPageTest, testing::Values(Source::File, Source::Xms), SourceName);

TEST(Search, MatchesWithoutRegardToCaseAndNeverLooksBack) {
  struct Case {
    const char* what;
    std::string body;
    std::string text;
    uint32_t hits;
  };
  // The scan compares raw bytes, commands included, which is why a link target matches and a word
  // cut by a colour command does not. In AAAB the third A breaks the match of AAB and is not tried
  // again as a first letter, so nothing is found. AAAA gives two hits of AA, as a match starts
  // afresh after the last one ended.
  const Case cases[] = {
      {"AAB in AAAB", "AAAB", "AAB", 0},
      {"AA in AAAA", "AAAA", "AA", 2},
      {"upper and mixed case", "ALMA Alma alma", "alma", 3},
      {"accented letters on both sides", "\x90 \x82", "\x82", 2},
      {"split by a line end", "al\r\nma", "alma", 0},
      {"split by a colour command", "al\xEF\x34ma", "alma", 0},
      {"inside a link target", "\xEF'ALMA.TXT'x\xEF\xEF", "alma", 1},
      {"inside a picture name", "\xEF\"alma.pcx\"", "alma", 1},
      {"an empty text", "alma", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartSearch({{"T.TXT", TextEntry("Title", c.body + "\r\n"), 1}});
    Search(c.text);
    EXPECT_EQ(SearchCounters.TotalHits, c.hits);
    EXPECT_EQ(SearchCounters.ResultLines, c.hits > 0 ? 1u : 0u);
    if (c.hits > 0) {
      // With T.TXT the link is 10 bytes long, so the text after the 52 title columns starts at 62.
      EXPECT_EQ(ResultsLine(3).substr(62), "  1.OLDAL\xEF\xEF: " + std::to_string(c.hits) + " tal\xA0lat");
    }
  }
}

TEST(Search, HitsWithoutAPageCountInTheTotalOnly) {
  struct Case {
    const char* what;
    std::string title;
    std::string body;
    uint16_t pages;
  };
  const Case cases[] = {
      {"in the title line", "Alma", Body(5, {}), 1},
      {"on a page beyond the row's pages", "Title", Body(40, {{30, "alma"}}), 1},
      {"beyond the counted pages", "Title", Body(18 * 1000 + 1, {{18 * 1000 + 1, "alma"}}), 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartSearch({{"T.TXT", TextEntry(c.title, c.body), c.pages}});
    Search("alma");
    EXPECT_EQ(SearchCounters.TotalHits, 1u);
    EXPECT_EQ(SearchCounters.ResultLines, 0u);
    EXPECT_EQ(ResultsLine(4),
              "       \x99sszesen \xEF\x34"
              "1\xEF\x30 tal\xA0lat, \xEF\x34"
              "0\xEF\x30 oldalon, \xEF\x34"
              "0\xEF\x30 "
              "k\x81l\x94nb\x94z\x93 cikkben.");
  }
}

TEST(Search, ResultsPageHasOnePagePerEighteenLines) {
  struct Case {
    int hitPages;
    uint16_t pages;
  };
  // The page has four lines besides the hits: the heading, an empty line, another empty line and
  // the totals. 14 hit lines make 18 and fill one page, 15 need a second; 32 make 36, and 33 need
  // a third.
  for (const Case& c : {Case{14, 1}, Case{15, 2}, Case{32, 2}, Case{33, 3}}) {
    SCOPED_TRACE(c.hitPages);
    std::vector<std::pair<int, std::string>> hits;
    // One hit on the first line of each page, so that the number of result lines equals hitPages.
    for (int page = 1; page <= c.hitPages; ++page) hits.push_back({(page - 1) * 18 + 1, "alma"});
    StartSearch({{"T.TXT", TextEntry("T", Body(18 * c.hitPages, hits)), static_cast<uint16_t>(c.hitPages)}});
    Search("alma");
    EXPECT_EQ(SearchCounters.ResultLines, static_cast<uint32_t>(c.hitPages));
    EXPECT_EQ(DirRow(FindEntry("SEARCH.TXT")).Pages, c.pages);
  }
}

TEST(Search, TitlesAreCentredInFiftyTwoColumnsOrCut) {
  struct Case {
    std::string title;
    std::string shown;
  };
  const std::string sixty = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWX";
  // Five letters leave 47 columns, 23 on the left and 24 on the right; six leave 23 on both sides.
  // The 60 letters are cut after the 52nd, the second P.
  const Case cases[] = {
      {"abcde", Spaces(23) + "ABCDE" + Spaces(24)},
      {"abcdef", Spaces(23) + "ABCDEF" + Spaces(23)},
      {sixty, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOP"},
      {"", Spaces(52)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    StartSearch({{"T.TXT", TextEntry(c.title, "alma\r\n"), 1}});
    Search("alma");
    EXPECT_EQ(ResultsLine(3), "\xEF'T.TXT:1'" + c.shown + "  1.OLDAL\xEF\xEF: 1 tal\xA0lat");
  }
}

TEST(Search, ReadsTheArticlesButNotTheGeneratedPagesTheImpressumOrTheExitText) {
  const std::vector<FixtureEntry> entries = {
      {"FOMENU.TXT", TextEntry("M", "alma\r\n"), 1},   {"ALMA.PCX", "alma"},
      {"HELP.TXT", TextEntry("H", "alma\r\n"), 1},     {"IMPRESUM.TXT", TextEntry("I", "alma\r\n"), 1},
      {"KILEP.TXT", TextEntry("K", "alma\r\n"), 1},    {"BOOKMARK.TXT", TextEntry("B", "alma\r\n"), 1},
      {"KAL02-01.TXT", TextEntry("A", "alma\r\n"), 1}, {"lower.txt", TextEntry("L", "alma\r\n"), 1},
  };
  StartSearch(entries);
  std::vector<std::string> searchable;
  // Archive rows are numbered from 1, so the last one is RowCount itself.
  for (uint16_t row = 1; row <= Archive.RowCount; ++row) {
    if (SearchableArticle(row)) searchable.push_back(std::string(DirRow(row).Name.view()));
  }
  // lower.txt is left out although it is a text: the extension has to be in capitals.
  EXPECT_EQ(searchable, (std::vector<std::string>{"FOMENU.TXT", "HELP.TXT", "KAL02-01.TXT"}));
  Search("alma");
  EXPECT_EQ(SearchCounters.ResultLines, 3u);
  EXPECT_EQ(ResultsLine(3).substr(0, 15), "\xEF'FOMENU.TXT:1'");
  EXPECT_EQ(ResultsLine(5).substr(0, 17), "\xEF'KAL02-01.TXT:1'");
  EXPECT_EQ(PageIndicatorText(), "003/003");
}

// The search prompt, on a page of A.TXT with its third link selected.
struct PromptRun {
  // Both are taken while the prompt is open, since closing it changes the title bar and the prompt
  // the host sees.
  std::string titleWhileTyping;
  pc::ShownPrompt promptWhileTyping;
};

// Starts its own fixture, so whatever a test set up before it is replaced. The events must begin
// with two typed letters.
PromptRun RunPrompt(std::vector<InputEvent> events) {
  StartSearch({{"A.TXT", TextEntry("Alma fa", "egy alma\r\n"), 1}});
  // This place, page 2 with link 3, is what a search must push on the history and what Esc must
  // leave alone.
  Assign(Reader.Name, "A.TXT");
  Reader.CurrentPage = 2;
  Reader.SelectedLink = 3;
  ShowTitle("Alma fa", true);
  PromptRun run;
  // Goes in after the first two keys, so the title bar then shows just those two letters.
  events.insert(events.begin() + 2, CheckEvent([&run] {
                  run.titleWhileTyping = TitleBarText();
                  run.promptWhileTyping = pc::CurrentPrompt();
                }));
  // The prompt takes each key in the poll that brings it, so every poll
  // counts as idle: the keys come close together.
  ScopedInputFeed feed(std::move(events), 10);
  // A closed window ends the run like a normal return, and the caller still gets what was
  // recorded.
  try {
    SearchPrompt();
  } catch (const platform::WindowClosed&) {
  }
  return run;
}

TEST(SearchPrompt, EnterSearchesForTheTextTypedAndSendsTheReaderToTheResults) {
  std::vector<InputEvent> keys = TypeEvents("al");
  // Backspace takes the "l" away again, and the arrow and the control character add nothing, so
  // "a" and "lma" make "alma".
  keys = keys + std::vector<InputEvent>{KeyEvent(0x08), ExtendedKeyEvent(keys::Right.scan), KeyEvent(0x01)};
  keys = keys + TypeEvents("lma\r");
  PromptRun run = RunPrompt(keys);
  EXPECT_EQ(run.titleWhileTyping, Spaces(29) + "al" + Spaces(29));
  EXPECT_EQ(Reader.LastSearchTerm.view(), "alma");
  EXPECT_EQ(Reader.NextTarget.view(), "SEARCH.TXT");
  EXPECT_EQ(Reader.ReturnPage, 0);
  EXPECT_EQ(Reader.ReturnLink, 0);
  EXPECT_TRUE(Reader.Leave);
  ASSERT_EQ(History.HistoryDepth, 1);
  EXPECT_EQ(History.Places[0].Name.view(), "A.TXT");
  EXPECT_EQ(History.Places[0].Page, 2);
  EXPECT_EQ(History.Places[0].Link, 3);
  // One hit in the title "Alma fa" and one in the body.
  EXPECT_EQ(SearchCounters.TotalHits, 2u);
  // The text area shows only the word of the wait, the title bar what was searched.
  EXPECT_EQ(TitleBarText(), Spaces(23) + "Keres\x82s: alma" + Spaces(24));
  EXPECT_EQ(CellsText(270, 220, 10), "Keresem...");
  EXPECT_EQ(CellsColours(270, 220, 10), std::string(10, 'n'));
  EXPECT_TRUE(LineEmpty(1));
  EXPECT_TRUE(LineEmpty(18));
  EXPECT_EQ(PageIndicatorText(), "001/001");
}

TEST(SearchPrompt, EscPutsTheTitleBackAndTheReaderStays) {
  StartSearch({});
  // Read before the prompt runs. RunPrompt builds the slot anew with the same text, so an equal
  // size afterwards shows that no page was written.
  const int32_t slotSize = DirRow(FindEntry("SEARCH.TXT")).Size;
  PromptRun run = RunPrompt(TypeEvents("xy\x1b"));
  EXPECT_EQ(run.titleWhileTyping, Spaces(29) + "xy" + Spaces(29));
  EXPECT_EQ(TitleBarText(), Spaces(26) + "Alma fa" + Spaces(27));
  EXPECT_EQ(Reader.CurrentTitle.view(), Spaces(26) + "Alma fa" + Spaces(27));
  EXPECT_EQ(Reader.NextTarget.length, 0);
  EXPECT_FALSE(Reader.Leave);
  EXPECT_EQ(History.HistoryDepth, 0);
  EXPECT_EQ(Reader.LastSearchTerm.length, 0);
  EXPECT_EQ(DirRow(FindEntry("SEARCH.TXT")).Size, slotSize);
}

// The whole way through the reader: a click on the title bar opens the
// prompt, the results page links to the page with the hit, and there the
// hit is drawn in the hit colour.
TEST(SearchPrompt, FromATitleBarClickToTheHitOnItsPage) {
  // The slot has room for the page: it does not stand last in this fixture.
  StartReader({{"A.TXT", TextEntry("Alma fa", Body(19, {{19, "egy alma van"}})), 2},
               {"SEARCH.TXT", TextEntry("Keres", std::string(2000, '.')), 1}});
  // StartReader takes the place of StartSearch here, so the search and the generated page are
  // reset by hand.
  ResetSearch();
  ResetGeneratedPage();
  ReaderRun prompt = RunReaderWith(
      "A.TXT", 1, 0, std::vector<InputEvent>{MoveEvent(100, 75)} + ClickEvents(true) + TypeEvents("alma\r"),
      20);
  EXPECT_EQ(prompt.target, "SEARCH.TXT");
  EXPECT_EQ(prompt.page, 0);
  EXPECT_EQ(prompt.link, 0);
  // Takes the pointer off the title bar, where the click left it, to the corner of the screen
  // before the next run.
  pc::SetMouseFromHost(639, 479);
  ReaderRun results = RunReaderWith("SEARCH.TXT", 0, 0, {KeyEvent(0x0D)});
  EXPECT_EQ(LineText(3, 0, 10), Spaces(10));
  EXPECT_EQ(LineText(3, 22, 7), "ALMA FA");
  EXPECT_EQ(LineColours(3, 22, 7), "llll.ll");
  EXPECT_EQ(results.target, "A.TXT");
  EXPECT_EQ(results.page, 2);
  EXPECT_EQ(Reader.HighlightTerm.view(), "alma");
  RunReaderWith("A.TXT", 2, 0, {});
  EXPECT_EQ(LineText(1, 0, 12), "egy alma van");
  EXPECT_EQ(LineColours(1, 0, 12), "nnn.hhhh.nnn");
}

// The host hears that keys are a search text while the prompt is open, and
// that they are commands again however it closes.
TEST(SearchPrompt, TellsTheHostThatItReadsASearchText) {
  for (const char* keys : {"xy\r", "xy\x1b"}) {
    StartSearch({});
    PromptRun run = RunPrompt(TypeEvents(keys));
    EXPECT_EQ(run.promptWhileTyping.prompt, platform::Prompt::SearchText) << keys;
    EXPECT_EQ(run.promptWhileTyping.maxLength, 61) << keys;
    // Holds for both ways out, Enter and Esc.
    EXPECT_EQ(pc::CurrentPrompt().prompt, platform::Prompt::None) << keys;
  }
}

TEST(SearchPrompt, TakesSixtyOneCharacters) {
  // Nine of the 70 letters are dropped, and Enter still starts the search with the first 61.
  RunPrompt(TypeEvents((std::string(70, 'a') + "\r").c_str()));
  EXPECT_EQ(Reader.LastSearchTerm.view(), std::string(61, 'a'));
}

}  // namespace
