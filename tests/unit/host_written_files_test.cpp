// The host's words for the files the program wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/written_files.h"

namespace {

TEST(WrittenFiles, NamesAreListedPerFolderAndALongListIsCounted) {
  struct Case {
    std::vector<std::string> paths;
    const char* expected;
  };
  const Case cases[] = {
      {{}, ""},
      {{"/h/KAL02-01.TXT"}, "wrote KAL02-01.TXT in /h"},
      {{"/h/A.TXT", "/h/B.PCX", "/h/C.PCX"}, "wrote A.TXT, B.PCX, C.PCX in /h"},
      {{"/h/A.TXT", "/h/B.PCX", "/h/C.PCX", "/h/D.PCX", "/h/E.PCX"},
       "wrote A.TXT, B.PCX, C.PCX and 2 more in /h"},
      {{"/h/SAVED.2/A.TXT", "/h/x.CFG", "/h/SAVED.2/B.PCX"}, "wrote A.TXT, B.PCX in /h/SAVED.2; x.CFG in /h"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::DescribeWrites(c.paths), c.expected);
}

// The blanks that pad a title on both sides are dropped while the one inside "Two words" stays; a
// title of blanks alone becomes "(untitled)".
TEST(WrittenFiles, AStoredBookmarkIsNamedBySlotTitleAndPage) {
  struct Case {
    uint8_t slot;
    std::string title;
    uint16_t page;
    const char* expected;
  };
  const Case cases[] = {
      {1, std::string(20, ' ') + "Bek\xC3\xB6sz\xC3\xB6nt\xC5\x91" + std::string(20, ' '), 2,
       "bookmark 1: Bek\xC3\xB6sz\xC3\xB6nt\xC5\x91, page 2"},
      {0, "Two words", 117, "bookmark 0: Two words, page 117"},
      {9, std::string(60, ' '), 1, "bookmark 9: (untitled), page 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::DescribeBookmark(c.slot, c.title, c.page), c.expected);
}

}  // namespace
