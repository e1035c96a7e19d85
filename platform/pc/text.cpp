// The 80x25 colour text screen as the console unit drives it, and the echo of
// its text to the terminal.
#include <cstdio>
#include <string>

#include "platform/pc/charset.h"
#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

constexpr int Columns = 80;
constexpr int Rows = 25;

struct TextState {
  TextScreen screen{};
  uint8_t attribute = 0x07;
  std::string pendingEcho;  // UTF-8 held while no window has shown it
  bool rowWritten = false;  // the cursor's row has text the terminal has not had yet
};

TextState& State() {
  static TextState state;
  return state;
}

uint16_t Cell(uint8_t character, uint8_t attribute) {
  return static_cast<uint16_t>(character | (attribute << 8));
}

void FillRow(int row, uint8_t attribute) {
  for (uint16_t& cell : State().screen.cells[row]) cell = Cell(' ', attribute);
}

void ScrollUp() {
  TextScreen& t = State().screen;
  for (int row = 1; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) t.cells[row - 1][column] = t.cells[row][column];
  }
  FillRow(Rows - 1, State().attribute);
}

void EchoRow(int row);

void LineFeed() {
  EchoRow(State().screen.cursorRow - 1);
  TextScreen& t = State().screen;
  if (t.cursorRow == Rows) {
    ScrollUp();
  } else {
    ++t.cursorRow;
  }
}

void PutGlyph(uint8_t character) {
  TextScreen& t = State().screen;
  t.cells[t.cursorRow - 1][t.cursorColumn - 1] = Cell(character, State().attribute);
  State().rowWritten = true;
  if (t.cursorColumn == Columns) {
    t.cursorColumn = 1;
    LineFeed();
  } else {
    ++t.cursorColumn;
  }
}

void EchoNow(const std::string& utf8) {
  if (utf8.empty()) return;
  const Presenter* presenter = detail::InstalledPresenter();
  if (presenter != nullptr && presenter->echo != nullptr) {
    presenter->echo(utf8);
  } else {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
  }
}

// The terminal gets the text screen a line at a time: a row is echoed as it
// finally reads when the cursor leaves it by a line feed (or a jump to another
// row), so cursor moves within a line (a progress bar, a percentage written
// over itself) show as they end up on the screen. Trailing blanks are dropped.
std::string RowText(int row) {
  std::string bytes;
  for (uint16_t cell : State().screen.cells[row]) bytes.push_back(static_cast<char>(cell & 0xFF));
  while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) bytes.pop_back();
  return charset::BytesToUtf8(bytes, charset::Screen::Text) + "\n";
}

void EchoRow(int row) {
  TextState& s = State();
  std::string utf8 = RowText(row);
  s.rowWritten = false;
  // Before any graphics the terminal is the only place the text shows; after
  // the window is gone it is again. In between the window shows the text
  // screen, and the terminal gets it only if the window never did.
  if (!detail::GraphicsModeShown() || detail::WindowClosedRaised()) {
    FlushPendingEcho();
    EchoNow(utf8);
  } else {
    s.pendingEcho += utf8;
  }
}

// A row the cursor leaves other than by a line feed is echoed when it holds
// text not yet echoed; rows the program never wrote stay off the terminal.
void EchoRowIfWritten() {
  if (State().rowWritten) EchoRow(State().screen.cursorRow - 1);
}

}  // namespace

namespace detail {

void ResetText() {
  State() = TextState{};
  ClearTextScreen();
}

void ClearTextScreen() {
  MarkText();
  EchoRowIfWritten();
  TextScreen& t = State().screen;
  for (int row = 0; row < Rows; ++row) FillRow(row, 0x07);
  t.cursorColumn = 1;
  t.cursorRow = 1;
}

void DiscardPendingEcho() {
  State().pendingEcho.clear();
  State().rowWritten = false;
}

void EndEchoRow() { EchoRowIfWritten(); }

}  // namespace detail

const TextScreen& Text() { return State().screen; }

void FlushPendingEcho() {
  if (State().rowWritten) {
    State().pendingEcho += RowText(State().screen.cursorRow - 1);
    State().rowWritten = false;
  }
  std::string held;
  held.swap(State().pendingEcho);
  EchoNow(held);
}

}  // namespace pc

namespace platform {

void ConsoleWrite(const char* bytes, size_t count) {
  pc::detail::MarkText();
  pc::TextScreen& t = pc::State().screen;
  for (size_t i = 0; i < count; ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    switch (b) {
      case '\r':
        t.cursorColumn = 1;
        break;
      case '\n':
        pc::LineFeed();
        break;
      case 0x08:
        if (t.cursorColumn > 1) --t.cursorColumn;
        break;
      case 0x07:
        break;
      default:
        pc::PutGlyph(b);
        break;
    }
  }
}

void ConsoleClear() {
  pc::detail::MarkText();
  pc::EchoRowIfWritten();
  pc::TextState& s = pc::State();
  for (int row = 0; row < pc::Rows; ++row) pc::FillRow(row, s.attribute);
  s.screen.cursorColumn = 1;
  s.screen.cursorRow = 1;
}

void ConsoleGotoXY(uint8_t column, uint8_t row) {
  pc::detail::MarkText();
  if (column < 1 || column > pc::Columns || row < 1 || row > pc::Rows) return;
  if (row != pc::State().screen.cursorRow) pc::EchoRowIfWritten();
  pc::State().screen.cursorColumn = column;
  pc::State().screen.cursorRow = row;
}

uint8_t ConsoleWhereX() { return pc::State().screen.cursorColumn; }
uint8_t ConsoleWhereY() { return pc::State().screen.cursorRow; }

void ConsoleTextColor(uint8_t colour) {
  uint8_t& a = pc::State().attribute;
  // Bit 7 is the blink bit, kept as the console unit keeps it.
  a = static_cast<uint8_t>((a & 0x70) | (colour & 0x8F));
}

void ConsoleTextBackground(uint8_t colour) {
  uint8_t& a = pc::State().attribute;
  a = static_cast<uint8_t>((a & 0x8F) | ((colour & 0x07) << 4));
}

}  // namespace platform
