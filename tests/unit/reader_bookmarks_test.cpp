// Bookmarks: storing the place on screen, recalling it, and the generated
// bookmark page with its links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "reader/bookmarks.h"
#include "reader/config.h"
#include "reader/generated_page.h"
#include "reader/history.h"
#include "reader/page_render.h"
#include "reader/reader_input.h"
#include "reader/reader_state.h"
#include "reader_screen.h"
#include "shell/main_loop.h"

namespace {

// Where the tests read the issue from: the archive file, or its copy uploaded to XMS. The page
// tests run once for each value.
enum class Source { File, Xms };

// GoogleTest appends this to the test name, so it may hold only letters, digits and underscores
// and must differ for each value.
std::string SourceName(const testing::TestParamInfo<Source>& info) {
  return info.param == Source::File ? "File" : "Xms";
}

std::string Spaces(size_t n) { return std::string(n, ' '); }

// Ten pages of "A<n>" lines, a text of one page, the bookmark slot and the
// search slot.
void StartBookmarks(Source source = Source::File) {
  // The lines spread over ten pages give the tests real places to store and recall, such as pages
  // 3, 4, 5 and 7 of A.TXT.
  std::string body;
  for (int line = 1; line <= 180; ++line) body += "A" + std::to_string(line) + "\r\n";
  // The bookmark slot takes up 3832 bytes: the title "Slot" with its line end is 6, the dots are
  // the other 3826. The search entry comes straight after it, which lets a test see whether the
  // slot's neighbour has moved.
  StartReader({{"A.TXT", TextEntry("Alpha", body), 10},
               {"B.TXT", TextEntry("Beta", "B1\r\n"), 1},
               {"BOOKMARK.TXT", TextEntry("Slot", std::string(3832 - 6, '.')), 1},
               {"SEARCH.TXT", TextEntry("Keres", ""), 1}});
  ResetGeneratedPage();
  // The upload has to follow StartReader, which makes the archive that is copied. The assertion
  // ensures that the Xms variant really runs from memory and does not quietly repeat the File
  // case. ASSERT_TRUE returns from the function it stands in, so this helper must return void.
  if (source == Source::Xms) {
    UploadArchive();
    ASSERT_TRUE(Xms.XmsInUse);
  }
}

// The reader showing page `page` of `name` with link `link` selected.
void ShowPlace(std::string_view name, uint16_t page, uint8_t link, std::string_view title) {
  // The place is set by hand, without running the reader. Clearing NextTarget and Leave last means
  // that whatever a test finds there afterwards was put there by the call under test.
  Assign(Reader.Name, name);
  Reader.CurrentPage = page;
  Reader.SelectedLink = link;
  ShowTitle(title, false);
  Reader.NextTarget.length = 0;
  Reader.Leave = false;
}

// Reads the page back through the directory and the entry reader, so the same check covers both
// sources. The length is what LoadEntryHead reports, so leftovers of the old slot text would show
// up as a difference.
std::string BookmarkPage() {
  int32_t count = LoadEntryHead(FindEntry("BOOKMARK.TXT"));
  return std::string(reinterpret_cast<const char*>(EntryReader.TextBuffer), static_cast<size_t>(count));
}

const std::string PageHead =
    "K\x94nyvjelz\x93k\r\n" + Spaces(31) + "\xEF\x34K\x94nyvjelz\x93k\xEF\x30\r\n\r\n\r\n\r\n";

// Eleven bytes for a one-digit slot number: two colour commands of two bytes, the five characters
// of " #0: " and the line end.
std::string EmptySlotLine(int n) { return "\xEF\x34 #" + std::to_string(n) + ": \xEF\x30\r\n"; }

// Carries only the source as its parameter; each test calls StartBookmarks itself.
class BookmarkPageTest : public testing::TestWithParam<Source> {};

TEST_P(BookmarkPageTest, WithoutBookmarksListsTenEmptySlots) {
  StartBookmarks(GetParam());
  BuildBookmarkPage();
  std::string expected = PageHead;
  for (int n = 0; n <= 9; ++n) expected += EmptySlotLine(n);
  EXPECT_EQ(BookmarkPage(), expected);
  EXPECT_EQ(expected.size(), 67u + 10 * 11);
  // The directory row must shrink from the 3832 bytes of the slot to the 177 actually written: 67
  // for the head and ten lines of 11.
  const DirEntry& row = DirRow(FindEntry("BOOKMARK.TXT"));
  EXPECT_EQ(row.Size, 177);
  EXPECT_EQ(row.Pages, 1);
}

TEST_P(BookmarkPageTest, AUsedSlotIsALinkToItsPage) {
  StartBookmarks(GetParam());
  // The title is stored as the title line shows it, centred in 60 columns: 27 blanks, the 5
  // letters of "Alpha" and 28 blanks.
  const std::string title = Spaces(27) + "Alpha" + Spaces(28);
  ShowPlace("A.TXT", 7, 2, "Alpha");
  StoreBookmark(3);
  BuildBookmarkPage();
  std::string expected = PageHead;
  for (int n = 0; n <= 2; ++n) expected += EmptySlotLine(n);
  expected += "\xEF\x34 #3: \xEF\x30\xEF'A.TXT:  7'" + title + ",   7. OLDAL\xEF\xEF\r\n";
  for (int n = 4; n <= 9; ++n) expected += EmptySlotLine(n);
  EXPECT_EQ(BookmarkPage(), expected);
  // The used line is 97 bytes: the 11 of an empty one, 12 for the link's opening with its target,
  // 60 for the title, 12 for the page text and 2 for the link's end.
  EXPECT_EQ(DirRow(FindEntry("BOOKMARK.TXT")).Size, 67 + 9 * 11 + 97);
}

INSTANTIATE_TEST_SUITE_P(BothSources, BookmarkPageTest, testing::Values(Source::File, Source::Xms),
                         SourceName);

TEST(BookmarkPage, PageNumbersAreRightAlignedInThreeColumnsOrWrittenWhole) {
  struct Case {
    uint16_t page;
    std::string field;
  };
  // The field grows once a number has more than three digits, so 1000 and 65535 must come out
  // uncut, both in the link target and in the label.
  const Case cases[] = {{1, "  1"}, {42, " 42"}, {999, "999"}, {1000, "1000"}, {65535, "65535"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    StartBookmarks();
    // The slot is filled directly, since StoreBookmark would take the title and page from the
    // reader's state.
    BookmarkSlot& slot = Config.Record.Bookmarks[0];
    Assign(slot.Target, "B.TXT");
    Assign(slot.Title, std::string(60, 't'));
    slot.Page = c.page;
    BuildBookmarkPage();
    const std::string line = BookmarkPage().substr(PageHead.size());
    EXPECT_EQ(line.substr(0, line.find("\r\n")), "\xEF\x34 #0: \xEF\x30\xEF'B.TXT:" + c.field + "'" +
                                                     std::string(60, 't') + ", " + c.field +
                                                     ". OLDAL\xEF\xEF");
  }
}

// A stored title can hold any byte; what would end the line or start markup
// is left out of the label, and the page keeps one line per slot.
TEST(BookmarkPage, TitlesFromTheFileCannotAddLinesOrLinks) {
  struct Case {
    const char* what;
    std::string title;
    std::string label;
  };
  // Only the 0xEF byte and bytes below 0x20 are dropped. Quotes, digits and names that belonged to
  // a command stay as plain text, as do 0x7F and 0xEE. The last title needs an explicit length
  // because it contains a zero byte.
  const Case cases[] = {
      {"a line end", "One\r\nTwo", "OneTwo"},
      {"a link of its own", "X\xEF'A.TXT:2'evil\xEF\xEF", "X'A.TXT:2'evil"},
      {"a colour and a picture", "\xEF\x34Y\xEF\"P.PCX\"", "4Y\"P.PCX\""},
      {"control bytes", std::string("a\0b\x01\x1F\x7F\xEE", 8), "ab\x7F\xEE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBookmarks();
    BookmarkSlot& slot = Config.Record.Bookmarks[0];
    Assign(slot.Target, "B.TXT");
    Assign(slot.Title, c.title);
    slot.Page = 1;
    BuildBookmarkPage();
    std::string expected = PageHead;
    expected += "\xEF\x34 #0: \xEF\x30\xEF'B.TXT:  1'" + c.label + ",   1. OLDAL\xEF\xEF\r\n";
    for (int n = 1; n <= 9; ++n) expected += EmptySlotLine(n);
    EXPECT_EQ(BookmarkPage(), expected);
  }
}

// The longest slot line: a 12-character name, a 60-character title and a
// five-digit page.
TEST(BookmarkPage, TheLongestPageFitsTheSlot) {
  StartBookmarks();
  for (BookmarkSlot& slot : Config.Record.Bookmarks) {
    Assign(slot.Target, "BOOKMARK.TXT");
    Assign(slot.Title, std::string(60, 't'));
    slot.Page = 65535;
  }
  BuildBookmarkPage();
  // Each line is 108 bytes: 11 as when empty, 21 for the link's opening, 60 for the title, 14 for
  // the page text and 2 for the end. The whole page is 1147 bytes, well inside the 3832 of the
  // slot.
  EXPECT_EQ(DirRow(FindEntry("BOOKMARK.TXT")).Size, 67 + 10 * 108);
  // Only the size of the bookmark row may change. The next entry still begins where the full slot
  // ends.
  EXPECT_EQ(DirRow(FindEntry("SEARCH.TXT")).Offset, DirRow(FindEntry("BOOKMARK.TXT")).Offset + 3832);
}

TEST(BookmarkPage, TheReaderShowsTheSlotsAndItsLinksOpenTheStoredPages) {
  // The first and the last slot are used, so the lines between them show that empty slots do not
  // count as links.
  StartBookmarks();
  ShowPlace("A.TXT", 7, 2, "Alpha");
  StoreBookmark(0);
  ShowPlace("B.TXT", 1, 1, "Beta");
  StoreBookmark(9);
  BuildBookmarkPage();
  ReaderRun run = RunReaderWith("BOOKMARK.TXT", 0, 0, {KeyEvent(0x0D)});
  EXPECT_EQ(LineText(1, 0, 42), Spaces(31) + "K\x94nyvjelz\x93k");
  EXPECT_EQ(LineColours(1, 31, 11), std::string(11, '4'));
  EXPECT_TRUE(LineEmpty(2));
  EXPECT_TRUE(LineEmpty(4));
  EXPECT_EQ(LineText(5, 0, 5), " #0: ");
  EXPECT_EQ(LineColours(5, 1, 3), "444");
  // The 72 columns are the 60 of the title and the 12 of the page text. "Alpha" therefore starts
  // at column 5 + 27 = 32, where the link colour is checked.
  EXPECT_EQ(LineText(5, 5, 72), Spaces(27) + "Alpha" + Spaces(28) + ",   7. OLDAL");
  EXPECT_EQ(LineColours(5, 32, 5), "lllll");
  EXPECT_EQ(LineText(6, 0, 10), " #1:      ");
  EXPECT_EQ(LineText(14, 0, 5), " #9: ");
  EXPECT_EQ(Reader.LinkCount, 2);
  // Enter follows the first link: the leading blanks of its page part count for nothing.
  EXPECT_EQ(run.target, "A.TXT");
  EXPECT_EQ(run.page, 7);
}

TEST(StoreBookmark, KeepsThePlaceOnScreenButNotTheSearchResults) {
  StartBookmarks();
  ShowPlace("A.TXT", 3, 2, "Alpha");
  StoreBookmark(5);
  // A reference into the configuration record, so the later checks see what each further
  // StoreBookmark call did to the same slot.
  const BookmarkSlot& slot = Config.Record.Bookmarks[5];
  EXPECT_EQ(slot.Target.view(), "A.TXT");
  EXPECT_EQ(slot.Page, 3);
  EXPECT_EQ(slot.Link, 2);
  EXPECT_EQ(slot.Title.view(), Spaces(27) + "Alpha" + Spaces(28));
  // A used slot is overwritten.
  ShowPlace("B.TXT", 1, 1, "Beta");
  StoreBookmark(5);
  EXPECT_EQ(slot.Target.view(), "B.TXT");
  EXPECT_EQ(slot.Title.view(), Spaces(28) + "Beta" + Spaces(28));
  // Storing from the search results must change nothing, whether the slot is in use, like 5, or
  // empty, like 0.
  ShowPlace("SEARCH.TXT", 1, 4, "Keres");
  StoreBookmark(5);
  StoreBookmark(0);
  EXPECT_EQ(slot.Target.view(), "B.TXT");
  EXPECT_EQ(Config.Record.Bookmarks[0].Target.length, 0);
  for (int n = 0; n <= 9; ++n) {
    if (n != 5) {
      EXPECT_EQ(Config.Record.Bookmarks[n].Target.length, 0) << n;
    }
  }
}

TEST(StoreBookmark, TellsTheHostWhatItStoredAndNothingOfTheSearchResults) {
  StartBookmarks();
  // Taking the list empties it, so this call discards earlier entries and the count below covers
  // this test alone.
  pc::TakeStoredBookmarks();
  ShowPlace("A.TXT", 3, 2, "Alpha");
  StoreBookmark(5);
  ShowPlace("SEARCH.TXT", 1, 4, "Keres");
  StoreBookmark(0);
  const std::vector<pc::StoredBookmark> stored = pc::TakeStoredBookmarks();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].slot, 5);
  EXPECT_EQ(stored[0].title, Spaces(27) + "Alpha" + Spaces(28));
  EXPECT_EQ(stored[0].page, 3);
  EXPECT_TRUE(pc::TakeStoredBookmarks().empty());
}

TEST(StoreBookmark, AltAndADigitNameTheSlots) {
  struct Case {
    uint8_t scan;
    uint8_t slot;
  };
  // The scan codes run from 0x78 for Alt+1 to 0x80 for Alt+9, and Alt+0 follows as 0x81, so the
  // slot is the distance from 0x77 with ten turned into 0.
  for (const Case& c : {Case{0x78, 1}, Case{0x7C, 5}, Case{0x80, 9}, Case{0x81, 0}}) {
    EXPECT_EQ(BookmarkSlotOfScan(c.scan), c.slot) << int{c.scan};
  }
}

TEST(RecallBookmark, GoesToTheStoredPlaceThroughTheHistory) {
  struct Case {
    const char* what;
    std::string target;
    uint16_t page;
    bool goes;
  };
  // The place on screen is page 3 of A.TXT with link 6, while the slot always holds link 2. The
  // third case thus shows that a different link alone is no reason to move.
  const Case cases[] = {
      {"another page of the text on screen", "A.TXT", 5, true},
      {"another text", "B.TXT", 1, true},
      {"the page on screen", "A.TXT", 3, false},
      {"an empty slot", "", 1, false},
      {"a text that is not in the directory", "GONE.TXT", 1, false},
      {"an entry that is no text", "MENUKEP.PCX", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartBookmarks();
    BookmarkSlot& slot = Config.Record.Bookmarks[4];
    Assign(slot.Target, c.target);
    slot.Page = c.page;
    slot.Link = 2;
    ShowPlace("A.TXT", 3, 6, "Alpha");
    RecallBookmark(4);
    EXPECT_EQ(Reader.Leave, c.goes);
    // A refused recall must not add to the history either, or going back would lead to the page
    // already on screen.
    EXPECT_EQ(History.HistoryDepth, c.goes ? 1 : 0);
    if (!c.goes) {
      EXPECT_EQ(Reader.NextTarget.length, 0);
      continue;
    }
    // The slot's page and link go to the reader as the place to open, while the history receives
    // the place being left, page 3 with link 6.
    EXPECT_EQ(Reader.NextTarget.view(), c.target);
    EXPECT_EQ(Reader.ReturnPage, c.page);
    EXPECT_EQ(Reader.ReturnLink, 2);
    EXPECT_EQ(History.Places[0].Name.view(), "A.TXT");
    EXPECT_EQ(History.Places[0].Page, 3);
    EXPECT_EQ(History.Places[0].Link, 6);
  }
}

TEST(OpenBookmarkPage, BuildsThePageAndGoesThereFromAnyOtherPage) {
  StartBookmarks();
  const int32_t slotSize = DirRow(FindEntry("BOOKMARK.TXT")).Size;
  // Opened from the bookmark page itself, the call does nothing: the unchanged row size shows that
  // the page was not even rebuilt.
  ShowPlace("BOOKMARK.TXT", 1, 1, "K\x94nyvjelz\x93k");
  OpenBookmarkPage();
  EXPECT_FALSE(Reader.Leave);
  EXPECT_EQ(History.HistoryDepth, 0);
  EXPECT_EQ(DirRow(FindEntry("BOOKMARK.TXT")).Size, slotSize);

  ShowPlace("A.TXT", 2, 3, "Alpha");
  OpenBookmarkPage();
  EXPECT_TRUE(Reader.Leave);
  EXPECT_EQ(Reader.NextTarget.view(), "BOOKMARK.TXT");
  EXPECT_EQ(Reader.ReturnPage, 0);
  EXPECT_EQ(Reader.ReturnLink, 0);
  ASSERT_EQ(History.HistoryDepth, 1);
  EXPECT_EQ(History.Places[0].Name.view(), "A.TXT");
  EXPECT_EQ(History.Places[0].Page, 2);
  EXPECT_EQ(DirRow(FindEntry("BOOKMARK.TXT")).Size, 177);
}

// The reader's keys: Alt and a digit store, the digit recalls, the backquote
// lists; the list is built anew whenever the reader opens it.
TEST(Bookmarks, TheReaderKeysStoreRecallAndList) {
  StartBookmarks();
  // Alt+0 stores page 4 and the reader stays; on page 5, 0 goes back to it.
  ReaderRun recalled = RunReaderWith("A.TXT", 4, 0,
                                     {ExtendedKeyEvent(0x81), ExtendedKeyEvent(keys::PageDown.scan),
                                      CheckEvent([] { EXPECT_EQ(Reader.CurrentPage, 5); }), KeyEvent('0')});
  EXPECT_EQ(Config.Record.Bookmarks[0].Target.view(), "A.TXT");
  EXPECT_EQ(Config.Record.Bookmarks[0].Page, 4);
  EXPECT_EQ(recalled.target, "A.TXT");
  EXPECT_EQ(recalled.page, 4);
  // The recall left page 5, so that is the place in the history, not the stored page 4.
  ASSERT_EQ(History.HistoryDepth, 1);
  EXPECT_EQ(History.Places[0].Page, 5);
  ReaderRun listed = RunReaderWith("B.TXT", 0, 0, {KeyEvent('`')});
  EXPECT_EQ(listed.target, "BOOKMARK.TXT");
  EXPECT_EQ(History.HistoryDepth, 2);
  // A slot stored after the page was built is on it when the reader opens it.
  ShowPlace("B.TXT", 1, 1, "Beta");
  // Nothing here calls BuildBookmarkPage, so slot 7 can appear only if opening the page in the
  // reader builds it again.
  StoreBookmark(7);
  RunReaderWith("BOOKMARK.TXT", 0, 0, {});
  EXPECT_EQ(LineText(12, 0, 37), " #7: " + Spaces(28) + "Beta");
  EXPECT_EQ(LineText(12, 65, 12), ",   1. OLDAL");
  EXPECT_EQ(Reader.LinkCount, 2);
}

TEST(Bookmarks, LastFromOneRunToTheNext) {
  StartBookmarks();
  ShowPlace("A.TXT", 4, 1, "Alpha");
  StoreBookmark(2);
  SaveConfig();
  // Wiping the record in memory between saving and loading proves that the bookmark comes back
  // from the saved configuration.
  ResetConfig();
  LoadConfig();
  EXPECT_EQ(Config.Record.Bookmarks[2].Target.view(), "A.TXT");
  ShowPlace("B.TXT", 1, 1, "Beta");
  RecallBookmark(2);
  EXPECT_EQ(Reader.NextTarget.view(), "A.TXT");
  EXPECT_EQ(Reader.ReturnPage, 4);
}

}  // namespace
