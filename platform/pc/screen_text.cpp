// The text model: what the program told the platform it drew, per declared
// place, cell by cell, and the links of the page.
#include "platform/pc/screen_text.h"

#include <algorithm>
#include <array>

#include "platform/pc/charset.h"
#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;
constexpr size_t PlaceCount = 3;

// A cell as one word, so that a run of cells is compared and stored quickly:
// the byte in bits 0-7, the colour in 8-15, the background in 16-23, and bit
// 24 set once the program drew it. 0: never drawn.
using Cell = uint32_t;
constexpr Cell Drawn = 1u << 24;
constexpr Cell MakeCell(uint8_t byte, uint8_t fg, uint8_t bg) {
  return Drawn | uint32_t{bg} << 16 | uint32_t{fg} << 8 | byte;
}
uint8_t ByteOf(Cell cell) { return static_cast<uint8_t>(cell); }
uint8_t FgOf(Cell cell) { return static_cast<uint8_t>(cell >> 8); }
uint8_t BgOf(Cell cell) { return static_cast<uint8_t>(cell >> 16); }

struct Place {
  int x = 0;  // DrawChar's position of cell (0, 0)
  int y = 0;
  int columns = 0;
  int lines = 0;
  std::vector<Cell> cells;  // lines x columns
};

struct Link {
  std::string target;  // program's character set
  uint16_t page = 0;
  std::string label;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ModelState {
  std::array<Place, PlaceCount> places;
  std::vector<Link> links;
  uint64_t version = 0;
};

ModelState& State() {
  static ModelState state;
  return state;
}

Place& PlaceOf(platform::TextPlace place) { return State().places[static_cast<size_t>(place)]; }

// The cell of a place that DrawChar at (x, y) paints exactly, or nullptr.
Cell* CellAt(Place& place, int x, int y) {
  const int dx = x - place.x;
  const int dy = y - place.y;
  if (dx < 0 || dy < 0 || dx % CellWidth != 0 || dy % CellHeight != 0) return nullptr;
  const int column = dx / CellWidth;
  const int line = dy / CellHeight;
  if (column >= place.columns || line >= place.lines) return nullptr;
  return &place.cells[static_cast<size_t>(line * place.columns + column)];
}

// Stores count cells; nonzero when any of them differs from what it held.
// The step of the colours is a constant for each caller, so that the loop
// runs over whole vectors.
template <size_t FgStep>
Cell StoreCellsWithStep(Cell* cells, const uint8_t* bytes, const uint8_t* fgs, uint8_t bg, size_t count) {
  Cell differs = 0;
  for (size_t i = 0; i < count; ++i) {
    const Cell drawn = MakeCell(bytes[i], fgs[i * FgStep], bg);
    differs |= cells[i] ^ drawn;
    cells[i] = drawn;
  }
  return differs;
}

Cell StoreCells(Cell* cells, const uint8_t* bytes, const uint8_t* fgs, size_t fgStep, uint8_t bg,
                size_t count) {
  return fgStep == 0 ? StoreCellsWithStep<0>(cells, bytes, fgs, bg, count)
                     : StoreCellsWithStep<1>(cells, bytes, fgs, bg, count);
}

bool Overlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
  return x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1;
}

// A cell counts as hidden once its middle is painted over: a picture placed
// on the text grid also paints the first pixel row and column of the cells
// beyond its edges, and those stay readable.
bool CoversMiddle(int x, int y, int width, int height, int cellLeft, int cellTop) {
  const int middleX = cellLeft + CellWidth / 2;
  const int middleY = cellTop + CellHeight / 2;
  return middleX >= x && middleX < x + width && middleY >= y && middleY < y + height;
}

// Forgets the text of every cell (and every link) whose middle the pixels
// [x, x + width) x [y, y + height) cover.
void HidePixels(int x, int y, int width, int height) {
  ModelState& s = State();
  bool changed = false;
  for (Place& place : s.places) {
    if (place.cells.empty()) continue;
    const int left = place.x - 1;
    const int top = place.y - 1;
    if (!Overlap(x, y, width, height, left, top, place.columns * CellWidth, place.lines * CellHeight))
      continue;
    for (int line = 0; line < place.lines; ++line) {
      for (int column = 0; column < place.columns; ++column) {
        Cell& cell = place.cells[static_cast<size_t>(line * place.columns + column)];
        if (cell != 0 &&
            CoversMiddle(x, y, width, height, left + column * CellWidth, top + line * CellHeight)) {
          cell = 0;
          changed = true;
        }
      }
    }
  }
  const auto covered = [&](const Link& link) {
    return CoversMiddle(x, y, width, height, link.x1 - 1, link.y1 - 1);
  };
  const size_t before = s.links.size();
  s.links.erase(std::remove_if(s.links.begin(), s.links.end(), covered), s.links.end());
  if (changed || s.links.size() != before) ++s.version;
}

bool Blank(Cell cell) { return cell == 0 || FgOf(cell) == BgOf(cell) || ByteOf(cell) == 0; }

std::string CellsUtf8(const Cell* cells, int count) {
  int end = count;
  while (end > 0 && (Blank(cells[end - 1]) || ByteOf(cells[end - 1]) == ' ')) --end;
  std::string out;
  for (int i = 0; i < end; ++i)
    charset::AppendUtf8(out, Blank(cells[i]) ? U' ' : charset::ToUnicode(ByteOf(cells[i])));
  return out;
}

ScreenTextLine PlaceLine(const Place& place, int line) {
  ScreenTextLine out;
  out.x = place.x - 1;
  out.y = place.y - 1 + line * CellHeight;
  if (line < place.lines)
    out.text = CellsUtf8(&place.cells[static_cast<size_t>(line * place.columns)], place.columns);
  return out;
}

ScreenText TextModeText() {
  ScreenText out;
  out.textMode = true;
  const TextScreen& screen = Text();
  for (int row = 0; row < 25; ++row) {
    std::string bytes;
    for (const uint16_t cell : screen.cells[row]) bytes.push_back(static_cast<char>(cell & 0xFF));
    const size_t end = bytes.find_last_not_of(std::string_view(" \0", 2));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    ScreenTextLine line;
    line.y = row * CellHeight;
    line.text = charset::BytesToUtf8(bytes, charset::Screen::Text, charset::Controls::Symbols);
    out.lines.push_back(std::move(line));
  }
  return out;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

namespace detail {

void ResetScreenText() { State() = ModelState{}; }

void ClearScreenText() {
  ModelState& s = State();
  for (Place& place : s.places) std::fill(place.cells.begin(), place.cells.end(), 0);
  s.links.clear();
  ++s.version;
}

void ScreenTextTouched() { ++State().version; }

}  // namespace detail

ScreenText CurrentScreenText() {
  if (CurrentDisplayMode() == DisplayMode::Text80x25) return TextModeText();
  ScreenText out;
  if (CurrentDisplayMode() != DisplayMode::Vesa640x480) return out;
  const ModelState& s = State();
  out.title = PlaceLine(s.places[static_cast<size_t>(platform::TextPlace::Title)], 0);
  out.pageNumber = PlaceLine(s.places[static_cast<size_t>(platform::TextPlace::PageNumber)], 0);
  const Place& body = s.places[static_cast<size_t>(platform::TextPlace::Body)];
  for (int line = 0; line < body.lines; ++line) out.lines.push_back(PlaceLine(body, line));
  int number = 0;
  for (const Link& link : s.links) {
    ScreenTextLink shown;
    shown.number = ++number;
    shown.target = charset::BytesToUtf8(link.target);
    shown.page = link.page;
    shown.label = charset::BytesToUtf8(link.label);
    shown.x1 = link.x1;
    shown.y1 = link.y1;
    shown.x2 = link.x2;
    shown.y2 = link.y2;
    const int dx = link.x1 - body.x;
    const int dy = link.y1 - body.y;
    if (dx >= 0 && dy >= 0 && dx % CellWidth == 0 && dy % CellHeight == 0 && dx / CellWidth < body.columns &&
        dy / CellHeight < body.lines) {
      shown.column = dx / CellWidth;
      shown.line = dy / CellHeight;
    }
    out.links.push_back(std::move(shown));
  }
  return out;
}

std::string ScreenTextUtf8(const ScreenText& text) {
  std::string out;
  if (!text.textMode) {
    out += Trimmed(text.title.text) + "\n";
    out += Trimmed(text.pageNumber.text) + "\n";
  }
  for (const ScreenTextLine& line : text.lines) out += line.text + "\n";
  return out;
}

std::string ScreenTextUtf8() { return ScreenTextUtf8(CurrentScreenText()); }

std::string ReadingText(const ScreenText& text) {
  std::vector<std::string> lines;
  if (!text.textMode) lines.push_back(Trimmed(text.title.text));
  for (const ScreenTextLine& line : text.lines) lines.push_back(line.text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::string ReadingText() { return ReadingText(CurrentScreenText()); }

uint64_t ScreenTextVersion() { return State().version; }

}  // namespace pc

namespace platform {

void DeclareTextPlace(TextPlace place, uint16_t x, uint16_t y, uint8_t columns, uint8_t lines) {
  pc::Place& p = pc::PlaceOf(place);
  if (p.x == x && p.y == y && p.columns == columns && p.lines == lines) return;
  p.x = x;
  p.y = y;
  p.columns = columns;
  p.lines = lines;
  p.cells.assign(static_cast<size_t>(columns) * lines, 0);
  ++pc::State().version;
}

void TextCellsDrawn(uint16_t x, uint16_t y, const uint8_t* bytes, const uint8_t* fgs, size_t fgStep,
                    uint8_t bg, size_t count) {
  pc::ModelState& s = pc::State();
  size_t i = 0;
  while (i < count) {
    const int cellX = x + static_cast<int>(i) * pc::CellWidth;
    pc::Place* place = nullptr;
    pc::Cell* cell = nullptr;
    for (pc::Place& candidate : s.places) {
      if (candidate.cells.empty() || (cell = pc::CellAt(candidate, cellX, y)) == nullptr) continue;
      place = &candidate;
      break;
    }
    if (place == nullptr) {
      pc::HidePixels(cellX - 1, y - 1, pc::CellWidth, pc::CellHeight);
      ++i;
      continue;
    }
    // The run goes on in the cells to the right, up to the place's last column.
    const size_t column = static_cast<size_t>(cellX - place->x) / pc::CellWidth;
    const size_t end = std::min(count, i + static_cast<size_t>(place->columns) - column);
    const pc::Cell differs = fgStep == 0 ? pc::StoreCells(cell, bytes + i, fgs, 0, bg, end - i)
                                         : pc::StoreCells(cell, bytes + i, fgs + i, 1, bg, end - i);
    i = end;
    if (differs != 0) ++s.version;
  }
}

void PictureDrawn(uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
  pc::HidePixels(x, y, width, height);
}

void PageLinksLaidOut(const ScreenLink* links, size_t count) {
  pc::ModelState& s = pc::State();
  s.links.clear();
  for (size_t i = 0; i < count; ++i) {
    const ScreenLink& link = links[i];
    s.links.push_back(pc::Link{std::string(reinterpret_cast<const char*>(link.target), link.targetLength),
                               link.page,
                               std::string(reinterpret_cast<const char*>(link.label), link.labelLength),
                               link.x1, link.y1, link.x2, link.y2});
  }
  ++s.version;
}

}  // namespace platform
