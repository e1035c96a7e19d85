// kalvor_fontsheet OUTPUT.png
//
// Writes the specimen sheet of the built-in font: the 256 glyphs enlarged
// three times on a 16 x 16 grid with hexadecimal labels, cell edges and the
// design's guide rows, and below it sample lines at their real size, drawn
// with DrawText on the emulated 640x480 screen.
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "graphics/framebuffer.h"
#include "platform/charset.h"
#include "platform/pc/machine.h"
#include "png_file.h"
#include "sheet_image.h"

namespace {

constexpr int Scale = 3;
constexpr int Margin = 12;
constexpr int LabelWidth = 32;
constexpr int SlotWidth = 8 * Scale + 12;
constexpr int SlotHeight = 16 * Scale + 12;
constexpr int StripWidth = ScreenWidth;

constexpr Colour Paper{250, 248, 242};
constexpr Colour Ink{20, 20, 28};
constexpr Colour Faint{120, 120, 130};
constexpr Colour SlotEdge{200, 198, 190};
constexpr Colour CellPaper{255, 255, 255};
constexpr Colour CapBand{232, 240, 255};    // rows 3 to 11
constexpr Colour OutsideRule{242, 228, 228};  // column 7 and row 15, empty in letters

// Palette of the sample strip: the indices the lines are drawn with.
enum : uint8_t { StripDark = 0, StripLight, StripLink, StripLinkBackground, StripWhite, StripBlack };
constexpr Colour StripColours[] = {
    {16, 18, 40}, {200, 204, 216}, {250, 220, 90}, {60, 70, 150}, {255, 255, 255}, {0, 0, 0},
};

struct SampleLine {
  const char* utf8;
  uint8_t fg;
  uint8_t bg;
};

const SampleLine SampleLines[] = {
    {"\xc3\x81 \xc3\x89 \xc3\x8d \xc3\x93 \xc3\x96 \xc5\x90 \xc3\x9a \xc3\x9c \xc5\xb0   "
     "\xc3\xa1 \xc3\xa9 \xc3\xad \xc3\xb3 \xc3\xb6 \xc5\x91 \xc3\xba \xc3\xbc \xc5\xb1   \xc2\xa7 0123456789",
     StripBlack, StripWhite},
    {"\xc5\x90sszel \xc3\xbaj sz\xc3\xa1mmal \xc3\xa9rkez\xc3\xbcnk: h\xc3\xa9tf\xc5\x91n "
     "a f\xc3\xbczet, cs\xc3\xbct\xc3\xb6rt\xc3\xb6k\xc3\xb6n a m\xc5\xb1sor.",
     StripBlack, StripWhite},
    {"\xc3\x8dR\xc3\x93INK \xc3\x9cZENIK: \xc3\x96R\xc3\x9cL\xc3\x9cNK, HOGY \xc5\xb0RLAPJAINKAT "
     "KIT\xc3\x96LT\xc3\x96TT\xc3\x89TEK! \xc3\x81LDOTT \xc5\x90SZT!",
     StripBlack, StripWhite},
    {"K\xc3\xa9rd\xc3\xa9s? \xc3\x8drjatok: (szerk) <lap> [12] {3/4} #5 $6 %7 &8 *9 +0 =1 @2 ^_`|~\\'\" ;,.",
     StripBlack, StripWhite},
    {"Hossz\xc3\xba, f\xc3\xa1rads\xc3\xa1gos \xc3\xbat v\xc3\xa9g\xc3\xa9n a v\xc3\xb6lgyben "
     "\xc3\xbcld\xc3\xb6gélt a t\xc5\xb1zhely el\xc5\x91tt.",
     StripLight, StripDark},
    {"A k\xc3\xb6vetkez\xc5\x91 oldalon: \xc3\xadr\xc3\xb3k, k\xc3\xb6nyvek, j\xc3\xa1t\xc3\xa9kok "
     "\xc3\xa9s \xc3\xbajdons\xc3\xa1gok.",
     StripLink, StripLinkBackground},
    {"\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x80\xe2\x94\xac\xe2\x94\x80\xe2\x94\x80\xe2\x94\x90 "
     "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa6\xe2\x95\x90\xe2\x95\x90\xe2\x95\x97 "
     "\xe2\x95\x92\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa4\xe2\x95\x90\xe2\x95\x90\xe2\x95\x95 "
     "\xe2\x95\x93\xe2\x94\x80\xe2\x94\x80\xe2\x95\xa5\xe2\x94\x80\xe2\x94\x80\xe2\x95\x96  "
     "\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x92\xe2\x96\x92\xe2\x96\x92\xe2\x96\x93\xe2\x96\x93"
     "\xe2\x96\x93\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88 \xe2\x96\x84\xe2\x96\x84\xe2\x96\x80\xe2\x96\x80"
     "\xe2\x96\x8c\xe2\x96\x90",
     StripLight, StripDark},
    {"\xe2\x94\x82\xc3\x81\x62\xe2\x94\x82\xc5\x91 \xe2\x94\x82 \xe2\x95\x91\xc3\x9a\xc3\x8d\xe2\x95\x91"
     "\xc5\xb1 \xe2\x95\x91 \xe2\x94\x82  \xe2\x94\x82  \xe2\x94\x82 \xe2\x95\x91  \xe2\x95\x91  "
     "\xe2\x95\x91  \xe2\x96\x91\xe2\x96\x91\xe2\x96\x91\xe2\x96\x92\xe2\x96\x92\xe2\x96\x92\xe2\x96\x93"
     "\xe2\x96\x93\xe2\x96\x93\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88 \xe2\x96\x80\xe2\x96\x80\xe2\x96\x84"
     "\xe2\x96\x84\xe2\x96\x90\xe2\x96\x8c",
     StripLight, StripDark},
    {"\xe2\x94\x9c\xe2\x94\x80\xe2\x94\x80\xe2\x94\xbc\xe2\x94\x80\xe2\x94\x80\xe2\x94\xa4 "
     "\xe2\x95\xa0\xe2\x95\x90\xe2\x95\x90\xe2\x95\xac\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa3 "
     "\xe2\x95\x9e\xe2\x95\x90\xe2\x95\x90\xe2\x95\xaa\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa1 "
     "\xe2\x95\x9f\xe2\x94\x80\xe2\x94\x80\xe2\x95\xab\xe2\x94\x80\xe2\x94\x80\xe2\x95\xa2",
     StripLight, StripDark},
    {"\xe2\x94\x94\xe2\x94\x80\xe2\x94\x80\xe2\x94\xb4\xe2\x94\x80\xe2\x94\x80\xe2\x94\x98 "
     "\xe2\x95\x9a\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa9\xe2\x95\x90\xe2\x95\x90\xe2\x95\x9d "
     "\xe2\x95\x98\xe2\x95\x90\xe2\x95\x90\xe2\x95\xa7\xe2\x95\x90\xe2\x95\x90\xe2\x95\x9b "
     "\xe2\x95\x99\xe2\x94\x80\xe2\x94\x80\xe2\x95\xa8\xe2\x94\x80\xe2\x94\x80\xe2\x95\x9c",
     StripLight, StripDark},
};

// Every byte the font has, as one-byte strings of 64, for the last lines.
std::string ByteRun(int first, int count) {
  std::string run;
  for (int c = first; c < first + count; ++c) run.push_back(static_cast<char>(c));
  return run;
}

std::string HexByte(int value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

void PaintGlyphSlot(SheetImage& sheet, int slotX, int slotY, uint8_t ch) {
  FillRect(sheet, slotX, slotY, SlotWidth, SlotHeight, SlotEdge);
  FillRect(sheet, slotX + 1, slotY + 1, SlotWidth - 1, SlotHeight - 1, Paper);
  int cellX = slotX + (SlotWidth - 8 * Scale) / 2;
  int cellY = slotY + (SlotHeight - 16 * Scale) / 2;
  FillRect(sheet, cellX, cellY, 8 * Scale, 16 * Scale, CellPaper);
  FillRect(sheet, cellX, cellY + 3 * Scale, 7 * Scale, 9 * Scale, CapBand);
  FillRect(sheet, cellX + 7 * Scale, cellY, Scale, 16 * Scale, OutsideRule);
  FillRect(sheet, cellX, cellY + 15 * Scale, 8 * Scale, Scale, OutsideRule);
  PaintGlyph(sheet, cellX, cellY, Scale, ch, Ink);
}

// The sample lines as the program paints them, read back from video memory.
std::vector<uint8_t> DrawSampleStrip(int& lineCount) {
  pc::ResetMachine(pc::MachineConfig{});
  ResetFramebuffer();
  SetGraphicsMode();
  int line = 0;
  auto drawLine = [&](const std::string& bytes, uint8_t fg, uint8_t bg) {
    uint16_t y = static_cast<uint16_t>(line * 16 + 1);
    for (int column = 0; column < 80; ++column) DrawChar(static_cast<uint16_t>(column * 8 + 1), y, fg, bg, ' ');
    DrawText(9, y, fg, bg, bytes);
    ++line;
  };
  for (const SampleLine& sample : SampleLines) {
    std::string bytes;
    if (!charset::Utf8ToBytes(sample.utf8, bytes)) std::fprintf(stderr, "sample line %d is not in the set\n", line);
    drawLine(bytes, sample.fg, sample.bg);
  }
  for (int first = 0; first < 256; first += 64) drawLine(ByteRun(first, 64), StripBlack, StripWhite);
  lineCount = line;
  const uint8_t* screen = pc::VideoMemory();
  return std::vector<uint8_t>(screen, screen + static_cast<size_t>(lineCount) * 16 * ScreenWidth);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kalvor_fontsheet OUTPUT.png\n");
    return 2;
  }

  int lineCount = 0;
  std::vector<uint8_t> strip = DrawSampleStrip(lineCount);

  int gridWidth = LabelWidth + 16 * SlotWidth;
  int width = Margin * 2 + (gridWidth > StripWidth ? gridWidth : StripWidth);
  int gridTop = Margin + 24 + 20;
  int stripTop = gridTop + 16 * SlotHeight + 36;
  int height = stripTop + lineCount * 16 + Margin;
  SheetImage sheet = MakeSheet(width, height, Paper);

  PaintText(sheet, Margin, Margin, "Font8x16: the 256 glyphs at 3x (shaded: rows 3-11; red: column 7 and row 15)",
            Ink);
  int gridLeft = Margin + (width - 2 * Margin - gridWidth) / 2;
  int slotsLeft = gridLeft + LabelWidth;
  for (int column = 0; column < 16; ++column) {
    std::string label = "_" + HexByte(column).substr(1);
    PaintText(sheet, slotsLeft + column * SlotWidth + (SlotWidth - 16) / 2, gridTop - 20, label.c_str(), Faint);
  }
  for (int row = 0; row < 16; ++row) {
    std::string label = HexByte(row * 16).substr(0, 1) + "_";
    int slotY = gridTop + row * SlotHeight;
    PaintText(sheet, gridLeft, slotY + (SlotHeight - 16) / 2, label.c_str(), Faint);
    for (int column = 0; column < 16; ++column) {
      PaintGlyphSlot(sheet, slotsLeft + column * SlotWidth, slotY, static_cast<uint8_t>(row * 16 + column));
    }
  }

  PaintText(sheet, Margin, stripTop - 22, "At 1x, drawn with DrawText on the 640x480 screen:", Ink);
  int stripLeft = (width - StripWidth) / 2;
  for (int y = 0; y < lineCount * 16; ++y) {
    for (int x = 0; x < StripWidth; ++x) {
      uint8_t index = strip[static_cast<size_t>(y) * ScreenWidth + x];
      Colour colour = index < sizeof StripColours / sizeof StripColours[0] ? StripColours[index] : Colour{255, 0, 255};
      sheet.Pixels[static_cast<size_t>(stripTop + y) * width + stripLeft + x] = colour;
    }
  }

  std::string error;
  if (!WritePng(sheet, argv[1], error)) {
    std::fprintf(stderr, "kalvor_fontsheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
