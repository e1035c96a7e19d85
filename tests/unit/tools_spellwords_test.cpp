// The words a speller sees in an issue text: markup, link targets, listings,
// identifiers and numbers left out, every word with its page and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/spellwords/words.h"

namespace {

using spellwords::Word;
using spellwords::WordsOf;

// Drops page, line and parts, so that a failed comparison prints only the words.
std::vector<std::string> Texts(const std::vector<Word>& words) {
  std::vector<std::string> out;
  for (const Word& w : words) out.push_back(w.text);
  return out;
}

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores.
struct Case {
  const char* name;
  const char* body;  // the lines after the title
  std::vector<std::string> words;
};

class SpellWords : public ::testing::TestWithParam<Case> {};

// WordsOf takes the first line as the title and reports its words too, so "Cím" leads every
// expected list.
TEST_P(SpellWords, SeesOnlyTheProse) {
  const Case& c = GetParam();
  std::vector<std::string> expected{"Cím"};  // the title line
  expected.insert(expected.end(), c.words.begin(), c.words.end());
  EXPECT_EQ(Texts(WordsOf(std::string("Cím\n") + c.body)), expected);
}

// Words of one or two letters are left out, counted in letters and not bytes: "és" has three bytes
// and is dropped, "fut" has three and stays. Text in colour 5 is kept as emphasis in "Tipp:" but
// skipped when it is an indented listing or a formula.
INSTANTIATE_TEST_SUITE_P(
    Markup, SpellWords,
    ::testing::Values(
        Case{"colours_and_links",
             "{4}Lapozás{0} a [[KAL02-02.TXT:3|fraktálos cikkben]]\n",
             {"Lapozás", "fraktálos", "cikkben"}},
        Case{"pictures_and_escapes", "kép {pic ABRA.PCX} \\{jel\\} vége\n", {"kép", "jel", "vége"}},
        Case{"listing_skipped_emphasis_kept",
             "{5}Tipp:{0} írd így:\n{5}  mov ax, 0013h   \\{ módváltás }\n  int 10h{0}\nkész\n",
             {"Tipp", "írd", "így", "kész"}},
        Case{"formula_skipped", "ahol {5}lépés = tempó / sor{0} marad\n", {"ahol", "marad"}},
        Case{"identifiers_and_numbers", "a PutPixel és a Sin(X) a 386-os 13h-s A000h-n fut\n", {"fut"}},
        Case{"short_capitals_and_effect_codes",
             "az AL, a VGA-s, a Cxx-et és a 0xy, de a KÓDER igen\n",
             {"VGA-s", "KÓDER", "igen"}},
        Case{
            "abbreviation_keeps_its_stop", "Zengő Kft. és ifj. Szűts\n", {"Zengő", "Kft.", "ifj.", "Szűts"}}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

TEST(SpellWordsPlaces, PagesFollowTheNewPageCommand) {
  std::string source = "Cím\nelső\n{newpage}\nmásodik\n";
  for (int i = 0; i < 18; ++i) source += "\n";
  source += "harmadik\n";
  std::vector<Word> words = WordsOf(source);
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0].page, 0);  // the title
  EXPECT_EQ(words[1].page, 1);
  EXPECT_EQ(words[1].line, 1);
  EXPECT_EQ(words[2].page, 2);
  EXPECT_EQ(words[2].line, 1);
  EXPECT_EQ(words[3].page, 3);
  EXPECT_EQ(words[3].line, 2);
}

// A leading part stands alone, and a later one keeps its hyphen to mark it as an ending. The
// capital abbreviations BBS and VGA give no part, and the capitals of PROGRAMOZÁS are lowered.
TEST(SpellWordsPlaces, HyphenatedWordsComeWithTheirParts) {
  std::vector<Word> words = WordsOf("Cím\nBBS-ekre Julia-halmaz VGA-PROGRAMOZÁS\n");
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[1].parts, (std::vector<std::string>{"-ekre"}));
  EXPECT_EQ(words[2].parts, (std::vector<std::string>{"Julia", "-halmaz"}));
  EXPECT_EQ(words[3].parts, (std::vector<std::string>{"-programozás"}));
}

}  // namespace
