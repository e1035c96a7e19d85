// The reader on a fixture archive: texts made in the test with the button
// and screen pictures beside them, a run of RunReader driven by input
// events, and the text area read back from video memory as characters and
// colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixture_archive.h"
#include "input_feed.h"

// Title line, CR LF, body.
std::string TextEntry(std::string_view title, std::string_view body);
// count lines "L<first>", "L<first + 1>", ..., each ended with CR LF.
std::string NumberedLines(int first, int count);

// Colours of the button pictures, pressed and released, and of the screen picture.
uint8_t PressedButtonColour(int n);
uint8_t ReleasedButtonColour(int n);
constexpr uint8_t ScreenPictureColour = 7;

// The screen fixture with the entries, the six buttons' pictures and
// MENUKEP.PCX; the shell, the reader and the configuration in their start
// state, and the mouse pointer in the bottom right corner, away from every
// control.
void StartReader(std::vector<FixtureEntry> entries, pc::MachineConfig config = {});

struct ReaderRun {
  std::string target;  // "" when the input ran out while the reader waited
  uint16_t page = 0;
  uint16_t link = 0;
};
// RunReader(name, page, link) while the events are fed; the reader's page
// stays on the screen when the input runs out.
ReaderRun RunReaderWith(const std::string& name, uint16_t page, uint16_t link, std::vector<InputEvent> events,
                        uint32_t spacing = 100);

// Count cells drawn with DrawText's convention from (x, y), as characters
// ('?' for a pattern that is no glyph, ' ' for a blank cell) and as colour
// letters: '.' blank, 'n' 147, 'l' 148, 'h' 150, '2' to '5' 151 to 154, '#'
// any other colour, '*' a cell of mixed colours. Pixels of 0 and of the
// selected link's background 149 are background; the backgrounds read as
// 's' for 149, '.' for 0 and '*' for a cell with both.
std::string CellsText(uint16_t x, uint16_t y, int count);
std::string CellsColours(uint16_t x, uint16_t y, int count);
std::string CellsBackgrounds(uint16_t x, uint16_t y, int count);
// The same for columns from.. of a line (1..18) of the text area.
std::string LineText(int line, int from = 0, int count = 78);
std::string LineColours(int line, int from = 0, int count = 78);
std::string LineBackgrounds(int line, int from = 0, int count = 78);
// The title bar and the page indicator.
std::string TitleBarText();
std::string PageIndicatorText();
// True when every pixel of the line's cells (columns 0 to 77) is 0.
bool LineEmpty(int line);
