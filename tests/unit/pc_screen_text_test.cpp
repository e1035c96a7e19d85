// The words of the screen as the host reads them: every byte of the
// character set as its character, blanks, pictures and stray text that hide
// cells, links, and the change of modes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "graphics/framebuffer.h"
#include "graphics/text_drawing.h"
#include "platform/pc/charset.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "platform/platform.h"

namespace {

using platform::TextPlace;

// A page of 80 x 18 cells from (12, 116), a title bar of 60 cells at (30, 71)
// and a page number of 7 cells at (545, 71), as the reader lays them out.
void StartScreen() {
  pc::ResetMachine({});
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  platform::DeclareTextPlace(TextPlace::Title, 30, 71, 60, 1);
  platform::DeclareTextPlace(TextPlace::PageNumber, 545, 71, 7, 1);
  platform::DeclareTextPlace(TextPlace::Body, 12, 116, 80, 18);
}

uint16_t ColumnX(int column) { return static_cast<uint16_t>(12 + 8 * column); }
uint16_t LineY(int line) { return static_cast<uint16_t>(116 + 16 * line); }

std::string Line(int line) { return pc::CurrentScreenText().lines.at(static_cast<size_t>(line)).text; }

// Code page 437 as the C library's converter has it.
char32_t Cp437(uint8_t byte) {
  iconv_t converter = iconv_open("UTF-32LE", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return 0xFFFFFFFF;
  char in[1] = {static_cast<char>(byte)};
  char out[4] = {};
  char* inPointer = in;
  char* outPointer = out;
  size_t inLeft = 1, outLeft = 4;
  const size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(converter);
  if (done == static_cast<size_t>(-1)) return 0xFFFFFFFF;
  uint32_t codePoint = 0;
  std::memcpy(&codePoint, out, 4);
  return codePoint;
}

// What the glyph of each byte shows: code page 437 with its pictures for the
// control bytes, except at the nine codes that hold the Hungarian letters it
// lacks and a section sign.
char32_t ExpectedCharacter(uint8_t byte) {
  static const char32_t ControlPictures[32] = {
      U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
      U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
      U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
      U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
  switch (byte) {
    case 0x8D:
      return U'\u00CD';  // I acute
    case 0x8F:
      return U'\u00C1';  // A acute
    case 0x93:
      return U'\u0151';  // o double acute
    case 0x95:
      return U'\u00D3';  // O acute
    case 0x96:
      return U'\u0171';  // u double acute
    case 0x97:
      return U'\u00DA';  // U acute
    case 0x98:
      return U'\u0170';  // U double acute
    case 0x9D:
      return U'\u00A7';  // section sign
    case 0xA7:
      return U'\u0150';  // O double acute
    case 0x7F:
      return U'\u2302';  // house
    default:
      break;
  }
  if (byte < 0x20) return ControlPictures[byte];
  return Cp437(byte);
}

TEST(ScreenText, EveryByteReadsAsTheCharacterItsGlyphShows) {
  StartScreen();
  ASSERT_EQ(Cp437(0x82), U'\u00E9') << "the C library has no IBM437 converter";
  // Two lines of 128 cells each would run off the page: 64 bytes a line.
  for (int first = 0; first < 256; first += 64) {
    std::string bytes;
    for (int b = first; b < first + 64; ++b) bytes.push_back(static_cast<char>(b));
    bytes.push_back('|');  // keeps a blank last byte from being dropped
    DrawText(ColumnX(0), LineY(first / 64), 147, 0, bytes);
  }
  for (int b = 0; b < 256; ++b) {
    const std::string line = Line(b / 64);
    std::string expected;
    charset::AppendUtf8(expected, ExpectedCharacter(static_cast<uint8_t>(b)));
    // Every character before this one in the line is one code point.
    size_t offset = 0;
    char32_t c = 0;
    for (int i = 0; i < b % 64; ++i) offset += charset::DecodeUtf8(line, offset, c);
    const size_t length = charset::DecodeUtf8(line, offset, c);
    EXPECT_EQ(line.substr(offset, length), expected) << "byte 0x" << std::hex << b;
  }
}

TEST(ScreenText, CellsReadAsTheyShow) {
  struct Case {
    const char* what;
    uint8_t fg, bg;
    std::string bytes;
    uint16_t x, y;
    int line;
    std::string text;
  };
  const Case cases[] = {
      {"leading blanks stay, trailing ones go", 147, 0, "  ab  ", ColumnX(0), LineY(0), 0, "  ab"},
      {"a cell in its background colour is blank", 0, 0, "\xDB\xDB\xDB", ColumnX(0), LineY(1), 1, ""},
      {"a zero byte is blank", 147, 0, std::string("a\0b", 3), ColumnX(0), LineY(2), 2, "a b"},
      {"text starts where it is drawn", 148, 0, "x", ColumnX(5), LineY(3), 3, "     x"},
      {"the selected link's background changes nothing", 148, 149, "K\x94nyv", ColumnX(0), LineY(4), 4,
       "K\xC3\xB6nyv"},
  };
  StartScreen();
  for (const Case& c : cases) {
    DrawText(c.x, c.y, c.fg, c.bg, c.bytes);
    EXPECT_EQ(Line(c.line), c.text) << c.what;
  }
}

TEST(ScreenText, TitleAndPageNumberComeFirstInThePlainText) {
  StartScreen();
  DrawText(30, 71, 153, 0, "   A c\x93m   ");
  DrawText(545, 71, 153, 0, "002/012");
  DrawText(ColumnX(1), LineY(0), 147, 0, "Els\x93 sor");
  DrawText(ColumnX(0), LineY(2), 147, 0, "Harmadik");
  const std::string text = pc::ScreenTextUtf8();
  std::string expected = "A c\xC5\x91m\n002/012\n Els\xC5\x91 sor\n\nHarmadik\n";
  for (int line = 4; line <= 18; ++line) expected += "\n";
  EXPECT_EQ(text, expected);
  // As a reader copies it: no page number, no empty lines at the end.
  EXPECT_EQ(pc::ReadingText(), "A c\xC5\x91m\n Els\xC5\x91 sor\n\nHarmadik\n");
  const pc::ScreenText screen = pc::CurrentScreenText();
  EXPECT_EQ(screen.title.x, 29);
  EXPECT_EQ(screen.title.y, 70);
  EXPECT_EQ(screen.lines.at(1).x, 11);
  EXPECT_EQ(screen.lines.at(1).y, 131);
}

TEST(ScreenText, PicturesAndStrayTextHideTheCellsWhoseMiddleTheyCover) {
  struct Case {
    const char* what;
    int x, y, width, height;
    std::string line0, line1;
  };
  // Lines 0 and 1 hold "abcdefgh"; cell j of line 0 covers pixels
  // 11 + 8j .. 18 + 8j by 115 .. 130.
  const Case cases[] = {
      {"a picture on the grid keeps the cells around it", ColumnX(2), LineY(0), 16, 16, "ab  efgh",
       "abcdefgh"},
      {"a picture over the middle of two lines", 0, 120, 32, 20, "   defgh", "   defgh"},
      {"a full screen", 0, 0, 640, 480, "", ""},
  };
  for (const Case& c : cases) {
    StartScreen();
    DrawText(ColumnX(0), LineY(0), 147, 0, "abcdefgh");
    DrawText(ColumnX(0), LineY(1), 147, 0, "abcdefgh");
    platform::PictureDrawn(static_cast<uint16_t>(c.x), static_cast<uint16_t>(c.y),
                           static_cast<uint16_t>(c.width), static_cast<uint16_t>(c.height));
    EXPECT_EQ(Line(0), c.line0) << c.what;
    EXPECT_EQ(Line(1), c.line1) << c.what;
  }
  // Text drawn off the grid (the options panel's field) hides what it covers.
  StartScreen();
  DrawText(ColumnX(0), LineY(0), 147, 0, "abcdefgh");
  DrawText(static_cast<uint16_t>(ColumnX(2) + 4), LineY(0), 147, 0, "X");
  EXPECT_EQ(Line(0), "ab defgh");
}

platform::ScreenLink LinkAt(const std::string& target, const std::string& label, int column, int line,
                            uint16_t page) {
  return platform::ScreenLink{reinterpret_cast<const uint8_t*>(target.data()),
                              static_cast<uint8_t>(target.size()),
                              page,
                              reinterpret_cast<const uint8_t*>(label.data()),
                              static_cast<uint8_t>(label.size()),
                              ColumnX(column),
                              LineY(line),
                              ColumnX(column + static_cast<int>(label.size())),
                              static_cast<uint16_t>(LineY(line) + 16)};
}

TEST(ScreenText, LinksKeepTheirPlacesUntilTheNextPageOrAPictureOverThem) {
  StartScreen();
  const std::string first = "KAL02-01.TXT", second = "_EXIT", labelOne = "Bek\x94sz\x94nt\x93",
                    labelTwo = "Kil\x82p";
  const platform::ScreenLink links[] = {LinkAt(first, labelOne, 3, 0, 0),
                                        LinkAt(second, labelTwo, 10, 17, 2)};
  platform::PageLinksLaidOut(links, 2);
  pc::ScreenText screen = pc::CurrentScreenText();
  ASSERT_EQ(screen.links.size(), 2u);
  EXPECT_EQ(screen.links[0].number, 1);
  EXPECT_EQ(screen.links[0].target, "KAL02-01.TXT");
  EXPECT_EQ(screen.links[0].label, "Bek\xC3\xB6sz\xC3\xB6nt\xC5\x91");
  EXPECT_EQ(screen.links[0].column, 3);
  EXPECT_EQ(screen.links[0].line, 0);
  EXPECT_EQ(screen.links[0].x1, 36);
  EXPECT_EQ(screen.links[0].y2, 132);
  EXPECT_EQ(screen.links[1].number, 2);
  EXPECT_EQ(screen.links[1].page, 2);
  EXPECT_EQ(screen.links[1].line, 17);

  platform::PictureDrawn(ColumnX(10), LineY(17), 40, 16);
  screen = pc::CurrentScreenText();
  ASSERT_EQ(screen.links.size(), 1u);
  EXPECT_EQ(screen.links[0].target, "KAL02-01.TXT");

  platform::PageLinksLaidOut(nullptr, 0);
  EXPECT_TRUE(pc::CurrentScreenText().links.empty());
}

TEST(ScreenText, AModeSetClearsTheWordsAndTextModeShowsTheTextScreen) {
  StartScreen();
  DrawText(ColumnX(0), LineY(0), 147, 0, "sz\x94veg");
  const std::string target = "HELP.TXT", label = "S\xA3g\xA2";
  const platform::ScreenLink link = LinkAt(target, label, 0, 1, 0);
  platform::PageLinksLaidOut(&link, 1);
  platform::BiosSetVideoMode(0x03);
  const char closing[] = "Viszl\xA0t\xA0sra!";
  platform::ConsoleWrite(closing, sizeof closing - 1);
  pc::ScreenText screen = pc::CurrentScreenText();
  EXPECT_TRUE(screen.textMode);
  ASSERT_EQ(screen.lines.size(), 25u);
  EXPECT_EQ(screen.lines[0].text, "Viszl\xC3\xA1t\xC3\xA1sra!");
  EXPECT_TRUE(screen.links.empty());
  EXPECT_EQ(pc::ScreenTextUtf8().substr(0, 15), "Viszl\xC3\xA1t\xC3\xA1sra!\n");

  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  screen = pc::CurrentScreenText();
  EXPECT_FALSE(screen.textMode);
  EXPECT_EQ(screen.lines.at(0).text, "");
  EXPECT_TRUE(screen.links.empty());
}

TEST(ScreenText, TheVersionMovesOnlyWhenTheWordsChange) {
  StartScreen();
  DrawText(ColumnX(0), LineY(0), 147, 0, "abc");
  const uint64_t drawn = pc::ScreenTextVersion();
  DrawText(ColumnX(0), LineY(0), 147, 0, "abc");
  EXPECT_EQ(pc::ScreenTextVersion(), drawn) << "the same cells again";
  DrawText(ColumnX(0), LineY(0), 148, 0, "abc");
  EXPECT_NE(pc::ScreenTextVersion(), drawn) << "a new colour";
  const uint64_t recoloured = pc::ScreenTextVersion();
  platform::PictureDrawn(300, 300, 8, 8);
  EXPECT_EQ(pc::ScreenTextVersion(), recoloured) << "a picture over no text";
  platform::PictureDrawn(0, 0, 640, 480);
  EXPECT_NE(pc::ScreenTextVersion(), recoloured);
}

// A whole line is stored many cells at a time: a change in any one cell of
// it, in its byte, its colour or the background, still moves the version,
// and the line reads as drawn.
TEST(ScreenText, AChangeInAnyCellOfAWholeLineMovesTheVersion) {
  struct Change {
    const char* what;
    size_t cell;
    uint8_t byte, fg, bg;
  };
  const Change changes[] = {
      {"the first byte", 0, 'Z', 147, 0},   {"a byte in the first sixteen", 15, 'Z', 147, 0},
      {"the next byte", 16, 'Z', 147, 0},   {"a colour", 47, 'a', 151, 0},
      {"the last colour", 79, 'a', 151, 0}, {"the background", 33, 'a', 147, 149},
  };
  uint8_t chars[80], fgs[80];
  for (size_t i = 0; i < 80; ++i) {
    chars[i] = static_cast<uint8_t>('a' + i % 26);
    fgs[i] = 147;
  }
  const std::string drawn(reinterpret_cast<const char*>(chars), 80);
  for (const Change& change : changes) {
    StartScreen();
    DrawCells(ColumnX(0), LineY(2), 0, chars, fgs, 80);
    const uint64_t before = pc::ScreenTextVersion();
    DrawCells(ColumnX(0), LineY(2), 0, chars, fgs, 80);
    DrawText(ColumnX(0), LineY(2), 147, 0, drawn);
    EXPECT_EQ(pc::ScreenTextVersion(), before) << change.what << ": the same line again";
    EXPECT_EQ(Line(2), drawn) << change.what;

    uint8_t changedChars[80], changedFgs[80];
    std::memcpy(changedChars, chars, 80);
    std::memcpy(changedFgs, fgs, 80);
    changedChars[change.cell] = change.byte;
    changedFgs[change.cell] = change.fg;
    if (change.bg == 0) {
      DrawCells(ColumnX(0), LineY(2), 0, changedChars, changedFgs, 80);
    } else {
      DrawCells(ColumnX(0), LineY(2), 0, chars, fgs, change.cell);
      DrawText(ColumnX(static_cast<int>(change.cell)), LineY(2), change.fg, change.bg,
               std::string(1, static_cast<char>(change.byte)));
    }
    EXPECT_NE(pc::ScreenTextVersion(), before) << change.what;
    std::string expected = drawn;
    expected[change.cell] = static_cast<char>(change.byte);
    EXPECT_EQ(Line(2), expected) << change.what;
  }
}

}  // namespace
