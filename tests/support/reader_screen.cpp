/*
 * Starts the reader on a made archive, runs it with fed input and turns the pixels it leaves in
 * video memory back into text. StartReader comes first, then RunReaderWith, and after that the
 * functions that read the screen, which take their pixels from video memory as it is at the call.
 * ReadCell does the recognition by comparing a cell with the font; the line, title bar and page
 * indicator functions merely supply positions.
 */
#include "reader_screen.h"

#include "graphics/buttons.h"
#include "graphics/font.h"
#include "input/mouse.h"
#include "pcx_writer.h"
#include "platform/platform.h"
#include "reader/config.h"
#include "reader/reader_loop.h"
#include "reader/reader_state.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

uint8_t PixelAt(uint32_t x, uint32_t y) { return VideoByte(y * 640 + x); }

struct Cell {
  char character;
  char colour;
};

char ColourLetter(uint8_t colour) {
  switch (colour) {
    case 147:
      return 'n';
    case 148:
      return 'l';
    case 150:
      return 'h';
    case 151:
    case 152:
    case 153:
    case 154:
      // The digits follow the colour number: 153 gives '2' + 2, that is '4'.
      return static_cast<char>('2' + colour - 151);
    default:
      return '#';
  }
}

// Matches the cell's pattern of non-background pixels against the font,
// printable ASCII first. The selected link's background counts as background.
Cell ReadCell(uint16_t x, uint16_t y) {
  uint8_t rows[16] = {};
  int fg = -1;
  bool mixed = false;
  for (int r = 0; r < 16; ++r) {
    for (int k = 0; k < 8; ++k) {
      // Text positions count from 1 and pixels from 0. A cell at (12, 116) covers columns 11 to 18
      // and rows 115 to 130, so x and y must be at least 1.
      uint8_t pixel = PixelAt(x - 1u + k, y - 1u + r);
      if (pixel == 0 || pixel == 149) continue;
      rows[r] |= static_cast<uint8_t>(0x80 >> k);
      if (fg >= 0 && fg != pixel) mixed = true;
      fg = pixel;
    }
  }
  // No foreground pixel means a blank, so codes such as 20h need no comparison with the font.
  if (fg < 0) return {' ', '.'};
  char colour = mixed ? '*' : ColourLetter(static_cast<uint8_t>(fg));
  auto matches = [&](int code) {
    for (int r = 0; r < 16; ++r) {
      if (Font8x16[code][r] != rows[r]) return false;
    }
    return true;
  };
  // The first match wins, so where two codes share a glyph the printable one is reported, then the
  // one from 80h up, and the control codes last.
  for (int code = 0x21; code < 0x7F; ++code) {
    if (matches(code)) return {static_cast<char>(code), colour};
  }
  for (int code = 0x80; code < 0x100; ++code) {
    if (matches(code)) return {static_cast<char>(code), colour};
  }
  for (int code = 1; code < 0x20; ++code) {
    if (matches(code)) return {static_cast<char>(code), colour};
  }
  return {'?', colour};
}

uint16_t LineY(int line) { return static_cast<uint16_t>(100 + 16 * line); }
uint16_t ColumnX(int column) { return static_cast<uint16_t>(12 + 8 * column); }

}  // namespace

std::string TextEntry(std::string_view title, std::string_view body) {
  std::string text(title);
  text += "\r\n";
  text += body;
  return text;
}

std::string NumberedLines(int first, int count) {
  std::string lines;
  for (int i = first; i < first + count; ++i) lines += "L" + std::to_string(i) + "\r\n";
  return lines;
}

uint8_t PressedButtonColour(int n) { return static_cast<uint8_t>(10 + n); }
uint8_t ReleasedButtonColour(int n) { return static_cast<uint8_t>(20 + n); }

void StartReader(std::vector<FixtureEntry> entries, pc::MachineConfig config) {
  // Encoded once: a fuzzer starts the reader for every input.
  static const std::vector<FixtureEntry> screenPictures = [] {
    std::vector<FixtureEntry> pictures;
    for (int n = 1; n <= 6; ++n) {
      pictures.push_back(
          {"GOMB" + std::to_string(n) + "BE.PCX", EncodePcx(SolidPcxImage(4, 3, PressedButtonColour(n)))});
      pictures.push_back(
          {"GOMB" + std::to_string(n) + "KI.PCX", EncodePcx(SolidPcxImage(4, 3, ReleasedButtonColour(n)))});
    }
    pictures.push_back({"MENUKEP.PCX", EncodePcx(SolidPcxImage(640, 480, ScreenPictureColour))});
    return pictures;
  }();
  // The pictures go behind the caller's entries, so a test's own entries keep their row numbers
  // from 1, and a picture of the same name given by the test is found first.
  entries.insert(entries.end(), screenPictures.begin(), screenPictures.end());
  StartScreenFixture(entries, config);
  ResetShell();
  ResetReader();
  ResetConfig();
  // This must follow the fixture, which resets the machine and the mouse module and would undo the
  // position.
  pc::SetMouseFromHost(639, 479);
}

ReaderRun RunReaderWith(const std::string& name, uint16_t page, uint16_t link, std::vector<InputEvent> events,
                        uint32_t spacing) {
  ReaderRun run;
  run.page = page;
  run.link = link;
  ScopedInputFeed feed(std::move(events), spacing);
  try {
    String255 target = RunReader(MakePString<255>(name), run.page, run.link);
    run.target = std::string(target.view());
  } catch (const platform::WindowClosed&) {
    // An empty target tells the test that the input ran out. Other exceptions, such as
    // ProgramExit, pass through to the caller, and the feed is still removed.
    run.target.clear();
  }
  return run;
}

std::string CellsText(uint16_t x, uint16_t y, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.push_back(ReadCell(static_cast<uint16_t>(x + 8 * i), y).character);
  return text;
}

std::string CellsColours(uint16_t x, uint16_t y, int count) {
  std::string colours;
  for (int i = 0; i < count; ++i) colours.push_back(ReadCell(static_cast<uint16_t>(x + 8 * i), y).colour);
  return colours;
}

std::string CellsBackgrounds(uint16_t x, uint16_t y, int count) {
  std::string backgrounds;
  for (int i = 0; i < count; ++i) {
    int selected = 0;
    int black = 0;
    for (int r = 0; r < 16; ++r) {
      for (int k = 0; k < 8; ++k) {
        uint8_t pixel = PixelAt(x + 8u * i - 1u + k, y - 1u + r);
        selected += pixel == 149;
        black += pixel == 0;
      }
    }
    // Glyph pixels count for neither side, so a selected cell reads 's' even with a character in
    // it, and a cell filled completely by its glyph reads '.'.
    backgrounds.push_back(selected > 0 && black > 0 ? '*' : selected > 0 ? 's' : '.');
  }
  return backgrounds;
}

std::string LineText(int line, int from, int count) { return CellsText(ColumnX(from), LineY(line), count); }

std::string LineColours(int line, int from, int count) {
  return CellsColours(ColumnX(from), LineY(line), count);
}

std::string LineBackgrounds(int line, int from, int count) {
  return CellsBackgrounds(ColumnX(from), LineY(line), count);
}

std::string TitleBarText() { return CellsText(30, 71, 60); }
std::string PageIndicatorText() { return CellsText(545, 71, 7); }

bool LineEmpty(int line) {
  for (int r = 0; r < 16; ++r) {
    for (int x = 11; x < 11 + 8 * 78; ++x) {
      // Stricter than blank cells in CellsText: a pixel of the selected background 149 also makes
      // the line count as not empty.
      if (PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(LineY(line) - 1 + r)) != 0) return false;
    }
  }
  return true;
}
