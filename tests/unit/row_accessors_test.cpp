#include <gtest/gtest.h>

#include "archive/directory.h"
#include "base/pstring.h"
#include "reader/reader_state.h"

namespace {

// The rows and characters counted from 1 assert their range; the sanitizer
// build keeps asserts on, so an index off by one stops the run there.
TEST(OneBasedAccessors, ReachTheirFirstAndLastRowAndTrapEverythingOutside) {
  const DirEntry rows[2] = {{MakePString<12>("A.TXT"), 0, 10, 1}, {MakePString<12>("B.PCX"), 10, 20, 0}};
  ResetArchive(rows, 2, 0);
  ResetReader();
  PString<3> text = MakePString<3>("abc");
  EXPECT_EQ(DirRow(1).Name.view(), "A.TXT");
  EXPECT_EQ(DirRow(2).Name.view(), "B.PCX");
  EXPECT_EQ(&LinkRow(MaxLinks), &Reader.Links[MaxLinks - 1]);
  EXPECT_EQ(&PictureRow(MaxPictures), &Reader.Pictures[MaxPictures - 1]);
  EXPECT_EQ(text.at1(1), 'a');
  EXPECT_EQ(text.at1(3), 'c');
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are off in this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(DirRow(0), "index");
  EXPECT_DEATH(DirRow(3), "index");
  EXPECT_DEATH(LinkRow(0), "MaxLinks");
  EXPECT_DEATH(LinkRow(MaxLinks + 1), "MaxLinks");
  EXPECT_DEATH(PictureRow(0), "MaxPictures");
  EXPECT_DEATH(PictureRow(MaxPictures + 1), "MaxPictures");
  EXPECT_DEATH(text.at1(0), "Capacity");
  EXPECT_DEATH(text.at1(4), "Capacity");
#endif
  ResetArchive();
}

}  // namespace
