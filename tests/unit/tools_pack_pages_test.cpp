// The packer's page count against the reader's own paging: for texts made of
// the markup's bytes, the last page the reader reaches with PgDn is the count
// the packer writes into the directory.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "reader/reader_state.h"
#include "reader_screen.h"
#include "tools/pack/pages.h"

namespace {

// The last page the reader shows when paged forward to the end.
uint16_t ReaderPages(const std::string& text, int64_t packerPages) {
  StartReader({{"A.TXT", text, static_cast<uint16_t>(packerPages)}});
  std::vector<InputEvent> keys(static_cast<size_t>(packerPages + 2), ExtendedKeyEvent(keys::PageDown.scan));
  RunReaderWith("A.TXT", 0, 0, keys);
  return Reader.CurrentPage;
}

// Lines of ordinary text with the markup's bytes mixed in: escapes, quotes,
// colour digits, CR and LF on their own.
std::string MarkupText(std::mt19937& random) {
  static const std::string Pieces[] = {"\r\n",
                                       "\r\n",
                                       "ab",
                                       "\xEF",
                                       "\xEF\"",
                                       "\xEF'",
                                       "\"",
                                       "'",
                                       ":",
                                       "\xEF"
                                       "3",
                                       "\r",
                                       "\n",
                                       "\xEF\xEF",
                                       " ",
                                       "x"};
  std::string text = "Title\r\n";
  const int pieces = std::uniform_int_distribution<int>(0, 160)(random);
  for (int i = 0; i < pieces; ++i) {
    text += Pieces[std::uniform_int_distribution<size_t>(0, std::size(Pieces) - 1)(random)];
  }
  return text;
}

TEST(PackPages, ThePackerCountsThePagesTheReaderShows) {
  const std::vector<std::string> cases = {
      "only a title",
      "t\r\n",
      "t\r\n" + NumberedLines(1, 18),
      "t\r\n" + NumberedLines(1, 19),
      "t\r\n" + NumberedLines(1, 17) + "\xEF'A\r\nB.TXT'x\xEF\xEF\r\n",
      "t\r\n" + NumberedLines(1, 17) + "\xEF\"A\r\nB.PCX\"\r\n",
      "t\r\n" + NumberedLines(1, 18) + "\xEF\"NEVER.PCX",
      "t\r\n" + NumberedLines(1, 18) + "\xEF'NEVER.TXT:2",
      "t\r\n" + NumberedLines(1, 17) + "a\xEF\r\nb\r\n",
  };
  for (const std::string& text : cases) {
    const int64_t packer = pack::CountPages(text).pages;
    EXPECT_EQ(ReaderPages(text, packer), packer) << testing::PrintToString(text);
  }
}

TEST(PackPages, RandomMarkupIsPagedAlike) {
  std::mt19937 random(20260102);
  for (int i = 0; i < 300; ++i) {
    const std::string text = MarkupText(random);
    const int64_t packer = pack::CountPages(text).pages;
    ASSERT_EQ(ReaderPages(text, packer), packer) << testing::PrintToString(text);
  }
}

}  // namespace
