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
#include "graphics/text_drawing.h"
#include "platform/pc/charset.h"
#include "platform/pc/machine.h"
#include "png_file.h"
#include "sheet_image.h"

namespace {

constexpr int Scale = 3;
constexpr int Margin = 12;
constexpr int LabelWidth = 32;
// Leaves 6 pixels on each side of the enlarged glyph: 8 * 3 + 12 = 36 wide and, by the next
// constant, 16 * 3 + 12 = 60 high.
constexpr int SlotWidth = 8 * Scale + 12;
constexpr int SlotHeight = 16 * Scale + 12;
constexpr int StripWidth = ScreenWidth;

constexpr Colour Paper{250, 248, 242};
constexpr Colour Ink{20, 20, 28};
constexpr Colour Faint{120, 120, 130};
constexpr Colour SlotEdge{200, 198, 190};
constexpr Colour CellPaper{255, 255, 255};
constexpr Colour CapBand{232, 240, 255};      // rows 3 to 11
constexpr Colour OutsideRule{242, 228, 228};  // column 7 and row 15, empty in letters

// Palette of the sample strip: the indices the lines are drawn with.
enum : uint8_t { StripDark = 0, StripLight, StripLink, StripLinkBackground, StripWhite, StripBlack };
// Kept in the order of the enum above, because the strip's pixel values index this table; a new
// name needs its colour at the same position.
constexpr Colour StripColours[] = {
    {16, 18, 40}, {200, 204, 216}, {250, 220, 90}, {60, 70, 150}, {255, 255, 255}, {0, 0, 0},
};

struct SampleLine {
  const char* utf8;
  uint8_t fg;
  uint8_t bg;
};

// UTF-8 here, turned into the program's character set before drawing.
const SampleLine SampleLines[] = {
    {"Á É Í Ó Ö Ő Ú Ü Ű   á é í ó ö ő ú ü ű   § 0123456789", StripBlack, StripWhite},
    {"Ősszel új számmal érkezünk: hétfőn a füzet, csütörtökön a műsor.", StripBlack, StripWhite},
    {"ÍRÓINK ÜZENIK: ÖRÜLÜNK, HOGY ŰRLAPJAINKAT KITÖLTÖTTÉTEK! ÁLDOTT ŐSZT!", StripBlack, StripWhite},
    {"Kérdés? Írjatok: (szerk) <lap> [12] {3/4} #5 $6 %7 &8 *9 +0 =1 @2 ^_`|~\\'\" ;,.", StripBlack,
     StripWhite},
    {"Hosszú, fáradságos út végén a völgyben üldögélt a tűzhely előtt.", StripLight, StripDark},
    {"A következő oldalon: írók, könyvek, játékok és újdonságok.", StripLink, StripLinkBackground},
    {"┌──┬──┐ ╔══╦══╗ ╒══╤══╕ ╓──╥──╖  ░░░▒▒▒▓▓▓███ ▄▄▀▀▌▐", StripLight, StripDark},
    {"│Áb│ő │ ║ÚÍ║ű ║ │  │  │ ║  ║  ║  ░░░▒▒▒▓▓▓███ ▀▀▄▄▐▌", StripLight, StripDark},
    {"├──┼──┤ ╠══╬══╣ ╞══╪══╡ ╟──╫──╢  ░░░▒▒▒▓▓▓███ ▄▄▀▀▌▐", StripLight, StripDark},
    {"└──┴──┘ ╚══╩══╝ ╘══╧══╛ ╙──╨──╜", StripLight, StripDark},
};

// The bytes first .. first + count - 1 as a string.
std::string ByteRun(int first, int count) {
  std::string run;
  // The counter is an int so that a run can end at 256: first 192 with count 64 stops after byte
  // 255, where an 8-bit counter would wrap to 0. Byte 0 stays in the string like any other.
  for (int c = first; c < first + count; ++c) run.push_back(static_cast<char>(c));
  return run;
}

std::string HexByte(int value) {
  // Two digits and the terminator, enough for 0 to 255.
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

// Paints from back to front: edge, paper, cell, band, rules, then the glyph, whose clear pixels
// leave the guides visible. The paper starts one pixel in, so a slot has an edge on its left and
// top only and its neighbours' edges close the other sides.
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
  // The drawing calls work on the emulated machine, so it is reset and put into graphics mode
  // before the first line is drawn.
  pc::ResetMachine(pc::MachineConfig{});
  ResetFramebuffer();
  SetGraphicsMode();
  int line = 0;
  auto drawLine = [&](const std::string& bytes, uint8_t fg, uint8_t bg) {
    uint16_t y = static_cast<uint16_t>(line * 16 + 1);
    // Blanks fill all 80 cells first, so the background colour reaches both screen edges however
    // short the text is.
    for (int column = 0; column < 80; ++column)
      DrawChar(static_cast<uint16_t>(column * 8 + 1), y, fg, bg, ' ');
    // x = 9 is the second cell, which leaves one blank cell at the left and 79 for the text.
    DrawText(9, y, fg, bg, bytes);
    ++line;
  };
  for (const SampleLine& sample : SampleLines) {
    std::string bytes;
    // A sample that fails to convert is only reported, by its number from 0; its line is still
    // drawn and counted.
    if (!charset::Utf8ToBytes(sample.utf8, bytes))
      std::fprintf(stderr, "sample line %d is not in the set\n", line);
    drawLine(bytes, sample.fg, sample.bg);
  }
  // Four lines of 64 bytes show the whole set, starting at 0, 64, 128 and 192.
  for (int first = 0; first < 256; first += 64) drawLine(ByteRun(first, 64), StripBlack, StripWhite);
  lineCount = line;
  const uint8_t* screen = pc::VideoMemory();
  // Copies one byte per pixel, 16 rows per line: the ten samples and four byte runs give 14 lines,
  // so 224 rows. The 480-row screen has room for 30 lines.
  return std::vector<uint8_t>(screen, screen + static_cast<size_t>(lineCount) * 16 * ScreenWidth);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kalvor_fontsheet OUTPUT.png\n");
    return 2;
  }

  int lineCount = 0;
  // Drawn before the sheet is laid out, because the sheet's height depends on lineCount.
  std::vector<uint8_t> strip = DrawSampleStrip(lineCount);

  int gridWidth = LabelWidth + 16 * SlotWidth;
  // The wider of grid and strip decides: the grid takes 32 + 16 * 36 = 608 pixels, so the
  // 640-pixel strip wins and the sheet is 664 wide.
  int width = Margin * 2 + (gridWidth > StripWidth ? gridWidth : StripWidth);
  int gridTop = Margin + 24 + 20;
  int stripTop = gridTop + 16 * SlotHeight + 36;
  int height = stripTop + lineCount * 16 + Margin;
  SheetImage sheet = MakeSheet(width, height, Paper);

  PaintText(sheet, Margin, Margin,
            "Font8x16: the 256 glyphs at 3x (shaded: rows 3-11; red: column 7 and row 15)", Ink);
  // Centres the grid together with its row labels: 12 + (664 - 24 - 608) / 2 = 28, so the slots
  // begin at 60.
  int gridLeft = Margin + (width - 2 * Margin - gridWidth) / 2;
  int slotsLeft = gridLeft + LabelWidth;
  for (int column = 0; column < 16; ++column) {
    // Keeps the low digit: column 10 gives "0A" and the label "_A". The label is 16 pixels wide,
    // hence the 16 in the centring below.
    std::string label = "_" + HexByte(column).substr(1);
    PaintText(sheet, slotsLeft + column * SlotWidth + (SlotWidth - 16) / 2, gridTop - 20, label.c_str(),
              Faint);
  }
  for (int row = 0; row < 16; ++row) {
    // Keeps the high digit: row 10 gives 160, "A0" and the label "A_".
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
      Colour colour =
          index < sizeof StripColours / sizeof StripColours[0] ? StripColours[index] : Colour{255, 0, 255};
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
