/*
 * Checks the conversion between the 8-bit PC character codes and Unicode in both directions.
 * Single codes are compared with fixed letters, then byte strings go out to UTF-8 and back and
 * must return unchanged. Two settings change the outcome and are tested apart: which screen the
 * bytes are for, and whether control bytes are kept. The last test feeds UTF-8 that must be
 * refused and checks the reported byte offset. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/charset.h"

namespace {

TEST(Charset, HungarianLettersHaveTheirCodes) {
  struct Case {
    uint8_t code;
    char32_t letter;
  };
  const Case cases[] = {
      // The nine codes that differ from code page 437.
      {0x93, U'\u0151'},
      {0x96, U'\u0171'},
      {0x8D, U'\u00CD'},
      {0x8F, U'\u00C1'},
      {0x95, U'\u00D3'},
      {0x97, U'\u00DA'},
      {0x98, U'\u0170'},
      {0xA7, U'\u0150'},
      {0x9D, U'\u00A7'},
      // The letters code page 437 already has.
      {0xA0, U'\u00E1'},
      {0x82, U'\u00E9'},
      {0xA1, U'\u00ED'},
      {0xA2, U'\u00F3'},
      {0x94, U'\u00F6'},
      {0xA3, U'\u00FA'},
      {0x81, U'\u00FC'},
      {0x90, U'\u00C9'},
      {0x99, U'\u00D6'},
      {0x9A, U'\u00DC'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(charset::ToUnicode(c.code), c.letter) << std::hex << int(c.code);
    EXPECT_EQ(charset::FromUnicode(c.letter), c.code) << std::hex << int(c.code);
  }
}

TEST(Charset, EveryByteOutsideTheControlsSurvivesTheRoundTrip) {
  for (int b = 0x20; b < 0x100; ++b) {
    const std::string one(1, static_cast<char>(b));
    std::string back;
    ASSERT_TRUE(charset::Utf8ToBytes(charset::BytesToUtf8(one), back)) << std::hex << b;
    EXPECT_EQ(back, one) << std::hex << b;
  }
  // Whole texts with line breaks keep them when asked.
  const std::string text = "T\x82li \x96r\r\n\x98gy";
  std::string back;
  // Controls::Keep matters for the CR LF here, since both bytes lie below 0x20, where a code
  // otherwise stands for a symbol.
  ASSERT_TRUE(charset::Utf8ToBytes(
      charset::BytesToUtf8(text, charset::Screen::Graphics, charset::Controls::Keep), back));
  EXPECT_EQ(back, text);
}

TEST(Charset, ControlBytesAreSymbolsAndTheTextScreenDiffersAt0xFB) {
  struct Case {
    uint8_t code;
    char32_t graphics, text;
  };
  for (const Case c : {Case{0x00, 0, 0}, Case{0x01, U'\u263A', U'\u263A'}, Case{0x7F, U'\u2302', U'\u2302'},
                       Case{0xFB, U'\u221A', U'\u0171'}, Case{0xFF, U'\u00A0', U'\u00A0'},
                       Case{0xB3, U'\u2502', U'\u2502'}}) {
    EXPECT_EQ(charset::ToUnicode(c.code), c.graphics) << std::hex << int(c.code);
    EXPECT_EQ(charset::ToUnicodeTextMode(c.code), c.text) << std::hex << int(c.code);
  }
  // The length 3 is given because a string built from the literal alone would end at the zero
  // byte. ToUnicode gives 0 for that byte, yet in text it comes out as a space.
  EXPECT_EQ(charset::BytesToUtf8(std::string("a\0b", 3)), "a b");
  EXPECT_EQ(charset::BytesToUtf8("\xFB", charset::Screen::Text), "\xC5\xB1");
  EXPECT_EQ(charset::FromUnicode(U'\u263A'), 0x01);
}

TEST(Charset, TextThatTheSetCannotHoldIsRefusedWhereItStarts) {
  struct Case {
    std::string utf8;
    size_t badOffset;
  };
  const Case cases[] = {
      {"ok \xE2\x82\xAC", 3},   // euro sign: not in the set
      {"\xC5\x91\xC5", 2},      // cut short
      {"a\xC0\xAF", 1},         // overlong slash
      {"ab\xED\xA0\x80", 2},    // a surrogate
      {"\xF0\x9F\x98\x80", 0},  // beyond the basic plane
  };
  for (const Case& c : cases) {
    std::string bytes;
    // Starts at a value no case expects, so the last case, with offset 0, shows that bad was
    // really written.
    size_t bad = 999;
    EXPECT_FALSE(charset::Utf8ToBytes(c.utf8, bytes, &bad)) << c.utf8;
    EXPECT_EQ(bad, c.badOffset) << c.utf8;
  }
}

}  // namespace
