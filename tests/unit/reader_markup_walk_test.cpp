// The markup walk: its items on small texts, and the link and picture tables
// it gives for every page against those DrawPage fills, over the sample
// issue's texts and random markup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "page_tables.h"
#include "reader/markup_walk.h"
#include "tools/pack/pages.h"

namespace {

// The items of a text as one line of text: kind letters with line and column,
// names and pages where they have them.
std::string Items(std::string_view text) {
  std::string out;
  // The walk keeps its position in the text and each call takes the next item from it. The loop
  // has no condition of its own: End is the sole way out, so the walk must give it for any text.
  MarkupWalk walk = StartMarkupWalk(text);
  for (MarkupItem item = NextMarkupItem(walk);; item = NextMarkupItem(walk)) {
    const std::string at = std::to_string(item.Line) + "." + std::to_string(item.Column);
    switch (item.Kind) {
      case MarkupItemKind::Characters:
        // Offset counts from the start of the whole text, title included, so the characters are
        // cut from the text itself and not from a copy in the item.
        out += "c" + at + ":" + std::string(text.substr(item.Offset, item.Length)) + " ";
        break;
      case MarkupItemKind::Picture:
        out += "p" + at + ":" + std::string(item.Name.view()) + " ";
        break;
      case MarkupItemKind::Link:
        out += "l" + at + ":" + std::string(item.Name.view()) +
               (item.PageGiven ? "/" + std::to_string(item.Page) : "") + " ";
        break;
      case MarkupItemKind::LabelEnd:
        out += "e" + at + " ";
        break;
      case MarkupItemKind::Colour:
        out += "k" + at + ":" + static_cast<char>(item.Code) + " ";
        break;
      case MarkupItemKind::LineEnd:
        out += "| ";
        break;
      case MarkupItemKind::Unclosed:
        out += "u" + at + ":" + static_cast<char>(item.Code) + " ";
        break;
      case MarkupItemKind::LoneEscape:
        out += "x" + at + " ";
        break;
      case MarkupItemKind::End:
        // Length is here the number of bytes in the unfinished last line: "T\rXab" gives end1+2,
        // and a text that stops at a CR LF gives +0.
        return out + "end" + std::to_string(item.Line) + "+" + std::to_string(item.Length);
    }
  }
}

TEST(MarkupWalk, ReadsEachCommandAsThePageDoes) {
  struct Case {
    const char* what;
    std::string text;
    std::string items;
  };
  // Commands and lone escapes take no column, so "a" after a colour command is in column 0 and "9"
  // in column 1. Page parts that are negative, no number or above 65535 give page 0 but still
  // count as given. Literals are split after "\xEF" where a hex digit follows, because a hex
  // escape takes in as many digits as it finds. The 256 letters bring the 8-bit column back to 0.
  const Case cases[] = {
      {"no CR: all title", "only a title", "end1+0"},
      {"the title and the byte after its CR are skipped", "T\rXab", "c1.0:ab end1+2"},
      {"a link with a page, its label and end", "T\r\n\xEF'k.txt:3'ab\xEF\xEF\r\n",
       "l1.0:K.TXT/3 c1.0:ab e1.2 | end2+0"},
      {"a page part that is no page", "T\r\n\xEF'A: -2'\xEF'B:x'\xEF'C:70000'",
       "l1.0:A/0 l1.0:B/0 l1.0:C/0 end1+24"},
      {"a ':' first is part of the target", "T\r\n\xEF':2'", "l1.0::2 end1+5"},
      {"a picture, upper-cased as the reader does, 12 characters kept", "T\r\n\xEF\"\xa0long_name.pcx\"x",
       "p1.0:\x8FLONG_NAME.P c1.0:x end1+18"},
      {"colour digits; others after the escape are read as text",
       "T\r\n\xEF"
       "4a\xEF"
       "9\xEF",
       "k1.0:4 c1.0:a x1.1 c1.1:9 x1.2 end1+6"},
      {"an unclosed picture name ends at the CR, the next line's link counts",
       "TITLE\r\n\xEF\"PIC.PCX\r\nsecond line\r\n\xEF'FOO.TXT'label\r\n",
       "u1.0:\" | c2.0:second line | l3.0:FOO.TXT c3.0:label | end4+0"},
      {"an unclosed page part ends at the text's end", "T\r\n\xEF'A.TXT:1", "u1.0:' end1+9"},
      {"1Ah takes no column",
       "T\r\nab\x1A\x1A"
       "c\r\n",
       "c1.0:ab c1.2:c | end2+0"},
      {"columns wrap past 255", "T\r\n" + std::string(256, 'w') + "\xEF\xEF",
       "c1.0:" + std::string(256, 'w') + " e1.0 end1+258"},
  };
  for (const Case& c : cases) EXPECT_EQ(Items(c.text), c.items) << c.what;
}

TEST(MarkupWalk, CountsTheLinesOfTheBody) {
  // The title line is not counted, so a title with or without CR LF gives 0.
  EXPECT_EQ(BodyLines("title"), 0u);
  EXPECT_EQ(BodyLines("t\r\n"), 0u);
  EXPECT_EQ(BodyLines("t\r\na\r\nb"), 2u);
  EXPECT_EQ(BodyLines("t\r\na\r\n\x1A"), 2u);  // a last line of any byte counts
  // An unclosed picture name stops at its CR, so the line break still counts and "B" is the second
  // line; reading on for the closing quote would lose it.
  EXPECT_EQ(BodyLines("t\r\n\xEF\"A\r\nB\r\n"), 2u);
}

void ExpectTablesAgree(const std::string& name, const std::string& text) {
  // Both sides get the same page count, so a difference can come only from the tables.
  const uint16_t pages = static_cast<uint16_t>(pack::CountPages(text).pages);
  const std::string difference =
      FirstDifference(ReaderPageTables(text, pages), WalkedPageTables(text, pages));
  EXPECT_EQ(difference, "") << name;
}

TEST(MarkupWalk, GivesTheTablesDrawPageFillsForEverySampleText) {
  int texts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KALVOR_SAMPLE_ISSUE_DIR)) {
    if (entry.path().extension() != ".TXT") continue;
    // Binary mode keeps CR LF and 1Ah as they are in the file; the walk's offsets and line counts
    // depend on these bytes.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    ExpectTablesAgree(entry.path().filename().string(), bytes.str());
    ++texts;
  }
  // Without this an empty directory would pass, as the loop would compare nothing.
  EXPECT_GT(texts, 10);
}

// Lines of text with the markup's bytes mixed in: commands whole and cut
// off, page parts, CR and LF on their own, long lines and many links.
std::string RandomMarkup(std::mt19937& random) {
  // Repeated entries weigh the choice: CR LF stands three times among 25 pieces, so lines end
  // often enough to fill pages. Neighbouring pieces can also join into a command, as an opening
  // quote, "ab" and a closing quote do. The last piece puts four links on one line, to bring many
  // onto a page.
  static const std::string Pieces[] = {"\r\n",
                                       "\r\n",
                                       "\r\n",
                                       "ab",
                                       "label ",
                                       "\xEF",
                                       "\xEF\"",
                                       "\xEF'",
                                       "\xEF\"P.PCX\"",
                                       "\xEF'B.TXT:2'",
                                       "\xEF'C.TXT'",
                                       "\xEF\xEF",
                                       "\xEF\xEF",
                                       "\xEF"
                                       "1",
                                       "\xEF"
                                       "3",
                                       "\xEF"
                                       "0",
                                       "\"",
                                       "'",
                                       ":",
                                       " 7",
                                       "\r",
                                       "\n",
                                       "\x1A",
                                       std::string(90, 'w'),
                                       "\xEF'L'x\xEF\xEF\xEF'L'y\xEF\xEF\xEF'L'z\xEF\xEF\xEF'L'q\xEF\xEF"};
  std::string text = "Title\r\n";
  const int pieces = std::uniform_int_distribution<int>(0, 400)(random);
  for (int i = 0; i < pieces; ++i) {
    // The upper bound of the distribution is itself a possible result, hence the size less one.
    text += Pieces[std::uniform_int_distribution<size_t>(0, std::size(Pieces) - 1)(random)];
  }
  return text;
}

TEST(MarkupWalk, GivesTheTablesDrawPageFillsForRandomMarkup) {
  // The fixed seed gives the same numbers in each run, so a failing text can be made again. The
  // generator is shared by the 150 texts, which means that text n depends on those before it and
  // cannot be made alone from the seed.
  std::mt19937 random(2);
  for (int n = 0; n < 150; ++n) ExpectTablesAgree("random text " + std::to_string(n), RandomMarkup(random));
}

}  // namespace
