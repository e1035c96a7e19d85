/*
 * Checks the string helpers one call at a time against literal results: capitals for ASCII and
 * accented letters, the last three characters of a name, numbers as text, and strings of fixed
 * capacity that cut what does not fit. Each test builds its own values, so they share no state and
 * need no order.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/strings.h"

namespace {

// Takes int because a list of char would reject values such as 0x94 as narrowing where char is
// signed.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(UpcaseText, TurnsAsciiAndAccentedLettersToCapitals) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {Bytes({'f', 0x94, 'm', 'e', 'n', 0x81}), Bytes({'F', 0x99, 'M', 'E', 'N', 0x9A})},
      {"kal02-01.txt", "KAL02-01.TXT"},
      {Bytes({0xA0, 0x82, 0xA1, 0xA2, 0x94, 0x93, 0xA3, 0x81, 0x96}),
       Bytes({0x8F, 0x90, 0x8D, 0x95, 0x99, 0xA7, 0x97, 0x9A, 0x98})},
      {"", ""},
  };
  for (const Case& c : cases) {
    String255 s = MakePString<255>(c.in);
    UpcaseText(s);
    EXPECT_EQ(std::string(s.view()), c.out);
  }
}

TEST(UpcaseChar, LeavesEveryOtherByteUnchanged) {
  const std::string lowerAccents = Bytes({0xA0, 0x82, 0xA1, 0xA2, 0x94, 0x93, 0xA3, 0x81, 0x96});
  for (int c = 0; c < 256; ++c) {
    // 26 ASCII letters and 9 accented ones may change, which leaves 221 bytes to compare with
    // themselves.
    bool changes = (c >= 'a' && c <= 'z') || lowerAccents.find(static_cast<char>(c)) != std::string::npos;
    if (!changes) {
      EXPECT_EQ(UpcaseChar(static_cast<uint8_t>(c)), c) << "byte " << c;
    }
  }
  EXPECT_EQ(UpcaseChar(0x8F), 0x8F);
  EXPECT_EQ(UpcaseChar(0x90), 0x90);
}

TEST(ExtOf, GivesTheLastThreeCharacters) {
  EXPECT_EQ(ExtOf(std::string_view("FOMENU.TXT")), "TXT");
  EXPECT_EQ(ExtOf(std::string_view("INTRO.PCX")), "PCX");
  // No dot is looked for: the name simply loses its front, and one shorter than three characters
  // comes back whole.
  EXPECT_EQ(ExtOf(std::string_view("_EXIT")), "XIT");
  EXPECT_EQ(ExtOf(std::string_view("AB")), "AB");
}

TEST(IntToText, WritesDecimalDigits) {
  struct Case {
    int32_t n;
    const char* text;
    const char* text3;
  };
  // The zeros follow the value, not the text's length: 7 and -5 both get two, in front of any
  // sign.
  const Case cases[] = {
      {0, "0", "000"},
      {7, "7", "007"},
      {42, "42", "042"},
      {123, "123", "123"},
      {1000, "1000", "1000"},
      {-5, "-5", "00-5"},
      {INT32_MIN, "-2147483648", "00-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntToText(c.n), c.text);
    EXPECT_EQ(IntToText3(c.n), c.text3);
  }
}

TEST(PString, AssignmentKeepsTheFirstCharacters) {
  PString<12> name;
  // The first 12 characters fill the name exactly, so EXTRA is cut and the later X is dropped
  // without an error.
  Assign(name, "KAL02-01.TXTEXTRA");
  EXPECT_EQ(name, "KAL02-01.TXT");
  Append(name, 'X');
  EXPECT_EQ(name.length, 12);
  PString<3> small = MakePString<3>("ab");
  Append(small, "cdef");
  EXPECT_EQ(small, "abc");
}

}  // namespace
