// The machine's reports to its presenters: what a presenter never takes
// does not pile up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

TEST(StoredBookmarks, APresenterThatNeverTakesThemHoldsOnlyTheNewest) {
  pc::ResetMachine(pc::MachineConfig{});
  const size_t reported = pc::StoredBookmarksKept * 3 + 1;
  for (size_t n = 0; n < reported; ++n) {
    platform::ReportBookmarkStored(static_cast<uint8_t>(n % 10), std::to_string(n).c_str(),
                                   static_cast<uint16_t>(n));
  }
  const std::vector<pc::StoredBookmark> stored = pc::TakeStoredBookmarks();
  ASSERT_EQ(stored.size(), pc::StoredBookmarksKept);
  for (size_t n = 0; n < stored.size(); ++n) {
    const size_t number = reported - pc::StoredBookmarksKept + n;  // oldest kept first
    EXPECT_EQ(stored[n].title, std::to_string(number));
    EXPECT_EQ(stored[n].page, number);
  }
  EXPECT_TRUE(pc::TakeStoredBookmarks().empty());
}

}  // namespace
