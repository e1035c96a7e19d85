// The search's scan of an article, passed over in blocks, held against a
// plain byte-by-byte reading of the same text: hits per page and in all, over
// texts with accented letters, terms that overlap themselves and articles
// longer than the 30,000-byte text window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/xms_cache.h"
#include "base/strings.h"
#include "reader/generated_page.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/search.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

struct Counts {
  uint32_t total = 0;
  std::vector<uint32_t> perPage = std::vector<uint32_t>(HitCountPages, 0);
};

// Every byte upper-cased and compared in turn; a byte that breaks a partial
// match is not compared again with the first character.
Counts CountOneByOne(const std::string& text, const std::string& term) {
  Counts counts;
  std::string wanted = term;
  for (char& c : wanted) c = static_cast<char>(UpcaseChar(static_cast<uint8_t>(c)));
  size_t k = 0;
  uint32_t lineEnds = 0;
  for (char raw : text) {
    char b = static_cast<char>(UpcaseChar(static_cast<uint8_t>(raw)));
    if (b == '\r') ++lineEnds;
    if (wanted.empty()) continue;
    if (b != wanted[k]) {
      k = 0;
    } else if (++k == wanted.size()) {
      uint32_t page = lineEnds / LinesPerPage + (lineEnds % LinesPerPage > 0 ? 1 : 0);
      if (page >= 1 && page <= HitCountPages) ++counts.perPage[page - 1];
      ++counts.total;
      k = 0;
    }
  }
  return counts;
}

// Words with and without accents (the program's codes), some of them the
// terms below, in lines of uneven length.
std::string MixedText(size_t bytes, uint32_t seed) {
  const char* words[] = {"alma",     "ALMA",     "Alm\xA0", "\xA0lma", "aa",         "aaa",
                         "k\x94nyv", "K\x99NYV", "\x82s",   "\x90S",   "\x93r\x94k", "\xA7R\x99K",
                         "sz\xA2",   "x",        "alm",     "lma"};
  std::string text = "C\xA1m alma\r\n";
  while (text.size() < bytes) {
    seed = seed * 1103515245u + 12345u;
    text += words[(seed >> 16) % 16];
    text += (seed >> 8) % 7 == 0 ? "\r\n" : " ";
  }
  return text;
}

// The last search's hits, in all and per page, against reading one by one.
void ExpectCountsAsReadOneByOne(const std::string& text, const std::string& term) {
  const Counts expected = CountOneByOne(text, term);
  EXPECT_EQ(SearchCounters.TotalHits, expected.total);
  for (uint16_t page = 1; page <= HitCountPages; ++page) {
    ASSERT_EQ(SearchCounters.HitCounts[page - 1], expected.perPage[page - 1]) << "page " << page;
  }
}

void StartScan(const std::string& text, bool xms) {
  StartScreenFixture({{"CIKK.TXT", text, 99}, {"SEARCH.TXT", "Keres\r\nalma\r\n", 1}});
  ResetShell();
  ResetReader();
  ResetSearch();
  ResetGeneratedPage();
  if (xms) UploadArchive();
}

TEST(SearchScan, CountsTheSameHitsAsReadingByteByByte) {
  struct Case {
    const char* what;
    size_t bytes;
    std::string term;
    bool xms;
  };
  const Case cases[] = {
      {"a word in a short text", 2000, "alma", false},
      {"accented letters on both sides", 5000, "k\x94nyv", false},
      {"a term that overlaps itself", 5000, "aa", false},
      {"one character", 3000, "\x82", false},
      {"past several text windows, from the file", 95000, "alm\xA0", false},
      {"past several text windows, from the XMS copy", 95000, "lma a", true},
      {"nothing to find", 40000, "zzz", false},
  };
  uint32_t seed = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = MixedText(c.bytes, seed++);
    StartScan(text, c.xms);
    Search(c.term);
    ExpectCountsAsReadOneByOne(text, c.term);
  }
}

// Each byte value as a one-character term, in a text of every byte value in
// runs long enough to be upper-cased sixteen at a time: every letter, plain
// or accented, and every other byte matches as the upper-casing says.
TEST(SearchScan, UpcasesEveryByteValueAsTheTableOfAccentsSays) {
  std::string text = "T\r\n";
  for (int round = 0; round < 3; ++round) {
    for (int c = 0; c < 256; ++c) text += std::string(17 + round, static_cast<char>(c));
  }
  for (int c = 0; c < 256; ++c) {
    if (c == '\r') continue;
    const std::string term(1, static_cast<char>(c));
    StartScan(text, false);
    Search(term);
    EXPECT_EQ(SearchCounters.TotalHits, CountOneByOne(text, term).total) << "byte " << c;
  }
}

// A match may begin in one text window and end in the next.
TEST(SearchScan, FindsAMatchAcrossTheEndOfTheTextWindow) {
  for (size_t start = 29996; start <= 30001; ++start) {
    std::string text = "T\r\n" + std::string(start - 3, 'x') + "ALMA" + std::string(100, 'x');
    StartScan(text, false);
    Search("alma");
    EXPECT_EQ(SearchCounters.TotalHits, 1u) << "match from byte " << start;
  }
}

// The scan passes over a first letter followed by neither the first nor
// the second: each piece at every place in a 16-byte block, among runs of
// the first letter, its capital and its accented forms.
TEST(SearchScan, PassesOverOnlyWhatReadingByteByByteFindsNothingIn) {
  struct Case {
    const char* what;
    std::string term;
    std::string piece;
  };
  const Case cases[] = {
      {"a run of the first letter before the rest", "alma", "aalma aaalma Aalma aAalma"},
      {"the second letter the same as the first", "aal", "aal aaal AAAL aaaal aa"},
      {"a first letter with an accented form", "\x82rt", "\x82rt \x90RT \x82\x82rt \x90\x82rt \x82r"},
      {"a second letter with an accented form", "k\x94", "k\x94 K\x99 kk\x94 kK\x99nyv"},
      {"one accented letter", "\xA0",
       "\xA0\x8F \xA0"
       "a"},
      {"a term that ends with its first letter", "ala", "alala alaala"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "T\r\n";
    for (size_t offset = 0; offset <= 33; ++offset) text += std::string(offset, 'x') + c.piece + "\r\n";
    StartScan(text, false);
    Search(c.term);
    ExpectCountsAsReadOneByOne(text, c.term);
  }
}

// Hits after long runs of empty lines land on the pages of their lines:
// line ends are counted in blocks, many at a time.
TEST(SearchScan, CountsTheLinesOfLongRunsOfEmptyLines) {
  std::string text = "T\r\n";
  const size_t runs[] = {1, 17, 255, 4111, 16, 4097, 300};
  for (size_t run : runs) text += std::string(run, '\r') + "alma";
  StartScan(text, false);
  Search("alma");
  ExpectCountsAsReadOneByOne(text, "alma");
}

// A first letter at the end of one text window, the byte after it at the
// start of the next.
TEST(SearchScan, PassesOverTheEndOfTheTextWindowAsReadingByteByByte) {
  const char* pieces[] = {"aalma", "aAaLMA", "alalma"};
  for (const char* piece : pieces) {
    for (size_t start = 29994; start <= 30001; ++start) {
      const std::string text = "T\r\n" + std::string(start - 3, 'x') + piece + std::string(100, 'x');
      StartScan(text, false);
      Search("alma");
      EXPECT_EQ(SearchCounters.TotalHits, CountOneByOne(text, "alma").total)
          << piece << " from byte " << start;
    }
  }
}

}  // namespace
