// The reader loop: opening a text at a page, paging inside it, the page
// jump, links, back, help, the main menu, exit, options, export, the boss
// key and the history.
#include "reader/reader_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "input/mouse.h"
#include "platform/pc/bios_keys.h"
#include "platform/pc/machine.h"
#include "reader/config.h"
#include "reader/history.h"
#include "reader/reader_input.h"
#include "reader/reader_state.h"
#include "reader_screen.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

// Pages of 18 numbered lines "L1", "L2", ...; each page's first line holds a
// link, its last line two links, to "P<page>.TXT", "Q<page>.TXT", "R<page>.TXT".
std::string LinkedPages(int pages, const std::string& ending = "\r\n") {
  std::string body;
  for (int page = 1; page <= pages; ++page) {
    // Lines count on through the pages, 18 to each, so page 3 begins with L37 and page 5 with L73.
    // The tests tell the pages apart by these numbers.
    int first = (page - 1) * 18 + 1;
    std::string p = std::to_string(page);
    body += "L" + std::to_string(first) + " \xEF'P" + p + ".TXT'p\xEF\xEF\r\n";
    body += NumberedLines(first + 1, 16);
    // The last line reads like "L18 q r", which makes q the page's second link and r its third.
    // The target letter and page number show which link was followed and from where.
    body += "L" + std::to_string(first + 17) + " \xEF'Q" + p + ".TXT'q\xEF\xEF \xEF'R" + p + ".TXT'r\xEF\xEF";
    // The ending replaces the line break after the very last line alone, so a test can let the
    // text stop with or without CR LF while the page count stays the same.
    body += page < pages ? "\r\n" : ending;
  }
  return body;
}

// With a row for every text the links name: a link to a name in no row does nothing.
void StartPages(int pages, const std::string& ending = "\r\n") {
  // The page count is given to the row by hand and must match what LinkedPages builds. Three rows
  // for each page follow, so five pages make 16 rows with that of A.TXT.
  std::vector<FixtureEntry> entries = {
      {"A.TXT", TextEntry("Pages", LinkedPages(pages, ending)), static_cast<uint16_t>(pages)}};
  for (int page = 1; page <= pages; ++page) {
    for (const char* letter : {"P", "Q", "R"})
      entries.push_back({letter + std::to_string(page) + ".TXT", TextEntry("T", "t"), 1});
  }
  StartReader(entries);
}

// Adds places straight to the history, without PushHistory, so Reader keeps its state. The last
// one added is on top, Link is not set, and the count must fit in the 20 places the history holds.
void PushPlaces(int count) {
  for (int i = 1; i <= count; ++i) {
    Assign(History.Places[History.HistoryDepth].Name, "H" + std::to_string(i) + ".TXT");
    History.Places[History.HistoryDepth].Page = static_cast<uint16_t>(i);
    ++History.HistoryDepth;
  }
}

// Four characters are enough to tell the pages apart: "L1 p" takes in the label of the first link,
// "L37 " ends before it.
std::string FirstLine() { return LineText(1, 0, 4); }

TEST(RunReader, OpensTheTextAtThePageAsked) {
  struct Case {
    uint16_t page;
    std::string firstLine;
    uint16_t shownPage;
  };
  // Page 0 opens the first page as page 1 does, and a page past the end, 9 of 5, opens the last
  // one.
  const Case cases[] = {{0, "L1 p", 1}, {1, "L1 p", 1}, {3, "L37 ", 3}, {5, "L73 ", 5}, {9, "L73 ", 5}};
  for (const Case& c : cases) {
    StartPages(5);
    ReaderRun run = RunReaderWith("A.TXT", c.page, 0, {});
    EXPECT_EQ(run.target, "");
    EXPECT_EQ(FirstLine(), c.firstLine) << c.page;
    EXPECT_EQ(Reader.CurrentPage, c.shownPage) << c.page;
    EXPECT_EQ(PageIndicatorText(), "00" + std::to_string(c.shownPage) + "/005");
    // The skipped lines are not parsed: the page begins in the normal colour.
    EXPECT_EQ(LineColours(1, 0, 2), "nn");
  }
}

TEST(RunReader, SelectsTheLinkAskedForOrTheLastThereIs) {
  struct Case {
    uint16_t link;
    uint8_t selected;
  };
  // Link 0 selects the first link and 7 is brought down to the third. Enter then follows the
  // selected link, and its target tells which it was: for 2 the letter is "PQR"[1], so Q2.TXT.
  for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
    StartPages(2);
    EXPECT_EQ(RunReaderWith("A.TXT", 2, c.link, {KeyEvent(0x0D)}).target,
              std::string(1, "PQR"[c.selected - 1]) + "2.TXT")
        << c.link;
  }
}

TEST(RunReader, PagesForwardsInsideTheText) {
  struct Case {
    const char* name;
    std::string ending;
    uint16_t start;
    std::vector<InputEvent> keys;
    uint16_t page;
    std::string firstLine;
  };
  // The last two rows differ in the ending alone. A final CR LF must not count as the start of a
  // fourth, empty page, so PgDn stays on page 3 both times.
  const Case cases[] = {
      {"PgDn", "\r\n", 1, {ExtendedKeyEvent(keys::PageDown.scan)}, 2, "L19 "},
      {"Right arrow", "\r\n", 2, {ExtendedKeyEvent(keys::Right.scan)}, 3, "L37 "},
      {"a click on button 2", "\r\n", 1, std::vector<InputEvent>{MoveEvent(610, 420)} + ClickEvents(true), 2,
       "L19 "},
      {"PgDn on the last page", "", 3, {ExtendedKeyEvent(keys::PageDown.scan)}, 3, "L37 "},
      {"PgDn on a page that ends at the text's last CR LF",
       "\r\n",
       3,
       {ExtendedKeyEvent(keys::PageDown.scan)},
       3,
       "L37 "},
  };
  for (const Case& c : cases) {
    StartPages(3, c.ending);
    // The run starts on link 2, so that a page kept (still 2) and a new page (back to 1) give
    // different selections.
    ReaderRun run = RunReaderWith("A.TXT", c.start, 2, c.keys);
    EXPECT_EQ(run.target, "") << c.name;
    EXPECT_EQ(Reader.CurrentPage, c.page) << c.name;
    EXPECT_EQ(FirstLine(), c.firstLine) << c.name;
    // A new page starts on its first link; staying keeps the selection.
    EXPECT_EQ(Reader.SelectedLink, c.page == c.start ? 2 : 1) << c.name;
  }
}

TEST(RunReader, PagesBackToThePageBeforeWithItsLastLinkSelected) {
  struct Case {
    const char* name;
    std::string body;
    uint16_t pages;
    uint16_t start;
    uint16_t page;
    std::string firstLine;
  };
  // The last page comes full and short, with and without a final CR LF, because the page before
  // must start at the same line whichever way the text ends.
  const Case cases[] = {
      {"from page 2 to page 1", LinkedPages(3), 3, 2, 1, "L1 p"},
      {"from page 5 to page 4", LinkedPages(6), 6, 5, 4, "L55 "},
      {"from a full last page that ends with CR LF", LinkedPages(3), 3, 3, 2, "L19 "},
      {"from a full last page without CR LF", LinkedPages(3, ""), 3, 3, 2, "L19 "},
      {"from a short last page with CR LF", LinkedPages(2) + "short\r\nend\r\n", 3, 3, 2, "L19 "},
      {"from a short last page without CR LF", LinkedPages(2) + "short\r\nend", 3, 3, 2, "L19 "},
  };
  for (const Case& c : cases) {
    // The linked names get no rows here, as no link is followed; the page count comes from the
    // table because two bodies add a short page to LinkedPages.
    StartReader({{"A.TXT", TextEntry("Pages", c.body), c.pages}});
    ReaderRun run = RunReaderWith("A.TXT", c.start, 0, {ExtendedKeyEvent(keys::PageUp.scan)});
    EXPECT_EQ(run.target, "") << c.name;
    EXPECT_EQ(Reader.CurrentPage, c.page) << c.name;
    EXPECT_EQ(FirstLine(), c.firstLine) << c.name;
    EXPECT_EQ(Reader.SelectedLink, 3) << c.name;
    // In a last line such as "L36 q r" the third link's label is in column 6, so six plain cells
    // come before the selected one.
    EXPECT_EQ(LineBackgrounds(18, 0, 8), std::string(6, '.') + "s.") << c.name;
  }
  // Page 1 is the first: nothing happens.
  StartPages(2);
  // Paging back would put the selection on link 3, so link 1 shows that page 1 was not drawn again
  // as a page before.
  RunReaderWith("A.TXT", 1, 0, {ExtendedKeyEvent(keys::Left.scan)});
  EXPECT_EQ(Reader.SelectedLink, 1);
  EXPECT_EQ(FirstLine(), "L1 p");
}

// The walk back and the page after it cross the start of the text window.
TEST(RunReader, PagesBackAndForthAcrossTheTextWindow) {
  std::string body;
  for (int i = 1; i <= 1000; ++i) {
    std::string line = "L" + std::to_string(i);
    body += line + std::string(60 - line.size(), '.') + "\r\n";
  }
  StartReader({{"A.TXT", TextEntry("T", body), 56}});
  std::vector<std::string> firstLines;
  // Five characters take in the first padding dot, so "L487." cannot be taken for part of a longer
  // number.
  auto note = [&] { return CheckEvent([&] { firstLines.push_back(LineText(1, 0, 5)); }); };
  RunReaderWith(
      "A.TXT", 28, 0,
      {note(), ExtendedKeyEvent(keys::PageUp.scan), note(), ExtendedKeyEvent(keys::PageUp.scan), note(),
       ExtendedKeyEvent(keys::PageDown.scan), note(), ExtendedKeyEvent(keys::PageDown.scan), note()});
  // Two pages back and two forward return to the same lines: 487, 469, 451, 469, 487. A step back
  // that miscounted a line would show here as a shifted number.
  EXPECT_EQ(firstLines, (std::vector<std::string>{"L487.", "L469.", "L451.", "L469.", "L487."}));
  // The bottom line is read too, since a page can start right and still go wrong further down: 487
  // + 17 = 504.
  EXPECT_EQ(LineText(18, 0, 5), "L504.");
}

TEST(RunReader, HomeAndEnd) {
  struct Case {
    const char* name;
    uint16_t start;
    InputEvent key;
    std::string target;
    uint16_t page;
  };
  // Home pages inside the reader and leaves the target empty, while End returns the text's own
  // name with its last page, and the main loop is to open it again.
  const Case cases[] = {
      {"Home goes to page 1 inside the reader", 3, ExtendedKeyEvent(keys::Home.scan), "", 1},
      {"Home on page 1 does nothing", 1, ExtendedKeyEvent(keys::Home.scan), "", 1},
      {"End opens the last page through the main loop", 1, ExtendedKeyEvent(keys::End.scan), "A.TXT", 4},
      {"End on the last page does nothing", 4, ExtendedKeyEvent(keys::End.scan), "", 4},
  };
  for (const Case& c : cases) {
    StartPages(4);
    ReaderRun run = RunReaderWith("A.TXT", c.start, 2, {c.key});
    EXPECT_EQ(run.target, c.target) << c.name;
    if (c.target.empty()) {
      EXPECT_EQ(Reader.CurrentPage, c.page) << c.name;
    } else {
      EXPECT_EQ(run.page, c.page) << c.name;
      // Link 0 asks for the first link, although the run started on link 2. The history stays
      // empty because End stays in the same text.
      EXPECT_EQ(run.link, 0) << c.name;
      EXPECT_EQ(History.HistoryDepth, 0) << c.name;
    }
  }
}

TEST(RunReader, JumpsToThePageTyped) {
  struct Case {
    const char* name;
    const char* keys;
    std::string target;
    uint16_t page;
  };
  // The text has 3 pages. After "u5" and Enter the entry is emptied, so the next digit makes 2 and
  // not 52. In "U2345" the 5 is dropped, and two Backspaces leave 2; had it been taken, 23 would
  // remain and be refused.
  const Case cases[] = {
      {"a page beyond the last is refused and the prompt stays", "u5\r2\r", "A.TXT", 2},
      {"leading zeros are never entered", "U002\r", "A.TXT", 2},
      {"Backspace takes the last digit back", "U3\b2\r", "A.TXT", 2},
      {"three digits at most", "U2345\b\b\r", "A.TXT", 2},
      {"Enter on an empty entry opens the first page", "U\r", "A.TXT", 0},
      {"Esc keeps the page", "U3\x1B", "", 1},
      {"Enter on the page on screen keeps it", "U1\r", "", 1},
  };
  for (const Case& c : cases) {
    StartPages(3);
    ReaderRun run = RunReaderWith("A.TXT", 0, 2, TypeEvents(c.keys));
    EXPECT_EQ(run.target, c.target) << c.name;
    // Esc and the number of the current page stay in the reader, so the page is read from its
    // state; other entries leave with a target, even for a page of the same text.
    if (c.target.empty()) {
      EXPECT_EQ(Reader.CurrentPage, c.page) << c.name;
    } else {
      EXPECT_EQ(run.page, c.page) << c.name;
      EXPECT_EQ(run.link, 0) << c.name;
    }
  }
}

TEST(RunReader, ThePageJumpPromptsOverTheTitleAndPutsItBack) {
  StartPages(3);
  // The check events fill these by reference during the run, so they must be declared before it
  // and live until it ends.
  std::string prompt, field, fieldAfterFive;
  // The host hears of the prompt, and of the entry emptied by a page beyond the last.
  pc::ShownPrompt asked, afterFive, emptied;
  RunReaderWith("A.TXT", 2, 0,
                {KeyEvent('U'), CheckEvent([&] {
                   prompt = TitleBarText();
                   field = PageIndicatorText().substr(0, 3);
                   asked = pc::CurrentPrompt();
                 }),
                 KeyEvent('5'), CheckEvent([&] {
                   fieldAfterFive = PageIndicatorText().substr(0, 3);
                   afterFive = pc::CurrentPrompt();
                 }),
                 KeyEvent('\r'), CheckEvent([&] { emptied = pc::CurrentPrompt(); }), KeyEvent(0x1B)});
  EXPECT_EQ(asked.prompt, platform::Prompt::PageNumber);
  EXPECT_EQ(asked.maxLength, 3);
  // Typing a digit keeps the serial and emptying the entry raises it, which tells the host that a
  // new entry has begun.
  EXPECT_EQ(afterFive.serial, asked.serial);
  EXPECT_EQ(emptied.prompt, platform::Prompt::PageNumber);
  EXPECT_GT(emptied.serial, asked.serial);
  EXPECT_EQ(pc::CurrentPrompt().prompt, platform::Prompt::None);
  // The prompt takes the whole title bar: 18 spaces, 25 characters and 17 spaces make 60, so
  // nothing of the title shows at either side.
  EXPECT_EQ(prompt, std::string(18, ' ') + "H\xA0nyadik oldalra ugorjak?" + std::string(17, ' '));
  EXPECT_EQ(field, "   ");
  // The digit stands at the right of the three-column field that holds the current page number at
  // other times.
  EXPECT_EQ(fieldAfterFive, "  5");
  EXPECT_EQ(TitleBarText(), std::string(27, ' ') + "Pages" + std::string(28, ' '));
  EXPECT_EQ(PageIndicatorText(), "002/003");
  EXPECT_EQ(Reader.CurrentPage, 2);
}

TEST(RunReader, NoPageJumpOnAOnePageText) {
  StartPages(1);
  std::string title;
  // If "u" opened the prompt, the title would be gone by the time of the check. The "1" that
  // follows then acts as a bookmark digit, and nothing is stored under it.
  RunReaderWith("A.TXT", 0, 0, {KeyEvent('u'), KeyEvent('1'), CheckEvent([&] { title = TitleBarText(); })});
  EXPECT_EQ(title.substr(27, 5), "Pages");
}

TEST(RunReader, FollowsTheSelectedLink) {
  struct Case {
    const char* name;
    const char* text;
    std::string highlightAfter;
  };
  const Case cases[] = {
      {"from the search results the term stays highlighted", "SEARCH.TXT", "ne"},
      {"from any other page highlighting ends", "A.TXT", ""},
  };
  // Both terms are set beforehand and differ, so the result shows its source: "ne" can come from
  // the last search alone, and a leftover "old" would mean that the link did not touch the
  // highlighting.
  for (const Case& c : cases) {
    StartReader({{c.text, TextEntry("Results", "\xEF'B.TXT:7'one\xEF\xEF \xEF'C.TXT:3'two\xEF\xEF"), 1},
                 {"B.TXT", TextEntry("B", "b"), 1},
                 {"C.TXT", TextEntry("C", "c"), 1}});
    Assign(Reader.LastSearchTerm, "ne");
    Assign(Reader.HighlightTerm, "old");
    // Down moves to the second link, C.TXT:3, so both the target and the link number kept in the
    // history differ from their defaults.
    ReaderRun run = RunReaderWith(c.text, 0, 0, {ExtendedKeyEvent(keys::Down.scan), KeyEvent(0x0D)});
    EXPECT_EQ(run.target, "C.TXT") << c.name;
    EXPECT_EQ(run.page, 3) << c.name;
    EXPECT_EQ(run.link, 0) << c.name;
    EXPECT_EQ(Reader.HighlightTerm.view(), c.highlightAfter) << c.name;
    // This must hold before the fields of the first place mean anything, so a failure ends the
    // test here.
    ASSERT_EQ(History.HistoryDepth, 1) << c.name;
    EXPECT_EQ(History.Places[0].Name.view(), c.text);
    EXPECT_EQ(History.Places[0].Page, 1);
    EXPECT_EQ(History.Places[0].Link, 2);
  }
  // Enter on a page without links, and on a link without a target, does nothing.
  for (const char* body : {"text", "\xEF''empty\xEF\xEF"}) {
    // The second body does have a link, with nothing between its quotes. Following it must push no
    // place, or Back would lead to the page already on screen.
    StartReader({{"A.TXT", TextEntry("No target", body), 1}});
    EXPECT_EQ(RunReaderWith("A.TXT", 0, 0, {KeyEvent(0x0D)}).target, "") << body;
    EXPECT_EQ(History.HistoryDepth, 0) << body;
  }
}

// A link to a name the directory does not have does nothing: same page,
// same selected link, nothing on the history.
TEST(RunReader, ALinkToANameInNoRowHasNoEffect) {
  // The names cover a plain text, one with a page part, other extensions and names with a path.
  // Each is treated as a name to find in the directory, and none has a row.
  for (const char* target :
       {"NOPE.TXT", "NOPE.TXT:3", "NOPE.PCX", "NOPE.BIN", "\\TMP\\PWN.TXT", "..\\PWN01.TXT"}) {
    SCOPED_TRACE(target);
    // The first link leads to a text that exists, which makes the one under test the second. A
    // selection of 2 after Enter then shows both that Down reached it and that the page was not
    // opened afresh on link 1.
    const std::string body = std::string("\xEF'A.TXT'self\xEF\xEF \xEF'") + target + "'gone\xEF\xEF";
    StartReader({{"A.TXT", TextEntry("Links", body), 1}});
    uint8_t selected = 0;
    ReaderRun run = RunReaderWith("A.TXT", 0, 0,
                                  {ExtendedKeyEvent(keys::Down.scan), KeyEvent(0x0D),
                                   CheckEvent([&] { selected = Reader.SelectedLink; })});
    EXPECT_EQ(run.target, "");
    EXPECT_EQ(History.HistoryDepth, 0);
    EXPECT_EQ(selected, 2);
  }
}

TEST(RunReader, ShowsAnEmptyPageForANameInNoRow) {
  StartReader({{"A.TXT", TextEntry("T", "text"), 1}});
  PushPlaces(1);
  std::string title, line;
  // A missing name still opens a page: the title and the line are blank, PgDn finds no further
  // page, and Backspace leaves for the place on the history, so the user is not stuck there.
  ReaderRun run = RunReaderWith("MISSING.TXT", 3, 2,
                                {CheckEvent([&] {
                                   title = TitleBarText();
                                   line = LineText(1, 0, 4);
                                 }),
                                 ExtendedKeyEvent(keys::PageDown.scan), KeyEvent(0x08)});
  EXPECT_EQ(title, std::string(60, ' '));
  EXPECT_EQ(line, "    ");
  EXPECT_EQ(run.target, "H1.TXT");
}

TEST(RunReader, GoesBackToThePlaceOnTopOfTheHistory) {
  StartPages(2);
  // With an empty history Backspace does nothing, and the reader stays.
  EXPECT_EQ(RunReaderWith("A.TXT", 0, 0, {KeyEvent(0x08)}).target, "");
  StartPages(2);
  PushPlaces(3);
  // PushPlaces sets no link, so the top place gets one here; 4 must come back as the link to
  // select.
  History.Places[2].Link = 4;
  ReaderRun run = RunReaderWith("A.TXT", 2, 0, {KeyEvent(0x08)});
  EXPECT_EQ(run.target, "H3.TXT");
  EXPECT_EQ(run.page, 3);
  EXPECT_EQ(run.link, 4);
  // Going back takes the place off the history and does not push the text being left, so two
  // remain. Button 3, at index 2, is shown pressed although there are still places to go back to.
  EXPECT_EQ(History.HistoryDepth, 2);
  EXPECT_TRUE(Buttons.ButtonPressed[2]);
}

TEST(PushHistory, KeepsTheNewest20Places) {
  StartPages(1);
  ResetShell();
  // The 21st push finds the history full, drops the oldest place and moves the others down. Row 0
  // then holds place 2 and row 19 place 21.
  for (int i = 1; i <= 21; ++i) {
    Assign(Reader.Name, "LONGPLACE" + std::to_string(i) + ".TXT");
    Reader.CurrentPage = static_cast<uint16_t>(i);
    Reader.SelectedLink = static_cast<uint8_t>(i % 7);
    PushHistory();
  }
  ASSERT_EQ(History.HistoryDepth, 20);
  for (int row = 0; row < 20; ++row) {
    int place = row + 2;
    // A place keeps 12 characters of the name: "LONGPLACE2.TXT" is stored as "LONGPLACE2.T" and
    // "LONGPLACE21.TXT" as "LONGPLACE21.".
    EXPECT_EQ(History.Places[row].Name.view(), ("LONGPLACE" + std::to_string(place) + ".TXT").substr(0, 12))
        << row;
    EXPECT_EQ(History.Places[row].Page, place);
    EXPECT_EQ(History.Places[row].Link, place % 7);
  }
}

TEST(RunReader, KeysThatGoElsewhere) {
  struct Case {
    const char* name;
    const char* text;
    InputEvent key;
    std::string target;
    bool pushes;
  };
  // Names that begin with an underscore stand for screens and not for texts. A page pushes itself
  // only when the key really leaves it, so F1 on the help and F on the main menu add nothing, and
  // neither does K before a search is entered.
  const Case cases[] = {
      {"F1 opens the help", "A.TXT", ExtendedKeyEvent(keys::F1.scan), "HELP.TXT", true},
      {"? opens the help", "A.TXT", KeyEvent('?'), "HELP.TXT", true},
      {"F1 on the help does nothing", "HELP.TXT", ExtendedKeyEvent(keys::F1.scan), "", false},
      {"F opens the main menu", "A.TXT", KeyEvent('f'), "FOMENU.TXT", true},
      {"F on the main menu does nothing", "FOMENU.TXT", KeyEvent('F'), "", false},
      {"Esc asks about leaving", "A.TXT", KeyEvent(0x1B), "_EXIT", true},
      {"O opens the options", "A.TXT", KeyEvent('o'), "_OPTIONS", true},
      {"K opens the search prompt, which pushes nothing before Enter", "A.TXT", KeyEvent('k'), "", false},
      {"the digit of an empty bookmark does nothing", "A.TXT", KeyEvent('3'), "", false},
      {"Alt+3 stores a bookmark and stays", "A.TXT", ExtendedKeyEvent(0x7A), "", false},
      {"Alt+3 on the search results stores nothing", "SEARCH.TXT", ExtendedKeyEvent(0x7A), "", false},
  };
  for (const Case& c : cases) {
    // Forty lines make pages of 18, 18 and 4, which gives the 3 pages of the row. Starting on page
    // 2 makes the pushed page differ from the default.
    StartReader({{c.text, TextEntry("T", NumberedLines(1, 40)), 3}});
    ReaderRun run = RunReaderWith(c.text, 2, 1, {c.key});
    EXPECT_EQ(run.target, c.target) << c.name;
    EXPECT_EQ(History.HistoryDepth, c.pushes ? 1 : 0) << c.name;
    // The help and the main menu open at page 0 and link 0, at their beginning, and not at the
    // numbers of the page being left.
    if (c.target == "HELP.TXT" || c.target == "FOMENU.TXT") {
      EXPECT_EQ(run.page, 0) << c.name;
      EXPECT_EQ(run.link, 0) << c.name;
    }
    if (c.pushes) {
      EXPECT_EQ(History.Places[0].Name.view(), c.text) << c.name;
      EXPECT_EQ(History.Places[0].Page, 2) << c.name;
    }
    // Alt+3 fills the bookmark at index 3, except on the search results. For the other keys the
    // same check shows that they leave it empty.
    bool stores = c.key.scan == 0x7A && std::string(c.text) != "SEARCH.TXT";
    EXPECT_EQ(Config.Record.Bookmarks[3].Target.view(), stores ? c.text : "") << c.name;
  }
}

TEST(RunReader, ShowsTheMainMenuButtonPressedOnTheMainMenu) {
  for (const char* name : {"FOMENU.TXT", "A.TXT"}) {
    StartReader({{name, TextEntry("T", "x"), 1}});
    RunReaderWith(name, 0, 0, {});
    // Button 4 has index 3. Pressed, it marks the main menu as the page on screen, where its key
    // does nothing.
    EXPECT_EQ(Buttons.ButtonPressed[3], std::string(name) == "FOMENU.TXT") << name;
  }
}

TEST(RunReader, F2WritesTheTextAndOpensTheSamePlaceAgain) {
  StartReader({{"A.TXT", TextEntry("T", "one\r\n" + NumberedLines(2, 30)), 2},
               {"IMPRESUM.TXT", TextEntry("Impresszum", "kal-vor"), 1}});
  PushPlaces(2);
  // After writing the file the reader returns its own name, page and link, so the main loop opens
  // the same place again; the two places on the history stay as they were.
  ReaderRun run = RunReaderWith("A.TXT", 2, 1, {ExtendedKeyEvent(keys::F2.scan)});
  EXPECT_EQ(run.target, "A.TXT");
  EXPECT_EQ(run.page, 2);
  EXPECT_EQ(run.link, 1);
  EXPECT_EQ(History.HistoryDepth, 2);
  EXPECT_FALSE(Buttons.ButtonPressed[5]);
  std::string written;
  platform::DosHandle file = 0;
  // The open must succeed before the read, since the handle has no meaning otherwise.
  ASSERT_EQ(platform::DosOpen("A.TXT", platform::DosReadOnly, file), 0);
  char bytes[64] = {};
  uint16_t count = 0;
  platform::DosRead(file, bytes, sizeof bytes, count);
  platform::DosClose(file);
  // The file begins with the title of IMPRESUM.TXT, CR LF and its body, 19 bytes; byte 20 is the
  // "o" of "one", so the text follows with no break and without its own title "T".
  EXPECT_EQ(std::string(bytes, count).substr(0, 20), "Impresszum\r\nkal-vor" + std::string("o"));
}

TEST(RunReader, TheBossKeyHidesTheMagazineUntilAltQ) {
  StartPages(3);
  PushPlaces(1);
  bool stayedOnCrashScreen = false;
  std::string windowsTitle;
  // A variable named keys can stand beside the namespace keys, because a name before :: is looked
  // up only among namespaces, types and templates. Enter, Esc, q and F1 would each act on the
  // reader or the page, and behind the boss key they must be swallowed.
  std::vector<InputEvent> keys = {ExtendedKeyEvent(keys::F10.scan), KeyEvent(0x0D), KeyEvent(0x1B),
                                  KeyEvent('q'), ExtendedKeyEvent(keys::F1.scan)};
  keys.push_back(CheckEvent([&] {
    // The check is queued after the four other keys and before Alt+Q, so text mode at this point
    // means that none of them ended the hiding.
    stayedOnCrashScreen = pc::CurrentDisplayMode() == pc::DisplayMode::Text80x25;
    windowsTitle = ScreenRowText(5);
  }));
  keys.push_back(KeyEvent(keys::AltQ.character, keys::AltQ.scan));
  ReaderRun run = RunReaderWith("A.TXT", 2, 3, keys);
  EXPECT_TRUE(stayedOnCrashScreen);
  EXPECT_EQ(windowsTitle, std::string(37, ' ') + " Windows");
  // Coming back works like opening the text again at the same page and link. The history keeps its
  // one place, so neither the F1 nor the Esc pressed in between was saved up and acted on later.
  EXPECT_EQ(run.target, "A.TXT");
  EXPECT_EQ(run.page, 2);
  EXPECT_EQ(run.link, 3);
  EXPECT_EQ(History.HistoryDepth, 1);
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vesa640x480);
  EXPECT_TRUE(Mouse.MousePresent);
  // The screen picture is back with every button released; the mouse keeps
  // to its smaller window, where the pointer was.
  EXPECT_EQ(VideoByte(0), ScreenPictureColour);
  for (bool pressed : Buttons.ButtonPressed) EXPECT_FALSE(pressed);
  EXPECT_EQ(MouseX(), 620);
  EXPECT_EQ(MouseY(), 460);
  // A host position of 0,0 is reported as 1,1, which shows that the lower limits of the mouse's
  // window are in force again.
  pc::SetMouseFromHost(0, 0);
  EXPECT_EQ(MouseX(), 1);
  EXPECT_EQ(MouseY(), 1);
}

}  // namespace
