#include <gtest/gtest.h>

#include <string>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

void Write(const std::string& bytes) { platform::ConsoleWrite(bytes.data(), bytes.size()); }

// The characters of one screen row (1-based), trailing blanks removed.
std::string RowText(int row) {
  std::string text;
  for (uint16_t cell : pc::Text().cells[row - 1]) text.push_back(static_cast<char>(cell & 0xFF));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ResetMachine(pc::MachineConfig{});
    // Keep the test output quiet: text before any graphics goes straight to the terminal.
    static const pc::Presenter quiet{nullptr, nullptr, nullptr, [](const std::string&) {}, nullptr};
    pc::InstallPresenter(&quiet);
  }
  void TearDown() override { pc::InstallPresenter(nullptr); }
};

TEST_F(TextScreen, ControlBytesMoveTheCursorAsTheConsoleDoes) {
  struct Case {
    const char* name;
    std::string bytes;
    uint8_t column, row;  // cursor afterwards
    std::string row1, row2;
  };
  const Case cases[] = {
      {"CR LF", "ab\r\ncd", 3, 2, "ab", "cd"},
      {"LF keeps the column", "ab\ncd", 5, 2, "ab", "  cd"},
      {"CR alone overwrites", "abc\rX", 2, 1, "Xbc", ""},
      {"BS steps back", "abc\b\bX", 3, 1, "aXc", ""},
      {"BS stops at column 1", "\b\bZ", 2, 1, "Z", ""},
      {"bell is no glyph",
       "a\x07"
       "b",
       3, 1, "ab", ""},
      {"column 80 wraps", std::string(80, 'x') + "y", 2, 2, std::string(80, 'x'), "y"},
      {"exactly 80 ends on the next line", std::string(80, 'x'), 1, 2, std::string(80, 'x'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ConsoleClear();
    Write(c.bytes);
    EXPECT_EQ(platform::ConsoleWhereX(), c.column);
    EXPECT_EQ(platform::ConsoleWhereY(), c.row);
    EXPECT_EQ(RowText(1), c.row1);
    EXPECT_EQ(RowText(2), c.row2);
  }
}

TEST_F(TextScreen, WritingBelowRow25ScrollsTheScreenUp) {
  Write("top");
  platform::ConsoleGotoXY(1, 24);
  Write("second last");
  platform::ConsoleTextBackground(2);
  platform::ConsoleGotoXY(1, 25);
  Write("last\r\n");
  EXPECT_EQ(RowText(1), "");  // "top" scrolled away
  EXPECT_EQ(RowText(23), "second last");
  EXPECT_EQ(RowText(24), "last");
  EXPECT_EQ(RowText(25), "");
  // The new row is blank in the current colours.
  EXPECT_EQ(pc::Text().cells[24][0], 0x2720);
  EXPECT_EQ(platform::ConsoleWhereY(), 25);

  // A glyph in the very last cell scrolls as well.
  platform::ConsoleGotoXY(80, 25);
  Write("z");
  EXPECT_EQ(RowText(24).back(), 'z');
  EXPECT_EQ(platform::ConsoleWhereX(), 1);
  EXPECT_EQ(platform::ConsoleWhereY(), 25);
}

TEST_F(TextScreen, ColoursGoIntoTheAttributeOfEachCell) {
  platform::ConsoleTextBackground(1);
  platform::ConsoleClear();
  EXPECT_EQ(pc::Text().cells[12][40], 0x1720);
  platform::ConsoleTextBackground(7);
  platform::ConsoleTextColor(1);
  platform::ConsoleGotoXY(38, 5);
  Write("W");
  platform::ConsoleTextBackground(1);
  platform::ConsoleTextColor(15);
  Write("x");
  EXPECT_EQ(pc::Text().cells[4][37], 0x7100 | 'W');
  EXPECT_EQ(pc::Text().cells[4][38], 0x1F00 | 'x');
  EXPECT_EQ(pc::Text().cursorColumn, 40);
  EXPECT_EQ(pc::Text().cursorRow, 5);
}

TEST_F(TextScreen, CursorPositionsOutsideTheScreenAreIgnored) {
  platform::ConsoleGotoXY(10, 3);
  for (auto [column, row] : {std::pair{0, 3}, {81, 3}, {10, 0}, {10, 26}}) {
    platform::ConsoleGotoXY(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
    EXPECT_EQ(platform::ConsoleWhereX(), 10);
    EXPECT_EQ(platform::ConsoleWhereY(), 3);
  }
  platform::ConsoleGotoXY(80, 25);
  EXPECT_EQ(platform::ConsoleWhereX(), 80);
  EXPECT_EQ(platform::ConsoleWhereY(), 25);
}

// ---- Echo to the terminal ------------------------------------------------------------

std::string echoed;
bool closeOnPoll = false;

const pc::Presenter recording{
    [](pc::PollKind, bool) { return closeOnPoll; },  nullptr, nullptr,
    [](const std::string& utf8) { echoed += utf8; }, nullptr,
};

class Echo : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::ResetMachine(pc::MachineConfig{});
    echoed.clear();
    closeOnPoll = false;
    pc::InstallPresenter(&recording);
  }
  void TearDown() override { pc::InstallPresenter(nullptr); }

  // A graphics mode was shown and the program is back in text mode.
  static void BackFromGraphics() {
    platform::VesaSetMode(0x101);
    platform::BiosSetVideoMode(0x03);
  }
};

TEST_F(Echo, TextBeforeAnyGraphicsIsEchoedAtOnceAsUtf8) {
  // CR LF ends a line; 0x82 and 0x93 are e acute and o double acute, and on
  // the text screen 0xFB is u double acute.
  Write("Az \x82n \x93r\r\n\xFB\x07");
  EXPECT_EQ(echoed, "Az \xC3\xA9n \xC5\x91r\n");
  // The unfinished line follows when the echo is flushed.
  pc::FlushPendingEcho();
  EXPECT_EQ(echoed, "Az \xC3\xA9n \xC5\x91r\n\xC5\xB1\n");
}

TEST_F(Echo, LinesAreEchoedAsTheyEndUpOnTheScreen) {
  // A bar drawn, the cursor put back and dots written over it, as the XMS
  // upload does; then a percentage written over itself.
  Write("Bar: [");
  uint8_t column = platform::ConsoleWhereX();
  Write("     ]");
  platform::ConsoleGotoXY(column, platform::ConsoleWhereY());
  Write("...\r\n");
  Write("Saving  7%");
  platform::ConsoleGotoXY(8, platform::ConsoleWhereY());
  Write("100%\r\n");
  EXPECT_EQ(echoed, "Bar: [...  ]\nSaving 100%\n");
}

TEST_F(Echo, RowsTheProgramNeverWroteStayOffTheTerminal) {
  platform::ConsoleGotoXY(38, 5);
  Write(" Windows \r\n\r\n");
  platform::ConsoleGotoXY(1, 20);
  Write("last");
  platform::ConsoleGotoXY(1, 22);
  EXPECT_EQ(echoed, std::string(38, ' ') + "Windows\n\nlast\n");
}

TEST_F(Echo, TextAfterGraphicsIsHeldUntilFlushed) {
  BackFromGraphics();
  Write("bye\r\n");
  EXPECT_EQ(echoed, "");
  pc::FlushPendingEcho();
  EXPECT_EQ(echoed, "bye\n");
  pc::FlushPendingEcho();
  EXPECT_EQ(echoed, "bye\n");
}

TEST_F(Echo, HeldTextIsDroppedOnceAWindowHasShownIt) {
  struct Case {
    const char* name;
    void (*shown)();
  };
  const Case cases[] = {
      {"keyboard poll in text mode", [] { platform::KeyWaiting(); }},
      {"graphics mode set", [] { platform::VesaSetMode(0x101); }},
      {"mode 13h set", [] { platform::BiosSetVideoMode(0x13); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::ResetMachine(pc::MachineConfig{});
    echoed.clear();
    BackFromGraphics();
    Write("crash screen");
    c.shown();
    pc::FlushPendingEcho();
    EXPECT_EQ(echoed, "");
  }
}

TEST_F(Echo, KeyboardPollInGraphicsModeKeepsHeldText) {
  BackFromGraphics();
  Write("held");
  platform::VesaSetMode(0x101);  // drops "held"
  Write("written in graphics");
  platform::KeyWaiting();
  pc::FlushPendingEcho();
  // The text screen's row still holds what was written before the mode set.
  EXPECT_EQ(echoed, "heldwritten in graphics\n");
}

TEST_F(Echo, AfterTheWindowClosedTextIsEchoedAtOnceInOrder) {
  BackFromGraphics();
  platform::VesaSetMode(0x101);
  Write("held ");
  closeOnPoll = true;
  EXPECT_THROW(platform::KeyWaiting(), platform::WindowClosed);
  EXPECT_EQ(echoed, "");
  platform::BiosSetVideoMode(0x03);
  Write("closing text\r\n");
  EXPECT_EQ(echoed, "held\nclosing text\n");
}

}  // namespace
