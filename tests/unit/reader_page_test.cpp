// Drawing a page of the markup: characters, commands, colours, links,
// pictures, the highlight, the title bar and the page indicator, read back
// from video memory and the DAC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/xms_cache.h"
#include "graphics/buttons.h"
#include "graphics/pictures.h"
#include "pcx_writer.h"
#include "platform/pc/machine.h"
#include "reader/history.h"
#include "reader/page_render.h"
#include "reader/reader_input.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader_screen.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

// Opens A.TXT with the body on page 1 and leaves it on the screen.
ReaderRun ShowBody(const std::string& body, std::vector<FixtureEntry> more = {}, uint16_t pages = 1) {
  // The page count belongs to the directory entry and is not worked out from the body, so a test
  // whose body needs more pages must pass it.
  std::vector<FixtureEntry> entries = {{"A.TXT", TextEntry("Title", body), pages}};
  entries.insert(entries.end(), more.begin(), more.end());
  StartReader(entries);
  return RunReaderWith("A.TXT", 0, 0, {});
}

TEST(DrawPage, ReadsTheMarkupOneByteAtATime) {
  struct Case {
    const char* name;
    std::string body;
    // One letter stands for the colour of one cell: n normal text, a digit the colour command, l a
    // link, h a search hit and a dot a cell without ink.
    std::string line1, colours1;
    std::string line2 = "", colours2 = "";
  };
  // The literals are split after \xEF and similar bytes because a hex escape in C++ takes in every
  // hex digit that follows. Written in one piece, "\xEF9b" would not be an escape byte and two
  // characters.
  const Case cases[] = {
      {"the escape before a 9 vanishes",
       "a\xEF"
       "9b",
       "a9b", "nnn"},
      {"0x1A takes no column",
       "ab\x1A"
       "cd\x1A",
       "abcd ", "nnnn."},
      {"colour commands 2 to 5 and back to 0",
       "\xEF"
       "2g\xEF"
       "3b\xEF"
       "4y\xEF"
       "5c\xEF"
       "0n",
       "gbycn", "2345n"},
      {"colour 1 outside a search shows as normal text",
       "a\xEF"
       "1bc",
       "abc", "nnn"},
      {"an escape before a CR: the CR still ends the line", "ab\xEF\r\ncd", "ab ", "nn.", "cd", "nn"},
      {"0x0A without a CR is a character", "a\nb", "a\nb", "nnn"},
      {"a picture takes no column", "a\xEF\"NONE.PCX\"b", "ab", "nn"},
      {"a link in a yellow passage gives yellow back",
       "\xEF"
       "4a\xEF'B.TXT'l\xEF\xEF"
       "b",
       "alb", "4l4"},
      {"a link end with no link open keeps the normal colour",
       "a\xEF\xEF"
       "b",
       "ab", "nn"},
      {"a command cut off by the end of the line is dropped", "a\xEF'B.TXT\r\nb", "a ", "n.", "b", "n"},
      {"a picture name cut off by a CR is dropped", "a\xEF\"P.P\r\nCX\"b", "a", "n", "CX\"b", "nnnn"},
  };
  for (const Case& c : cases) {
    ShowBody(c.body);
    // Only as many cells as the case expects are compared. An expected trailing blank, as in "ab
    // ", is therefore what proves that nothing was drawn after the text.
    EXPECT_EQ(LineText(1, 0, static_cast<int>(c.line1.size())), c.line1) << c.name;
    EXPECT_EQ(LineColours(1, 0, static_cast<int>(c.colours1.size())), c.colours1) << c.name;
    EXPECT_EQ(LineText(2, 0, static_cast<int>(c.line2.size())), c.line2) << c.name;
    EXPECT_EQ(LineColours(2, 0, static_cast<int>(c.colours2.size())), c.colours2) << c.name;
  }
}

TEST(DrawPage, EmptiesTheRestOfEveryLineAndThePage) {
  StartReader({{"A.TXT", TextEntry("T", "one\r\ntwo\r\nthree"), 1}});
  // Left-overs of an earlier page everywhere in the text area.
  uint8_t* video = pc::MutableVideoMemory();
  // The area is 288 rows by 624 columns, the room of 18 lines of 78 characters at 16 by 8 pixels.
  // Colour 99 is filled in after StartReader and before the page is drawn, so that whatever the
  // drawing does not clear shows up below.
  for (uint32_t y = 115; y < 403; ++y) {
    for (uint32_t x = 11; x < 635; ++x) video[y * 640 + x] = 99;
  }
  RunReaderWith("A.TXT", 0, 0, {});
  EXPECT_EQ(LineText(1), "one" + std::string(75, ' '));
  EXPECT_EQ(LineText(3), "three" + std::string(73, ' '));
  for (int line = 4; line <= 18; ++line) EXPECT_TRUE(LineEmpty(line)) << line;
  // The last line had no CR LF: the loop stopped on it, past the end of the text.
  EXPECT_EQ(Reader.LastLine, 4);
  // Positions count from 1. The title "T" with its CR LF takes 3 bytes and the body 15, so 19 is
  // the first position behind the text.
  EXPECT_EQ(Reader.AbsPos, 3 + 15 + 1);
}

TEST(DrawPage, StopsOnTheCrThatEndsLine18) {
  std::string lines;
  for (int i = 1; i <= 17; ++i) lines += "L" + std::to_string(i) + "\r\n";
  // One character more than the 78 columns of a line. The surplus is cut off rather than wrapped,
  // yet it still counts in the position.
  std::string line18(79, 'w');
  StartReader({{"A.TXT", TextEntry("T", lines + line18 + "\r\nnext\r\n"), 2}});
  RunReaderWith("A.TXT", 0, 0, {});
  EXPECT_EQ(LineText(17, 0, 3), "L17");
  EXPECT_EQ(LineText(18), std::string(78, 'w'));
  EXPECT_EQ(Reader.LastLine, 19);
  // The position of the CR itself: 3 bytes of title, 76 bytes for the 17 lines, 79 letters, plus
  // 1, which makes 159. The CR has been reached, and "next" has not been touched.
  EXPECT_EQ(Reader.AbsPos, static_cast<int32_t>(3 + lines.size() + 79 + 1));
}

TEST(DrawPage, ReadsOnlyTheBytesOfTheText) {
  struct Case {
    const char* name;
    std::string text;
    std::string line1;
  };
  // The entry behind would close the quote, end the title or give the
  // missing bytes, if the reader read on.
  const Case cases[] = {
      {"a picture name at the end of the text", TextEntry("T", "ab\xEF\"P1"), "ab  "},
      {"a link target at the end of the text", TextEntry("T", "ab\xEF'B"), "ab  "},
      {"an escape as the last byte", TextEntry("T", "ab\xEF"), "ab  "},
      {"a title without a CR", "Title", "    "},
  };
  for (const Case& c : cases) {
    // Z.TXT is placed behind A.TXT so that reading on would find plausible bytes there: the end of
    // a picture name, both quotes and a CR LF.
    StartReader({{"A.TXT", c.text, 1}, {"Z.TXT", ".PCX\"' \r\nzz", 1}});
    RunReaderWith("A.TXT", 0, 0, {});
    EXPECT_EQ(LineText(1, 0, 4), c.line1) << c.name;
    EXPECT_EQ(Reader.LinkCount, 0) << c.name;
    EXPECT_TRUE(LineEmpty(2)) << c.name;
  }
  // Checks the text of the last case, which is a title and nothing else. It ends where the text
  // ends.
  EXPECT_EQ(Reader.TitleLine.view(), "Title");
}

TEST(DrawPage, RecordsLinksWithTheirTargetsPagesAndRectangles) {
  struct Case {
    const char* name;
    std::string command;  // between the opening and the closing apostrophe
    std::string target;
    uint16_t page;
  };
  // The page part is read as a number after leading blanks, and anything that is not a whole
  // number from 0 to 65535 gives 0, the value for no page. The target is cut to 12 characters, but
  // the page behind the colon is still found, as the case with :4 shows.
  const Case cases[] = {
      {"no page part", "B.TXT", "B.TXT", 0},
      {"a page", "B.TXT:3", "B.TXT", 3},
      {"lower case and leading blanks", "b.txt:  12", "B.TXT", 12},
      {"a page part that is no number", "B.TXT:2a", "B.TXT", 0},
      {"a negative page", "B.TXT:-2", "B.TXT", 0},
      {"a page beyond 16 bits", "B.TXT:70000", "B.TXT", 0},
      {"accented letters upper-cased", "\xA0rv\xA1z.txt", "\x8FRV\x8DZ.TXT", 0},
      {"only 12 characters of the target", "ABCDEFGHIJKLMNOP.TXT:4", "ABCDEFGHIJKL", 4},
      {"a colon right after the apostrophe is part of the target", ":X.TXT", ":X.TXT", 0},
      {"an empty target", "", "", 0},
  };
  for (const Case& c : cases) {
    ShowBody("L1\r\nab\xEF'" + c.command +
             "'label\xEF\xEF"
             "cd");
    // An assertion, not an expectation, because the row read next exists only if a link was
    // recorded. Rows count from 1.
    ASSERT_EQ(Reader.LinkCount, 1) << c.name;
    const LinkEntry& link = LinkRow(1);
    EXPECT_EQ(link.Target.view(), c.target) << c.name;
    EXPECT_EQ(link.Page, c.page) << c.name;
    EXPECT_EQ(link.Label.view(), "label") << c.name;
    EXPECT_EQ(link.Line, 2);
    EXPECT_EQ(link.Column, 2);
    EXPECT_EQ(link.EndLine, 2);
    EXPECT_EQ(link.EndColumn, 7);
    EXPECT_EQ(LineText(2, 0, 9), "ablabelcd") << c.name;
    EXPECT_EQ(LineColours(2, 0, 9), "nnlllllnn") << c.name;
  }
}

TEST(DrawPage, KeepsTheFirst80CharactersOfALabel) {
  std::string label;
  for (int i = 0; i < 85; ++i) label.push_back(static_cast<char>('A' + i % 26));
  ShowBody("\xEF'B.TXT'" + label + "\xEF\xEF\r\nnext");
  ASSERT_EQ(Reader.LinkCount, 1);
  // Three lengths meet here: the stored label stops at 80 characters, the screen shows 78, and
  // EndColumn counts the full 85.
  EXPECT_EQ(LinkRow(1).Label.view(), label.substr(0, 80));
  EXPECT_EQ(LinkRow(1).EndColumn, 85);
  EXPECT_EQ(LineText(1, 0, 78), label.substr(0, 78));
  EXPECT_EQ(LineText(2, 0, 4), "next");
}

TEST(DrawPage, AColourCommandEndsTheLabelButNotTheLink) {
  ShowBody(
      "\xEF'B.TXT'ab\xEF"
      "2cd\xEF\xEF"
      "e");
  ASSERT_EQ(Reader.LinkCount, 1);
  // The label text stops at the command, but the link runs on to its own end mark, so EndColumn is
  // 4. That end mark brings back the colour from before the link, which is why the e is normal and
  // not in colour 2.
  EXPECT_EQ(LinkRow(1).Label.view(), "ab");
  EXPECT_EQ(LinkRow(1).EndColumn, 4);
  EXPECT_EQ(LineColours(1, 0, 5), "ll22n");
}

TEST(DrawPage, DropsPicturesAndLinksBeyondItsTables) {
  std::string pictures;
  // A picture takes no column, so the blank after it moves the next one 8 pixels on, exactly the
  // picture's width.
  for (int i = 0; i < 21; ++i) pictures += "\xEF\"P.PCX\" ";
  std::string links;
  for (int line = 0; line < 9; ++line) {
    // Nine lines of 17 links make 153, three more than the table holds. The running number goes
    // into the page part, so a row in the wrong place would show.
    for (int i = 0; i < 17; ++i) links += "\xEF'B.TXT:" + std::to_string(line * 17 + i + 1) + "'x\xEF\xEF ";
    links += "\r\n";
  }
  ShowBody(pictures + "\r\n" + links, {{"P.PCX", EncodePcx(SolidPcxImage(8, 4, 31))}});
  // Twenty pictures side by side; the 21st is not drawn.
  EXPECT_EQ(VideoByte(116 * 640 + 12 + 8 * 19), 31);
  EXPECT_EQ(VideoByte(116 * 640 + 12 + 8 * 20), 0);
  ASSERT_EQ(Reader.LinkCount, MaxLinks);
  EXPECT_EQ(LinkRow(150).Page, 150);
  // Eight lines hold links 1 to 136, so link 150 is the 14th of the ninth line. A link takes two
  // columns, its x and a blank, which puts it at 13 * 2 = 26.
  EXPECT_EQ(LinkRow(150).Column, 26);
  EXPECT_EQ(LinkRow(150).EndColumn, 27);
  EXPECT_EQ(LinkRow(150).Label.view(), "x");
  // The dropped links still show as links.
  EXPECT_EQ(LineColours(10, 28, 1), "l");
  EXPECT_EQ(LineColours(10, 32, 1), "l");
}

TEST(DrawPage, ColoursTheHighlightTerm) {
  struct Case {
    const char* name;
    std::string term;
    std::string body;
    std::string colours;
  };
  // Hits are looked for at each character. In "aaa" the term "aa" fits at the first and at the
  // second, so three cells light up. Link and passage colours win over the hit colour, and the
  // term has to stand in the text as unbroken bytes.
  const Case cases[] = {
      {"both occurrences, whatever their case", "ab", "xAbAB", "nhhhh"},
      {"overlapping occurrences join", "aa", "aaa", "hhh"},
      {"inside a label the link colour stays", "ab",
       "\xEF'B.TXT'xab\xEF\xEF"
       "ab",
       "lllhh"},
      {"a yellow passage stays yellow", "ab",
       "\xEF"
       "4ab\xEF"
       "0ab",
       "44hh"},
      {"a command inside an occurrence hides it", "ab",
       "a\xEF"
       "0b",
       "nn"},
      {"accented capitals match their small letters",
       "\xA0"
       "b",
       "\x8F"
       "B",
       "hh"},
      {"the hit colour ends after the occurrence", "b", "abc", "nhn"},
      {"an occurrence that would run past the text is none", "ab", "xa", "nn"},
      {"colour 1 inside an occurrence is lost afterwards", "a",
       "\xEF"
       "1aa\xEF"
       "1b",
       "hhn"},
  };
  for (const Case& c : cases) {
    // The b of the entry behind would complete "ab" after the "xa" case if the comparison ran past
    // the end of the text.
    StartReader({{"A.TXT", TextEntry("T", c.body), 1}, {"Z.TXT", "b", 1}});
    // The term is set after StartReader has prepared the reader's state and before the page is
    // drawn, which is when hits are coloured.
    Assign(Reader.HighlightTerm, c.term);
    RunReaderWith("A.TXT", 0, 0, {});
    EXPECT_EQ(LineColours(1, 0, static_cast<int>(c.colours.size())), c.colours) << c.name;
  }
}

// A text whose highlight term straddles the end of the first 30,000-byte window.
TEST(DrawPage, FindsTheHighlightTermAcrossTheEndOfTheWindow) {
  const std::string term = "needle";
  const int32_t termStart = 29998;  // the needle's first byte, from 1
  // The 36 letters are chosen so that the 62-byte lines that follow end at 41 + 483 * 62 = 29987.
  // The term's line then begins at 29988, and column 10 is position 29998. The assertion below
  // guards this sum against a change of the filler.
  std::string body(36, 'f');
  body += "\r\n";
  while (3 + static_cast<int32_t>(body.size()) + 62 <= termStart - 10) body += std::string(60, '-') + "\r\n";
  const int32_t lineStart = 3 + static_cast<int32_t>(body.size()) + 1;
  const int column = termStart - lineStart;
  ASSERT_EQ(column, 10);
  body += std::string(column, '.') + "NEEDLE" + std::string(20, '.') + "\r\n";
  const int termLine = static_cast<int>(std::count(body.begin(), body.end(), '\n'));
  for (int i = 0; i < 40; ++i) body += "tail\r\n";
  const uint16_t page = static_cast<uint16_t>((termLine - 1) / LinesPerPage + 1);
  const int lineOnPage = termLine - (page - 1) * LinesPerPage;
  // The text is read once without and once with extended memory, since the window can be filled
  // from either. The assertion makes sure that the second round does not quietly repeat the first.
  for (bool xms : {false, true}) {
    StartReader({{"A.TXT", TextEntry("T", body), 40}});
    if (xms) {
      UploadArchive();
      ASSERT_TRUE(Xms.XmsInUse);
    }
    Assign(Reader.HighlightTerm, term);
    RunReaderWith("A.TXT", page, 0, {});
    // The term covers positions 29998 to 30003, three bytes on either side of the window's end.
    // The dots beside it show that the hit colour neither starts early nor runs on.
    EXPECT_EQ(LineText(lineOnPage, column - 1, 8), ".NEEDLE.") << xms;
    EXPECT_EQ(LineColours(lineOnPage, column - 1, 8), "nhhhhhhn") << xms;
  }
}

// Plain characters are read from the window in runs; a run that reaches the
// window's end must go on from the next window, not stop or repeat bytes.
TEST(DrawPage, DrawsPlainTextAcrossTheEndOfTheWindow) {
  struct Case {
    const char* name;
    int32_t wordStart;  // the word's first byte, from 1
  };
  // The eight letters lie at 29997 to 30004, at 29993 to 30000 and at 30001 to 30008, so the end
  // of a run falls inside the word, right behind it and right before it.
  const Case cases[] = {
      {"the window ends inside the word", 29997},
      {"the word ends on the window's last byte", 29993},
      {"the word begins on the next window's first byte", 30001},
  };
  const std::string word = "ABCDEFGH";
  for (const Case& c : cases) {
    std::string body(36, 'f');
    body += "\r\n";
    while (3 + static_cast<int32_t>(body.size()) + 62 <= c.wordStart - 10)
      body += std::string(60, '-') + "\r\n";
    const int32_t lineStart = 3 + static_cast<int32_t>(body.size()) + 1;
    const int column = c.wordStart - lineStart;
    // The checks start one cell before the word, so at least one dot has to stand there.
    ASSERT_GE(column, 1) << c.name;
    body += std::string(static_cast<size_t>(column), '.') + word + "..\r\n";
    const int wordLine = static_cast<int>(std::count(body.begin(), body.end(), '\n'));
    for (int i = 0; i < 40; ++i) body += "tail\r\n";
    const uint16_t page = static_cast<uint16_t>((wordLine - 1) / LinesPerPage + 1);
    const int lineOnPage = wordLine - (page - 1) * LinesPerPage;
    for (bool xms : {false, true}) {
      StartReader({{"A.TXT", TextEntry("T", body), 40}});
      if (xms) {
        UploadArchive();
        ASSERT_TRUE(Xms.XmsInUse);
      }
      RunReaderWith("A.TXT", page, 0, {});
      EXPECT_EQ(LineText(lineOnPage, column - 1, 11), "." + word + "..") << c.name << ", xms " << xms;
      // Eleven drawn cells and then a blank. Bytes repeated at the window's end would make the
      // line longer, and lost ones would make it shorter.
      EXPECT_EQ(LineColours(lineOnPage, column - 1, 12), "nnnnnnnnnnn.") << c.name << ", xms " << xms;
      EXPECT_EQ(LineText(lineOnPage + 1, 0, 4), "tail") << c.name << ", xms " << xms;
    }
  }
}

TEST(DrawPage, APageThatEndsInYellowIsFollowedByOneThatBeginsInYellow) {
  std::string body = NumberedLines(1, 17) +
                     "\xEF"
                     "4y1\r\n" +
                     NumberedLines(19, 17) +
                     "y2\xEF"
                     "2g3\r\nlast";
  StartReader({{"A.TXT", TextEntry("T", body), 3}});
  std::string page2, page3, page2Again;
  RunReaderWith(
      "A.TXT", 0, 0,
      {ExtendedKeyEvent(keys::PageDown.scan), CheckEvent([&] { page2 = LineColours(1, 0, 3); }),
       ExtendedKeyEvent(keys::PageDown.scan), CheckEvent([&] { page3 = LineColours(1, 0, 4); }),
       ExtendedKeyEvent(keys::PageUp.scan), CheckEvent([&] { page2Again = LineColours(1, 0, 3); })});
  EXPECT_EQ(page2, "444");
  EXPECT_EQ(page3, "2222");
  // Back on page 2, the text begins in the colour page 3 ended in.
  EXPECT_EQ(page2Again, "222");
}

TEST(DrawPage, DrawsThePicturesFromTheLastToTheFirstAndKeepsTheFirstsPalette) {
  // The palette bytes count up from seed and wrap at 256. With a different seed for each picture,
  // a DAC entry tells whose palette was loaded.
  auto picture = [](uint16_t width, uint16_t height, uint8_t colour, uint8_t seed) {
    PcxImage image = SolidPcxImage(width, height, colour);
    for (size_t i = 0; i < image.palette.size(); ++i) image.palette[i] = static_cast<uint8_t>(seed + i);
    return EncodePcx(image);
  };
  ShowBody("\xEF\"p1.pcx\"\xEF\"P2.PCX\"\xEF\"P3.PCX\"x", {{"P1.PCX", picture(8, 4, 31, 4)},
                                                           {"P2.PCX", picture(12, 6, 32, 8)},
                                                           {"P3.PCX", picture(16, 8, 33, 12)}});
  // Coordinates relative to the pictures' common top left corner at (12, 116). The three stand on
  // the same spot because a picture takes no column. P1 is the smallest and must end up on top, so
  // (10, 5) shows P2 beyond its edge and (14, 7) shows P3.
  auto at = [](int x, int y) { return VideoByte(static_cast<uint32_t>(116 + y) * 640 + 12 + x); };
  EXPECT_EQ(at(0, 0), 31);
  EXPECT_EQ(at(10, 5), 32);
  EXPECT_EQ(at(14, 7), 33);
  for (int entry : {1, 31, 146}) {
    // Component 1 of an entry is palette byte 3 * entry + 1. For entry 146 that is 4 + 439 = 443,
    // which wraps to 187 and becomes 46 in the DAC.
    EXPECT_EQ(DacComponent(entry, 1), static_cast<uint8_t>(4 + 3 * entry + 1) >> 2) << entry;
  }
  // The interface colours are the reader's.
  EXPECT_EQ(DacComponent(147, 0), 180 >> 2);
}

TEST(DrawPage, ShowsTheTextInTheInterfaceColoursOfTheMoment) {
  StartReader({{"A.TXT", TextEntry("T", "a"), 1}});
  // Only the table is changed here, after the reader has been set up. The DAC can show 100 only if
  // drawing the page loads the table again.
  Pictures.UiColours[0] = {100, 100, 100};
  RunReaderWith("A.TXT", 0, 0, {});
  EXPECT_EQ(DacComponent(147, 0), 100 >> 2);
  EXPECT_EQ(DacComponent(148, 2), 200 >> 2);
  EXPECT_EQ(DacComponent(149, 2), 120 >> 2);
  EXPECT_EQ(DacComponent(153, 1), 250 >> 2);
}

TEST(DrawPage, ShowsTheButtonsAvailableOnThePage) {
  struct Case {
    const char* name;
    uint16_t page;
    uint8_t historyDepth;
    // A button is shown pressed when it has nothing to do: the first on the first page, the second
    // on the last page, and the third while the history is empty.
    bool pressed[3];
  };
  const Case cases[] = {
      {"first page, nothing to go back to", 1, 0, {true, false, true}},
      {"a middle page", 2, 1, {false, false, false}},
      {"the last page", 3, 4, {false, true, false}},
  };
  for (const Case& c : cases) {
    StartReader({{"A.TXT", TextEntry("T", NumberedLines(1, 50)), 3}});
    // Set after StartReader, so that the preparation of the reader cannot replace the depth under
    // test.
    History.HistoryDepth = c.historyDepth;
    RunReaderWith("A.TXT", c.page, 0, {});
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(Buttons.ButtonPressed[n - 1], c.pressed[n - 1]) << c.name << " button " << n;
      const ButtonPlace& place = ButtonTable[n - 1];
      // The screen shows the released buttons: only a pressed one is pasted.
      uint8_t colour = c.pressed[n - 1] ? PressedButtonColour(n) : 0;
      EXPECT_EQ(VideoByte(uint32_t{place.Y} * 640 + place.X), colour) << c.name << " button " << n;
    }
  }
}

TEST(ShowTitle, CentresTheTitleIn60Columns) {
  struct Case {
    const char* name;
    size_t length;
    size_t before, after;
  };
  const Case cases[] = {
      {"59 characters: none before, one after", 59, 0, 1},
      {"61 characters: the first 60", 61, 0, 0},
      {"60 characters", 60, 0, 0},
      {"an even length", 10, 25, 25},
      {"an odd length", 11, 24, 25},
      {"empty", 0, 30, 30},
  };
  for (const Case& c : cases) {
    std::string title;
    for (size_t i = 0; i < c.length; ++i) title.push_back(static_cast<char>('a' + i % 26));
    StartReader({{"A.TXT", TextEntry(title, "x"), 1}});
    RunReaderWith("A.TXT", 0, 0, {});
    // The spare columns are halved and an odd one goes behind the title: 11 characters leave 49,
    // that is 24 before and 25 after. The bar is thus 60 characters wide whatever the title's
    // length, which overwrites a longer title shown earlier.
    std::string shown = std::string(c.before, ' ') + title.substr(0, 60) + std::string(c.after, ' ');
    EXPECT_EQ(Reader.CurrentTitle.view(), shown) << c.name;
    EXPECT_EQ(TitleBarText(), shown) << c.name;
    // Looks at the title's first character, 8 pixels per column from x = 30. An empty title leaves
    // a blank cell there, which has no colour.
    EXPECT_EQ(CellsColours(static_cast<uint16_t>(30 + 8 * c.before), 71, 1), c.length > 0 ? "4" : ".")
        << c.name;
  }
}

TEST(ShowTitle, DoesNotParseTheTitleLine) {
  StartReader({{"A.TXT",
                TextEntry("a\xEF"
                          "2b",
                          "x"),
                1}});
  RunReaderWith("A.TXT", 0, 0, {});
  // The title counts as four characters, the escape byte among them, so 56 / 2 = 28 blanks stand
  // before it. Had the command been carried out, the escape and the 2 would be gone.
  EXPECT_EQ(Reader.CurrentTitle.view().substr(28, 3),
            "a\xEF"
            "2");
}

TEST(DrawPageIndicator, ShowsThePageOfThePagesAndPutsThemIntoTheCaption) {
  struct Case {
    uint16_t page, pages;
    std::string indicator;
  };
  const Case cases[] = {{7, 12, "007/012"}, {1, 1, "001/001"}, {12, 12, "012/012"}};
  for (const Case& c : cases) {
    // The body has 216 lines, enough for 12 pages, but the total shown is the one from the
    // directory entry, as the case 001/001 proves. The blanks around the title are there to show
    // that the caption drops them.
    StartReader({{"A.TXT", TextEntry("  Indicator  ", NumberedLines(1, 18 * 12)), c.pages}});
    RunReaderWith("A.TXT", c.page, 0, {});
    EXPECT_EQ(PageIndicatorText(), c.indicator);
    EXPECT_EQ(CellsColours(545, 71, 7), "4444444");
    EXPECT_EQ(pc::Caption(), "%[kal-vor]% #02 - Indicator - " + c.indicator);
  }
}

TEST(DrawPageIndicator, DoesNotNameTheIssueTwiceInTheCaption) {
  // The title already begins with the name that the caption otherwise puts in front, so it must
  // appear once.
  StartReader({{"A.TXT", TextEntry("%[kal-vor]% #02 - Menu", NumberedLines(1, 3)), 1}});
  RunReaderWith("A.TXT", 0, 0, {});
  EXPECT_EQ(pc::Caption(), "%[kal-vor]% #02 - Menu - 001/001");
}

TEST(DrawLinkLabel, ShowsTheSelectedLinkOnItsBackground) {
  ShowBody("a\xEF'B.TXT'one\xEF\xEF b\xEF'C.TXT'two\xEF\xEF");
  EXPECT_EQ(LineText(1, 0, 10), "aone btwo ");
  EXPECT_EQ(LineBackgrounds(1, 0, 10), ".sss......");
  // Drawing one link as selected does not release another, so the old one is redrawn without its
  // background first. Only the background changes: the colours checked below stay those of a link
  // in both states.
  DrawLinkLabel(1, false);
  DrawLinkLabel(2, true);
  EXPECT_EQ(LineBackgrounds(1, 0, 10), "......sss.");
  EXPECT_EQ(LineColours(1, 0, 10), "nlll.nlll.");
  // The background is the interface colour 149 (30, 30, 120).
  EXPECT_EQ(VideoByte(115 * 640 + 12 + 8 * 6), SelectedLinkBackground);
  EXPECT_EQ(DacComponent(SelectedLinkBackground, 2), 120 >> 2);
}

}  // namespace
