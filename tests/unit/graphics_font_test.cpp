#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/framebuffer.h"
#include "graphics/text_drawing.h"
#include "platform/pc/machine.h"

namespace {

// ---- Reading the glyph table ------------------------------------------------

bool PixelSet(uint8_t ch, int row, int column) { return (Font8x16[ch][row] & (0x80 >> column)) != 0; }

// Bit r is row r of the glyph's column.
uint16_t ColumnBits(uint8_t ch, int column) {
  uint16_t bits = 0;
  for (int row = 0; row < 16; ++row) {
    if (PixelSet(ch, row, column)) bits = static_cast<uint16_t>(bits | 1u << row);
  }
  return bits;
}

int TopRow(uint8_t ch) {
  for (int row = 0; row < 16; ++row) {
    if (Font8x16[ch][row] != 0) return row;
  }
  return -1;
}

int BottomRow(uint8_t ch) {
  for (int row = 15; row >= 0; --row) {
    if (Font8x16[ch][row] != 0) return row;
  }
  return -1;
}

std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

TEST(Font8x16, HasTheFourTellingRowsExactly) {
  struct Case {
    uint8_t code;
    uint8_t rows[16];
  };
  const Case cases[] = {
      {0x41,
       {0x00, 0x00, 0x00, 0x18, 0x3C, 0x66, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x66, 0x00, 0x00, 0x00, 0x00}},
      {0x67,
       {0x00, 0x00, 0x00, 0x00, 0x00, 0x3E, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3E, 0x06, 0x06, 0x7C, 0x00}},
      {0x93,
       {0x00, 0x00, 0x1B, 0x36, 0x00, 0x3C, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0x00, 0x00, 0x00, 0x00}},
      {0x98,
       {0x1B, 0x36, 0x00, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x3C, 0x00, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(Font8x16[c.code][row], c.rows[row]) << Hex(c.code) << " row " << row;
    }
  }
}

TEST(Font8x16, LettersAndDigitsSpanTheirDesignRows) {
  struct Case {
    char ch;
    int top;
    int bottom;
  };
  std::vector<Case> cases;
  for (char c = 'A'; c <= 'Z'; ++c) cases.push_back({c, 3, c == 'Q' ? 13 : 11});
  for (char c = '0'; c <= '9'; ++c) cases.push_back({c, 3, 11});
  const std::string ascenders = "bdfhkl";
  const std::string tall = "ijt";
  const std::string descenders = "gjpqy";
  for (char c = 'a'; c <= 'z'; ++c) {
    int top = tall.find(c) != std::string::npos ? 2 : ascenders.find(c) != std::string::npos ? 3 : 5;
    int bottom = descenders.find(c) != std::string::npos ? 14 : 11;
    cases.push_back({c, top, bottom});
  }
  for (const Case& c : cases) {
    uint8_t ch = static_cast<uint8_t>(c.ch);
    EXPECT_EQ(TopRow(ch), c.top) << c.ch;
    EXPECT_EQ(BottomRow(ch), c.bottom) << c.ch;
  }
}

TEST(Font8x16, LettersAndDigitsKeepToColumns1To6) {
  const std::string usesColumn0 = "MNW4";
  std::string glyphs;
  for (char c = 'A'; c <= 'Z'; ++c) glyphs += c;
  for (char c = 'a'; c <= 'z'; ++c) glyphs += c;
  for (char c = '0'; c <= '9'; ++c) glyphs += c;
  for (char c : glyphs) {
    uint8_t ch = static_cast<uint8_t>(c);
    bool mayUseColumn0 = usesColumn0.find(c) != std::string::npos;
    EXPECT_EQ(ColumnBits(ch, 0) != 0, mayUseColumn0) << c;
    EXPECT_EQ(ColumnBits(ch, 7), 0) << c;
    EXPECT_NE(ColumnBits(ch, 1) | ColumnBits(ch, 2), 0) << c << " leaves its left stroke out";
  }
}

// Column 7 and row 15 separate neighbouring cells and lines; only glyphs made
// to join their neighbours, and the double acute accents, reach into them.
TEST(Font8x16, OnlyJoiningGlyphsAndDoubleAcutesUseColumn7OrRow15) {
  auto joins = [](int c) { return (c >= 0xB0 && c <= 0xDF) || c == 0x08 || c == 0x0A; };
  auto doubleAcute = [](int c) { return c == 0x93 || c == 0x96 || c == 0xA7 || c == 0x98; };
  for (int c = 0; c < 256; ++c) {
    uint8_t ch = static_cast<uint8_t>(c);
    if (joins(c)) continue;
    // The upper half of the integral continues into the lower half below it.
    if (c != 0xF4) {
      EXPECT_EQ(Font8x16[ch][15], 0) << Hex(c);
    }
    EXPECT_EQ(ColumnBits(ch, 7) != 0, doubleAcute(c)) << Hex(c);
  }
}

TEST(Font8x16, AccentedLettersAreTheirBaseLetterWithAnAccentAbove) {
  enum Accent { Acute, Grave, Circumflex, Diaeresis, DoubleAcute, Tilde, Ring };
  struct Case {
    uint8_t code;
    char base;
    Accent accent;
  };
  const Case cases[] = {
      {0xA0, 'a', Acute},       {0x82, 'e', Acute},       {0xA1, 'i', Acute},       {0xA2, 'o', Acute},
      {0x94, 'o', Diaeresis},   {0x93, 'o', DoubleAcute}, {0xA3, 'u', Acute},       {0x81, 'u', Diaeresis},
      {0x96, 'u', DoubleAcute}, {0x8F, 'A', Acute},       {0x90, 'E', Acute},       {0x8D, 'I', Acute},
      {0x95, 'O', Acute},       {0x99, 'O', Diaeresis},   {0xA7, 'O', DoubleAcute}, {0x97, 'U', Acute},
      {0x9A, 'U', Diaeresis},   {0x98, 'U', DoubleAcute}, {0x83, 'a', Circumflex},  {0x84, 'a', Diaeresis},
      {0x85, 'a', Grave},       {0x86, 'a', Ring},        {0x88, 'e', Circumflex},  {0x89, 'e', Diaeresis},
      {0x8A, 'e', Grave},       {0x8B, 'i', Diaeresis},   {0x8C, 'i', Circumflex},  {0x8E, 'A', Diaeresis},
      {0xA4, 'n', Tilde},       {0xA5, 'N', Tilde},
  };
  for (const Case& c : cases) {
    uint8_t base = static_cast<uint8_t>(c.base);
    bool capital = c.base >= 'A' && c.base <= 'Z';
    // A capital's accent sits in rows 0-1 above an empty row 2; a small
    // letter's in rows 2-3 (the ring reaches down to row 4).
    int bodyFrom = capital ? 2 : c.accent == Ring ? 5 : 4;
    for (int row = bodyFrom; row < 16; ++row) {
      EXPECT_EQ(Font8x16[c.code][row], Font8x16[base][row]) << Hex(c.code) << " row " << row;
    }
    if (capital) {
      EXPECT_EQ(Font8x16[c.code][0] != 0, c.accent != Diaeresis) << Hex(c.code);
      EXPECT_NE(Font8x16[c.code][1], 0) << Hex(c.code);
    } else {
      EXPECT_EQ(Font8x16[c.code][0] | Font8x16[c.code][1], 0) << Hex(c.code);
      EXPECT_NE(Font8x16[c.code][2], 0) << Hex(c.code);
      EXPECT_NE(Font8x16[c.code][3], 0) << Hex(c.code);
    }
  }
  // An accent has one shape over every letter of a case.
  for (const Case& c : cases) {
    bool capital = c.base >= 'A' && c.base <= 'Z';
    for (const Case& other : cases) {
      if (other.accent != c.accent || (other.base >= 'A' && other.base <= 'Z') != capital) continue;
      int accentFrom = capital ? 0 : 2;
      for (int row = accentFrom; row < accentFrom + 2; ++row) {
        EXPECT_EQ(Font8x16[c.code][row], Font8x16[other.code][row])
            << Hex(c.code) << " and " << Hex(other.code) << " row " << row;
      }
    }
  }
}

TEST(Font8x16, CedillaHangsBelowTheBaseLetter) {
  const std::pair<uint8_t, char> cases[] = {{0x80, 'C'}, {0x87, 'c'}};
  for (auto [code, base] : cases) {
    for (int row = 0; row < 12; ++row) {
      EXPECT_EQ(Font8x16[code][row], Font8x16[uint8_t(base)][row]) << Hex(code);
    }
    EXPECT_NE(Font8x16[code][12], 0) << Hex(code);
    EXPECT_EQ(Font8x16[code][15], 0) << Hex(code);
  }
}

TEST(Font8x16, FixedShapesAndBlanks) {
  struct Case {
    uint8_t code;
    uint8_t rows[16];
  };
  const Case cases[] = {
      {0x00, {}},
      {0x20, {}},
      {0xFF, {}},
      // the insertion mark: 5 pixels wide, rows 4 to 10, columns 1 to 5
      {0xFE, {0, 0, 0, 0, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0, 0, 0, 0, 0}},
      {0xDB,
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDC, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {0xDD,
       {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
      {0xDE,
       {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
      {0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (int row = 0; row < 16; ++row)
      EXPECT_EQ(Font8x16[c.code][row], c.rows[row]) << Hex(c.code) << " row " << row;
  }
  // Code page 437 has the section sign at 0x15; 0x9D holds the same sign.
  EXPECT_NE(TopRow(0x9D), -1);
  for (int row = 0; row < 16; ++row) EXPECT_EQ(Font8x16[0x9D][row], Font8x16[0x15][row]) << row;
}

// Every other printable code has a visible glyph.
TEST(Font8x16, OnlyTheThreeBlankCodesAreEmpty) {
  for (int c = 0; c < 256; ++c) {
    bool blank = c == 0x00 || c == 0x20 || c == 0xFF;
    EXPECT_EQ(TopRow(static_cast<uint8_t>(c)) == -1, blank) << Hex(c);
  }
}

// Lines of box drawing glyphs meet those of the neighbouring cells: what a
// glyph shows at an edge is the single or double line of that side, at the
// same place as in the plain vertical and horizontal lines.
TEST(Font8x16, BoxDrawingLinesMeetAtTheCellEdges) {
  struct Arms {
    uint8_t code;
    int up, down, left, right;  // 0 none, 1 single, 2 double
  };
  const Arms cases[] = {
      {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0}, {0xB7, 0, 2, 1, 0},
      {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0}, {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0},
      {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0}, {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1},
      {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
      {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2}, {0xCB, 0, 2, 2, 2},
      {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2}, {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1},
      {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1}, {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2},
      {0xD6, 0, 2, 0, 1}, {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
  };
  const uint8_t verticalLines[3] = {0, Font8x16[0xB3][0], Font8x16[0xBA][0]};
  const uint16_t horizontalLines[3] = {0, ColumnBits(0xC4, 0), ColumnBits(0xCD, 0)};
  ASSERT_NE(verticalLines[1], 0);
  ASSERT_NE(horizontalLines[1], 0);
  ASSERT_EQ(std::popcount(verticalLines[2]), 2 * std::popcount(verticalLines[1]));
  ASSERT_EQ(std::popcount(horizontalLines[2]), 2 * std::popcount(horizontalLines[1]));
  for (const Arms& c : cases) {
    EXPECT_EQ(Font8x16[c.code][0], verticalLines[c.up]) << Hex(c.code) << " top edge";
    EXPECT_EQ(Font8x16[c.code][15], verticalLines[c.down]) << Hex(c.code) << " bottom edge";
    EXPECT_EQ(ColumnBits(c.code, 0), horizontalLines[c.left]) << Hex(c.code) << " left edge";
    EXPECT_EQ(ColumnBits(c.code, 7), horizontalLines[c.right]) << Hex(c.code) << " right edge";
  }
}

// Shades tile without seams: in a 2 x 2 block of cells every 4 x 4 window,
// wherever it lies, holds the same number of set pixels; darker shades hold
// more.
TEST(Font8x16, ShadesTileEvenly) {
  int previousCount = 0;
  for (uint8_t ch : {uint8_t{0xB0}, uint8_t{0xB1}, uint8_t{0xB2}}) {
    auto tiled = [ch](int x, int y) { return PixelSet(ch, y % 16, x % 8); };
    int firstCount = -1;
    for (int top = 0; top < 16; ++top) {
      for (int left = 0; left < 8; ++left) {
        int count = 0;
        for (int y = top; y < top + 4; ++y) {
          for (int x = left; x < left + 4; ++x) count += tiled(x, y) ? 1 : 0;
        }
        if (firstCount < 0) firstCount = count;
        EXPECT_EQ(count, firstCount) << Hex(ch) << " window at " << left << "," << top;
      }
    }
    EXPECT_GT(firstCount, previousCount) << Hex(ch);
    EXPECT_LT(firstCount, 16) << Hex(ch);
    previousCount = firstCount;
  }
}

// ---- Drawing ---------------------------------------------------------------

constexpr uint8_t Untouched = 0xA5;
constexpr uint32_t ScreenPixels = uint32_t{ScreenWidth} * ScreenHeight;

pc::MachineConfig WithGranularity(uint16_t kb) {
  pc::MachineConfig config;
  config.granularityKB = kb;
  return config;
}

pc::MachineConfig SplitWindows() {
  pc::MachineConfig config;
  pc::UseSplitWindows(config);
  return config;
}

struct NamedConfig {
  const char* name;
  pc::MachineConfig config;
};

std::vector<NamedConfig> AdapterConfigs() {
  return {{"64 KB windows", WithGranularity(64)},
          {"16 KB granularity", WithGranularity(16)},
          {"4 KB granularity", WithGranularity(4)},
          {"separate read and write windows", SplitWindows()}};
}

void FillScreen(uint8_t colour) {
  uint8_t* memory = pc::MutableVideoMemory();
  for (uint32_t i = 0; i < ScreenPixels; ++i) memory[i] = colour;
}

// The 640x480 mode with every pixel of the screen at Untouched.
void StartScreen(const pc::MachineConfig& config = {}) {
  pc::ResetMachine(config);
  ResetFramebuffer();
  SetGraphicsMode();
  FillScreen(Untouched);
}

std::vector<uint8_t> Screen() {
  return std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + ScreenPixels);
}

// Empty when the screens are equal, else the first pixel that differs.
std::string FirstDifference(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
  for (uint32_t offset = 0; offset < ScreenPixels; ++offset) {
    if (actual[offset] != expected[offset]) {
      return "pixel " + std::to_string(offset % ScreenWidth) + "," + std::to_string(offset / ScreenWidth) +
             " is " + std::to_string(actual[offset]) + ", expected " + std::to_string(expected[offset]);
    }
  }
  return "";
}

uint32_t AllWindowChanges() { return pc::WindowChanges(0) + pc::WindowChanges(1); }

// Where pixel (column, row) of a cell drawn at (x, y) lies: the offset
// formula y * 640 + x on PutPixel's 16-bit coordinates.
uint32_t CellPixelOffset(uint16_t x, uint16_t y, int column, int row) {
  return uint32_t(uint16_t(y - 1 + row)) * ScreenWidth + uint16_t(x - 1 + column);
}

void PaintReferenceCell(std::vector<uint8_t>& screen, uint16_t x, uint16_t y, uint8_t fg, uint8_t bg,
                        uint8_t ch) {
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      uint32_t offset = CellPixelOffset(x, y, column, row);
      ASSERT_LT(offset, ScreenPixels);
      screen[offset] = PixelSet(ch, row, column) ? fg : bg;
    }
  }
}

// Where a cell lands: the rows and columns it changes, with the bank edges it
// meets.
struct Placement {
  const char* name;
  uint16_t x;
  uint16_t y;
};
const Placement Placements[] = {
    {"inside bank 0", 12, 20},
    {"rows 99-102 in bank 0, rows 103-114 in bank 1", 12, 100},
    {"rows above and below the bank 0/1 edge, row 102 straddling", 254, 96},
    {"bottom row straddling the bank 0/1 edge", 254, 88},
    {"top row with one pixel in bank 0", 256, 103},
    {"first pixel exactly on the bank 1 edge", 257, 103},
    {"bank 1/2 edge between two rows", 513, 200},
    {"row 307 straddling the bank 2/3 edge", 126, 300},
    {"bank 3/4 edge between two rows", 385, 405},
    {"bottom right corner of the screen", 633, 465},
    {"beyond column 639, continuing on the next rows", 644, 200},
    {"beyond column 639 across the bank 0/1 edge", 644, 95},
    // column 0 of the cell is x = 65535, which lands 102 rows further down
    {"at x = 0, its left column wrapping as a 16-bit coordinate", 0, 100},
};

TEST(DrawChar, PaintsTheSamePixelsOnEveryPathAndAdapter) {
  const uint8_t glyphs[] = {'A', 'g', 0x98, 0xDB, 0xB1, ' '};
  for (const NamedConfig& adapter : AdapterConfigs()) {
    StartScreen(adapter.config);
    for (uint8_t startBank : {uint8_t{0}, uint8_t{1}, uint8_t{4}}) {
      for (const Placement& p : Placements) {
        for (uint8_t ch : glyphs) {
          FillScreen(Untouched);
          SetWriteBank(startBank);
          std::vector<uint8_t> expected = Screen();
          PaintReferenceCell(expected, p.x, p.y, 147, 0, ch);
          DrawChar(p.x, p.y, 147, 0, ch);
          EXPECT_EQ(FirstDifference(Screen(), expected), "")
              << adapter.name << ", start bank " << int(startBank) << ", " << p.name << ", " << Hex(ch);
        }
      }
    }
  }
}

// Every glyph, so every row byte the row expansion knows, in colour pairs
// whose bits differ in every position, both ways round, inside one bank and
// across the bank 0/1 edge.
TEST(DrawChar, PaintsEveryGlyphInAnyColourPairAsThePlainDrawing) {
  struct Colours {
    uint8_t fg, bg;
  };
  const Colours pairs[] = {{0xFF, 0x00}, {0x00, 0xFF}, {0x55, 0xAA}, {0x93, 0x6C}, {147, 0}};
  const Placement places[] = {Placements[0], Placements[2]};
  for (const Placement& p : places) {
    for (const Colours& colours : pairs) {
      StartScreen();
      std::vector<uint8_t> expected = Screen();
      // Each glyph covers the one before it whole, so the screens go on.
      for (int ch = 0; ch < 256; ++ch) {
        PaintReferenceCell(expected, p.x, p.y, colours.fg, colours.bg, static_cast<uint8_t>(ch));
        DrawChar(p.x, p.y, colours.fg, colours.bg, static_cast<uint8_t>(ch));
        std::string difference = FirstDifference(Screen(), expected);
        if (!difference.empty()) {
          ADD_FAILURE() << p.name << ", " << Hex(static_cast<uint8_t>(ch)) << " in " << int(colours.fg)
                        << " on " << int(colours.bg) << ": " << difference;
          break;
        }
      }
    }
  }
}

// Without a reference: painting a blank cell changes exactly the pixels of
// its 8 x 16 footprint.
TEST(DrawChar, CoversItsCellFromOneLeftAndOneAbove) {
  struct Case {
    uint16_t x, y;
    int firstColumn, firstRow;  // of the footprint on the screen
  };
  const Case cases[] = {
      {12, 100, 11, 99},    {254, 96, 253, 95}, {254, 88, 253, 87},
      {1, 1, 0, 0},         {644, 100, 3, 100},  // columns 643..650 of row 99 are columns 3..10 of row 100
      {633, 465, 632, 464},
  };
  for (const Case& c : cases) {
    StartScreen();
    DrawChar(c.x, c.y, 9, 9, ' ');
    std::vector<uint8_t> screen = Screen();
    for (uint32_t offset = 0; offset < ScreenPixels; ++offset) {
      int column = int(offset % ScreenWidth);
      int row = int(offset / ScreenWidth);
      bool inside =
          column >= c.firstColumn && column < c.firstColumn + 8 && row >= c.firstRow && row < c.firstRow + 16;
      if (screen[offset] != (inside ? 9 : Untouched)) {
        ADD_FAILURE() << "cell at " << c.x << "," << c.y << ": pixel " << column << "," << row
                      << (inside ? " not painted" : " painted");
        break;
      }
    }
  }
}

TEST(DrawChar, WithForegroundEqualToBackgroundPaintsASolidBlock) {
  for (const Placement& p : Placements) {
    for (uint8_t ch : {uint8_t{0x00}, uint8_t{'A'}, uint8_t{0x93}, uint8_t{0xDB}}) {
      StartScreen();
      DrawChar(p.x, p.y, 42, 42, ch);
      std::vector<uint8_t> screen = Screen();
      for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
          EXPECT_EQ(screen[CellPixelOffset(p.x, p.y, column, row)], 42)
              << p.name << ", " << Hex(ch) << " pixel " << column << "," << row;
        }
      }
    }
  }
}

TEST(DrawChar, MovesTheWindowOnlyWhenTheBankChanges) {
  struct Case {
    const char* name;
    uint8_t startBank;
    uint16_t x, y;
    uint32_t changes;
  };
  const Case cases[] = {
      {"cell in the current bank", 0, 12, 20, 0},
      {"cell in another bank", 3, 12, 20, 1},
      {"rows split between banks 0 and 1", 0, 12, 100, 2},
      {"cell in bank 1 from bank 1", 1, 300, 150, 0},
      {"cell in bank 4 from bank 0", 0, 633, 465, 1},
      {"rows split between banks 1 and 2", 1, 513, 200, 2},
      // rows 110-103 in bank 1, row 102 pixel by pixel (bank 0, then 1), rows 101-95 in bank 0
      {"straddling row in the middle", 0, 254, 96, 4},
      // row 102 pixel by pixel (bank 0, then 1), rows 101-87 in bank 0
      {"straddling bottom row", 0, 254, 88, 2},
  };
  for (const Case& c : cases) {
    StartScreen();
    SetWriteBank(c.startBank);
    uint32_t before = AllWindowChanges();
    DrawChar(c.x, c.y, 147, 0, 'W');
    EXPECT_EQ(AllWindowChanges() - before, c.changes) << c.name;
  }
}

// A run of cells asks for the window once per bank instead of once per cell;
// it must still paint what DrawChar paints cell by cell, with the same
// window changes, where the run crosses bank edges between and inside cells.
TEST(DrawCells, PaintsAndMovesTheWindowAsDrawCharCellByCell) {
  struct Run {
    const char* name;
    uint16_t x, y;
    size_t count;
  };
  const Run runs[] = {
      {"a text line whose rows cross the bank 0/1 edge", 12, 100, 80},
      {"row 102 straddling the bank 0/1 edge inside a cell", 206, 96, 12},
      {"a line crossing the bank 1/2 edge, past column 639", 12, 196, 80},
      {"cells on both sides of the bank 3/4 edge between rows", 300, 405, 30},
      {"starting at x = 0, its first column wrapping", 0, 100, 4},
  };
  uint8_t chars[80];
  uint8_t colours[80];
  for (size_t i = 0; i < 80; ++i) {
    chars[i] = static_cast<uint8_t>(i * 37 + 0x41);
    colours[i] = static_cast<uint8_t>(i % 3 == 0 ? 148 : 147);
  }
  for (const NamedConfig& adapter : AdapterConfigs()) {
    for (uint8_t startBank : {uint8_t{0}, uint8_t{1}, uint8_t{4}}) {
      for (const Run& run : runs) {
        StartScreen(adapter.config);
        SetWriteBank(startBank);
        uint32_t before = AllWindowChanges();
        for (size_t i = 0; i < run.count; ++i)
          DrawChar(uint16_t(run.x + 8 * i), run.y, colours[i], 0, chars[i]);
        const uint32_t cellByCellChanges = AllWindowChanges() - before;
        const std::vector<uint8_t> expected = Screen();

        StartScreen(adapter.config);
        SetWriteBank(startBank);
        before = AllWindowChanges();
        DrawCells(run.x, run.y, 0, chars, colours, run.count);
        EXPECT_EQ(FirstDifference(Screen(), expected), "")
            << adapter.name << ", start bank " << int(startBank) << ", " << run.name;
        EXPECT_EQ(AllWindowChanges() - before, cellByCellChanges)
            << adapter.name << ", start bank " << int(startBank) << ", " << run.name;
      }
    }
  }
}

TEST(DrawText, PutsEachCharacterEightPixelsToTheRight) {
  struct Case {
    const char* name;
    uint16_t x, y;
    std::string text;
  };
  std::string everyByte;
  for (int c = 0; c < 80; ++c) everyByte.push_back(static_cast<char>(c));
  const Case cases[] = {
      {"two capitals", 12, 100, "AB"},
      {"Hungarian text over the bank 0/1 edge", 204, 96,
       "\x8F\x90\x8D\x95\x99\xA7\x97\x9A\x98 \xA0\x82\xA1\xA2\x94"},
      {"control bytes draw their symbols", 1, 300, everyByte},
      {"a line padded past column 639", 604, 400, "     "},
  };
  for (const Case& c : cases) {
    StartScreen();
    std::vector<uint8_t> expected = Screen();
    for (size_t i = 0; i < c.text.size(); ++i) {
      PaintReferenceCell(expected, uint16_t(c.x + 8 * i), c.y, 148, 149, static_cast<uint8_t>(c.text[i]));
    }
    DrawText(c.x, c.y, 148, 149, c.text);
    EXPECT_EQ(FirstDifference(Screen(), expected), "") << c.name;
  }
}

// Painted cells are kept for reuse by glyph and colours: colours that share
// a place there (147, 155 and 3 differ only above the low three bits), a
// background of its own and a glyph that alternates colours inside one run
// must each still paint their own colours.
TEST(DrawCells, PaintsEachCellInItsOwnColoursWhenColoursAlternate) {
  struct Colours {
    uint8_t fg, bg;
  };
  const Colours sequence[] = {{147, 0}, {155, 0}, {147, 149}, {3, 0}, {147, 0}, {155, 149}};
  const std::string text = "Aa\xDB\x82";
  StartScreen();
  std::vector<uint8_t> expected = Screen();
  uint16_t y = 20;
  for (const Colours& c : sequence) {
    for (size_t i = 0; i < text.size(); ++i) {
      PaintReferenceCell(expected, uint16_t(12 + 8 * i), y, c.fg, c.bg, static_cast<uint8_t>(text[i]));
    }
    DrawText(12, y, c.fg, c.bg, text);
    y = uint16_t(y + 16);
  }
  const uint8_t chars[] = {'A', 'A', 'A', 'A', 'A'};
  const uint8_t fgs[] = {147, 155, 147, 3, 155};
  for (size_t i = 0; i < sizeof chars; ++i)
    PaintReferenceCell(expected, uint16_t(12 + 8 * i), y, fgs[i], 0, 'A');
  DrawCells(12, y, 0, chars, fgs, sizeof chars);
  EXPECT_EQ(FirstDifference(Screen(), expected), "");
}

TEST(DrawText, AnEmptyStringDrawsNothing) {
  StartScreen();
  SetWriteBank(2);
  std::vector<uint8_t> before = Screen();
  uint32_t changesBefore = AllWindowChanges();
  DrawText(254, 96, 147, 0, "");
  EXPECT_EQ(FirstDifference(Screen(), before), "");
  EXPECT_EQ(AllWindowChanges(), changesBefore);
  EXPECT_EQ(Framebuffer.CurrentBank, 2);
}

TEST(DrawText, SpacesEraseEarlierText) {
  StartScreen();
  std::vector<uint8_t> expected = Screen();
  for (int i = 0; i < 3; ++i) PaintReferenceCell(expected, uint16_t(254 + 8 * i), 96, 147, 0, ' ');
  DrawText(254, 96, 147, 0, "\xA7sz");
  DrawText(254, 96, 147, 0, "   ");
  EXPECT_EQ(FirstDifference(Screen(), expected), "");
}

}  // namespace
