// The reader's input: the controls under the pointer, clicks turned into
// keys, the pointer's shapes, the link selection with Up and Down, and the
// brightness keys.
#include "reader/reader_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/pictures.h"
#include "reader/config.h"
#include "reader/history.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader_screen.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

// Page 1 with three links on line 2 (columns 4-6, 10-12, 16-18), page 2
// with one link that starts in column 0, page 3 without links.
std::string LinkPages() {
  std::string body =
      "intro\r\n    \xEF'B.TXT'one\xEF\xEF   \xEF'C.TXT:2'two\xEF\xEF   \xEF'D.TXT'six\xEF\xEF\r\n";
  // A page holds 18 lines. "intro", the link line and these 16 fill page 1; the "zero" line and 17
  // more fill page 2, which leaves "plain" alone on page 3. One line more or less would shift the
  // later page starts.
  body += NumberedLines(3, 16);
  body += "\xEF'E.TXT'zero\xEF\xEF\r\n" + NumberedLines(20, 17);
  body += "plain\r\n";
  return body;
}

// The texts the links lead to are rows too: a link to a name in no row does nothing.
void StartLinkPages() {
  StartReader({{"A.TXT", TextEntry("Links", LinkPages()), 3},
               {"B.TXT", TextEntry("B", "b"), 1},
               {"C.TXT", TextEntry("C", "c"), 1},
               {"D.TXT", TextEntry("D", "d"), 1},
               {"E.TXT", TextEntry("E", "e"), 1}});
}

// The middle of column c of line k.
int CellX(int column) { return 12 + 8 * column + 3; }
int CellY(int line) { return 100 + 16 * line + 7; }

std::vector<InputEvent> ClickAt(int x, int y, bool left) {
  // The move goes first because a click acts on what lies under the pointer at that moment; a bare
  // ClickEvents would hit wherever the pointer was left.
  return std::vector<InputEvent>{MoveEvent(x, y)} + ClickEvents(left);
}

TEST(HitTestControls, GivesTheKeyOfTheControlUnderThePointer) {
  struct Case {
    const char* name;
    uint16_t x, y;
    bool left;
    bool found;
    uint8_t character, scan;
  };
  // The edge rows pin the comparisons: a button leaves out its left and top edges and takes in its
  // right and bottom ones, while the page indicator and the title bar take in both tested corners.
  // Backspace and Esc come with scan 0xFF, the letters with scan 0, and the extended keys with
  // character 0.
  const Case cases[] = {
      {"button 1, left", 560, 420, true, true, 0, keys::PageUp.scan},
      {"button 1, right", 560, 420, false, true, 0, keys::Home.scan},
      {"button 1's left edge is outside", 558, 420, true, false, 0, 0},
      {"button 1's top edge is outside", 560, 413, true, false, 0, 0},
      {"button 1's right and bottom edges are inside", 575, 428, true, true, 0, keys::PageUp.scan},
      {"button 2, left", 610, 420, true, true, 0, keys::PageDown.scan},
      {"button 2, right", 610, 420, false, true, 0, keys::End.scan},
      {"button 3", 530, 440, true, true, 0x08, 0xFF},
      {"button 3, right", 530, 440, false, true, 0x08, 0xFF},
      {"button 4", 600, 440, false, true, 'F', 0},
      {"button 5", 530, 460, true, true, 0, keys::F2.scan},
      {"button 6", 600, 460, true, true, 0x1B, 0xFF},
      {"the page indicator's corners", 545, 71, true, true, 'U', 0},
      {"the page indicator's corners", 601, 87, false, true, 'U', 0},
      {"beside the page indicator", 602, 80, true, false, 0, 0},
      {"the title bar's corners", 30, 66, true, true, 'K', 0},
      {"the title bar's corners", 510, 86, false, true, 'K', 0},
      {"beside the title bar", 511, 80, true, false, 0, 0},
      {"a margin is no control", 10, 200, true, false, 0, 0},
      {"the text", 300, 200, false, false, 0, 0},
  };
  StartLinkPages();
  // On page 2 with a place to go back to, every button is released.
  History.HistoryDepth = 1;
  // The run with no events leaves page 2 drawn and its button states set; the hit test is then
  // called directly, with the cursor fields written by hand.
  RunReaderWith("A.TXT", 2, 0, {});
  for (const Case& c : cases) {
    Cursor.CursorX = c.x;
    Cursor.CursorY = c.y;
    // 0x77 is in no row of the table, so finding it again after a miss proves that neither output
    // was written.
    uint8_t character = 0x77;
    uint8_t scan = 0x77;
    EXPECT_EQ(HitTestControls(character, scan, c.left), c.found) << c.name;
    EXPECT_EQ(character, c.found ? c.character : 0x77) << c.name;
    EXPECT_EQ(scan, c.found ? c.scan : 0x77) << c.name;
  }
}

TEST(HitTestControls, SkipsPressedButtonsAndThePageIndicatorOfAOnePageText) {
  StartReader({{"A.TXT", TextEntry("One", "x"), 1}});
  RunReaderWith("A.TXT", 0, 0, {});
  // Page 1 of 1 with nothing to go back to: buttons 1, 2 and 3 are pressed.
  uint8_t character = 0;
  uint8_t scan = 0;
  // The first three points hit buttons 1, 2 and 3, the last the page indicator. They lie inside
  // the controls, so the refusal comes from the state of the page and not from the position.
  for (const auto& [x, y] :
       {std::pair{560, 420}, std::pair{610, 420}, std::pair{530, 440}, std::pair{570, 80}}) {
    Cursor.CursorX = static_cast<uint16_t>(x);
    Cursor.CursorY = static_cast<uint16_t>(y);
    EXPECT_FALSE(HitTestControls(character, scan, true)) << x << "," << y;
  }
  // Button 4 stays released here, which shows that the hit test still answers on this page.
  Cursor.CursorX = 600;
  Cursor.CursorY = 440;
  EXPECT_TRUE(HitTestControls(character, scan, true));
}

TEST(WaitReaderKey, UpAndDownMoveTheSelectionAndPageAtItsEnds) {
  StartLinkPages();
  std::vector<uint8_t> selected;
  std::vector<uint16_t> pages;
  // Each call makes a new check event that records link and page when the loop reaches it, so one
  // between two keys sees the effect of the first key alone.
  auto note = [&] {
    return CheckEvent([&] {
      selected.push_back(Reader.SelectedLink);
      pages.push_back(Reader.CurrentPage);
    });
  };
  // From link 1 of page 1, two Downs reach link 3 and the third opens page 2. Up returns to page 1
  // on link 3. Two more Downs pass the single link of page 2 and reach page 3; two Ups lead back
  // to link 3 of page 1.
  RunReaderWith("A.TXT", 0, 0,
                {note(), ExtendedKeyEvent(keys::Down.scan), note(), ExtendedKeyEvent(keys::Down.scan), note(),
                 ExtendedKeyEvent(keys::Down.scan), note(), ExtendedKeyEvent(keys::Up.scan), note(),
                 ExtendedKeyEvent(keys::Down.scan), note(), ExtendedKeyEvent(keys::Down.scan), note(),
                 ExtendedKeyEvent(keys::Up.scan), note(), ExtendedKeyEvent(keys::Up.scan), note()});
  // Down at the last link is PgDn; on page 3, which has no links, too. Up at
  // the first link is PgUp, which opens the page before on its last link.
  EXPECT_EQ(selected, (std::vector<uint8_t>{1, 2, 3, 1, 3, 1, 1, 1, 3}));
  EXPECT_EQ(pages, (std::vector<uint16_t>{1, 1, 1, 2, 1, 2, 3, 2, 1}));
}

TEST(WaitReaderKey, DrawsTheSelectedLinkOnItsBackground) {
  StartLinkPages();
  std::string before, after;
  // The 15 columns read start at column 4, so index 0 is the first letter of "one" and index 6,
  // column 10, the first of "two". Down must also take the background off the old link, or both
  // would show "sss".
  RunReaderWith("A.TXT", 0, 0,
                {CheckEvent([&] { before = LineBackgrounds(2, 4, 15); }), ExtendedKeyEvent(keys::Down.scan),
                 CheckEvent([&] { after = LineBackgrounds(2, 4, 15); })});
  EXPECT_EQ(before, "sss............");
  EXPECT_EQ(after, "......sss......");
}

TEST(WaitReaderKey, BracketsChangeTheTextBrightnessBetween50And254) {
  struct Case {
    const char* name;
    uint8_t start;
    const char* keys;
    uint8_t end;
  };
  // Each key moves the brightness by 2 and stops at the limit: 52 goes to 50 and stays there for
  // the next two presses, and 250 goes through 252 to 254 and stays.
  const Case cases[] = {
      {"darker from the default", 180, "[", 178}, {"brighter from the default", 180, "]]", 184},
      {"no darker than 50", 52, "[[[", 50},       {"no brighter than 254", 250, "]]]", 254},
      {"at 50 nothing changes", 50, "[", 50},     {"at 254 nothing changes", 254, "]", 254},
  };
  for (const Case& c : cases) {
    StartReader({{"A.TXT", TextEntry("T", "text"), 1}});
    // The colour in use and the stored setting start equal, as the test expects them to end equal
    // after the keys.
    Pictures.UiColours[0] = {c.start, c.start, c.start};
    Config.Record.TextBrightness = c.start;
    RunReaderWith("A.TXT", 0, 0, TypeEvents(c.keys));
    EXPECT_EQ(Pictures.UiColours[0].Red, c.end) << c.name;
    EXPECT_EQ(Pictures.UiColours[0].Blue, c.end) << c.name;
    EXPECT_EQ(Config.Record.TextBrightness, c.end) << c.name;
    // The DAC takes 6 bits a component, so the 8-bit value loses its two lowest bits: 178 becomes
    // 44 and 254 becomes 63.
    EXPECT_EQ(DacComponent(NormalColour, 1), c.end >> 2) << c.name;
    EXPECT_EQ(Reader.CurrentPage, 1) << c.name;
  }
}

TEST(WaitReaderKey, ShapesThePointerAfterWhatAClickWouldDo) {
  struct Case {
    const char* name;
    uint16_t page;
    int x, y;
    uint8_t shape;
  };
  // Margins get an arrowhead only where a page lies that way, so page 1 has none on the left and
  // page 3 none on the right. No place to go back to is set up, and button 1 is pressed on page 1
  // because there is no page before it.
  const Case cases[] = {
      {"over a link", 1, CellX(5), CellY(2), HandShape},
      {"over the title bar", 1, 200, 75, TextEntryShape},
      {"over the page indicator", 1, 560, 78, HandShape},
      {"over a released button", 1, 600, 440, HandShape},
      {"over a pressed button", 1, 560, 420, ArrowShape},
      {"the left margin of page 1", 1, 10, 200, ArrowShape},
      {"the left margin of page 2", 2, 10, 300, LeftArrowheadShape},
      {"the left margin beyond x 20", 2, 30, 300, ArrowShape},
      {"the right margin of page 2", 2, 620, 300, RightArrowheadShape},
      {"the right margin of the last page", 3, 620, 300, ArrowShape},
      {"the text", 2, 300, 200, ArrowShape},
  };
  for (const Case& c : cases) {
    StartLinkPages();
    RunReaderWith("A.TXT", c.page, 0, {MoveEvent(c.x, c.y)});
    EXPECT_EQ(Cursor.CursorShape, c.shape) << c.name;
    // A new shape must leave the pointer's position as it was.
    EXPECT_EQ(Cursor.CursorX, c.x) << c.name;
  }
}

TEST(WaitReaderKey, HoveringSelectsTheLinkUnderThePointer) {
  StartLinkPages();
  // Column 17 is the middle letter of "six". The move alone selects the link and redraws it, with
  // neither key nor click.
  RunReaderWith("A.TXT", 0, 0, {MoveEvent(CellX(17), CellY(2))});
  EXPECT_EQ(Reader.SelectedLink, 3);
  EXPECT_EQ(LineBackgrounds(2, 4, 15), "............sss");
}

TEST(WaitReaderKey, ClicksBecomeTheKeysOfTheControls) {
  struct Case {
    const char* name;
    uint16_t page;
    std::vector<InputEvent> events;
    std::string target;  // "" when the reader stays on the text
    uint16_t pageAfter;
  };
  // A left click tries the link before the margin: CellX(0) is 15, inside the left margin, yet
  // E.TXT opens. A right click on a released button gives that button's second key; on a pressed
  // button, a link, a margin or the text it goes back. Page 0 in a target means that no page was
  // named.
  const Case cases[] = {
      {"a left click on a link follows it", 1, ClickAt(CellX(11), CellY(2), true), "C.TXT", 2},
      {"a link that begins in column 0 lies in the left margin, and the link wins", 2,
       ClickAt(CellX(0), CellY(1), true), "E.TXT", 0},
      {"after a key a click on a link without moving is not taken", 1,
       std::vector<InputEvent>{MoveEvent(CellX(5), CellY(2)), KeyEvent('x')} + ClickEvents(true), "", 1},
      {"the left margin on page 1 does nothing", 1, ClickAt(10, 200, true), "", 1},
      {"the left margin on page 3", 3, ClickAt(10, 200, true), "", 2},
      {"the right margin", 1, ClickAt(630, 200, true), "", 2},
      {"a right click on button 1 goes to the first page", 3, ClickAt(570, 420, false), "", 1},
      {"a right click on button 2 goes to the last page", 1, ClickAt(610, 420, false), "A.TXT", 3},
      {"a left click on a pressed button does nothing", 1, ClickAt(570, 420, true), "", 1},
      {"a right click on a pressed button goes back", 1, ClickAt(570, 420, false), "PREV.TXT", 9},
      {"a right click in the text goes back", 2, ClickAt(300, 250, false), "PREV.TXT", 9},
      {"a right click on a link goes back", 1, ClickAt(CellX(5), CellY(2), false), "PREV.TXT", 9},
      {"a right click in a margin goes back", 2, ClickAt(10, 250, false), "PREV.TXT", 9},
      {"a left click on the title bar is K, which waits for the search", 1, ClickAt(100, 75, true), "", 1},
      {"a left click on button 4 opens the main menu", 1, ClickAt(600, 440, true), "FOMENU.TXT", 0},
  };
  for (const Case& c : cases) {
    StartLinkPages();
    // One place on the history gives "back" a result to be seen. Page 9 is beyond the three pages
    // of A.TXT, so it can come from nowhere but this place.
    History.HistoryDepth = 1;
    Assign(History.Places[0].Name, "PREV.TXT");
    History.Places[0].Page = 9;
    ReaderRun run = RunReaderWith("A.TXT", c.page, 0, c.events);
    EXPECT_EQ(run.target, c.target) << c.name;
    // An empty target means that the reader stayed, and the page on screen counts; otherwise the
    // page asked of the main loop does.
    EXPECT_EQ(run.target.empty() ? Reader.CurrentPage : run.page, c.pageAfter) << c.name;
  }
}

// With one page there is nowhere to jump: a left click on the indicator leaves the title in place
// of a prompt, and a right click there goes back as it does in the text.
TEST(WaitReaderKey, ClicksOnThePageIndicatorOfAOnePageText) {
  StartReader({{"A.TXT", TextEntry("One", "x"), 1}});
  History.HistoryDepth = 1;
  Assign(History.Places[0].Name, "PREV.TXT");
  EXPECT_EQ(RunReaderWith("A.TXT", 0, 0, ClickAt(570, 80, true)).target, "");
  EXPECT_EQ(TitleBarText().substr(28, 3), "One");
  StartReader({{"A.TXT", TextEntry("One", "x"), 1}});
  History.HistoryDepth = 1;
  Assign(History.Places[0].Name, "PREV.TXT");
  EXPECT_EQ(RunReaderWith("A.TXT", 0, 0, ClickAt(570, 80, false)).target, "PREV.TXT");
}

}  // namespace
