/*
 * Checks the parser that turns the text of a script into a list of steps, without running any of
 * them. A good script gives steps that carry their command, its operands and the line they came
 * from. A bad one gives no steps at all, only a message and the number of the offending line. Most
 * checks are tables of one-line scripts; single steps go through a helper that also insists on
 * there being exactly one. Text is given in UTF-8, and the keys come out in the program's own
 * character set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace {

using script::Button;
using script::Command;

// Parses a script that should give exactly one step and returns it. The checks are EXPECT ones
// because gtest's ASSERT macros need a void function; with no step to return, a default one keeps
// the caller from indexing an empty list.
script::Step Only(const std::string& line) {
  const script::ParseResult parsed = script::Parse(line);
  EXPECT_TRUE(parsed.ok) << line << ": " << parsed.error;
  EXPECT_EQ(parsed.steps.size(), 1u) << line;
  return parsed.steps.empty() ? script::Step{} : parsed.steps[0];
}

// A key is a pair: the character code and the scan code of the physical key. Shift changes the
// first and not the second, so 'a' and 'A' share 1Eh. Keys that have no character give 0, and the
// scan code alone tells them apart.
TEST(ScriptKeys, EveryFormGivesItsBiosPair) {
  struct Case {
    const char* line;
    uint8_t character, scan;
  };
  // Key names and the Alt prefix are taken in either case, but a single letter keeps its own. The
  // 0x form names a character code, not a scan code: 0x41 gives the same pair as "key A". F11 and
  // F12 do not continue the run from 3Bh to 44h of F1 to F10.
  const Case cases[] = {
      {"key a", 'a', 0x1E},         {"key A", 'A', 0x1E},          {"key 1", '1', 0x02},
      {"key [", '[', 0x1A},         {"key `", '`', 0x29},          {"key ?", '?', 0x35},
      {"key #", '#', 0x04},         {"key Enter", 0x0D, 0x1C},     {"key enter", 0x0D, 0x1C},
      {"key Esc", 0x1B, 0x01},      {"key Backspace", 0x08, 0x0E}, {"key Tab", 0x09, 0x0F},
      {"key Space", ' ', 0x39},     {"key Up", 0, 0x48},           {"key Down", 0, 0x50},
      {"key Left", 0, 0x4B},        {"key Right", 0, 0x4D},        {"key PgUp", 0, 0x49},
      {"key PgDn", 0, 0x51},        {"key Home", 0, 0x47},         {"key End", 0, 0x4F},
      {"key F1", 0, 0x3B},          {"key F2", 0, 0x3C},           {"key F10", 0, 0x44},
      {"key F11", 0, 0x85},         {"key F12", 0, 0x86},          {"key Alt+1", 0, 0x78},
      {"key Alt+9", 0, 0x80},       {"key Alt+0", 0, 0x81},        {"key Alt+Q", 0, 0x10},
      {"key alt+q", 0, 0x10},       {"key 0x41", 'A', 0x1E},       {"key 0x0d", 0x0D, 0x1C},
      {"key 0x93", 0x93, 0x1A},      // o double acute, where a Hungarian keyboard has it
      {"key \xC3\xA9", 0x82, 0x27},  // e acute, written in UTF-8
      {"  key   b   ", 'b', 0x30},
  };
  for (const Case& c : cases) {
    const script::Step step = Only(c.line);
    EXPECT_EQ(step.command, Command::Key) << c.line;
    EXPECT_EQ(step.key.character, c.character) << c.line;
    EXPECT_EQ(step.key.scan, c.scan) << c.line;
  }
}

// One line of the script becomes several steps, each with that line's number. Two UTF-8 bytes can
// make one key: C5h 90h becomes the single code A7h.
TEST(ScriptKeys, TypeGivesOneKeyPerCharacterInTheProgramsSet) {
  // "Őr ű!" in UTF-8.
  const script::ParseResult parsed = script::Parse("type \xC5\x90r \xC5\xB1!\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const std::vector<uint8_t> expected = {0xA7, 'r', ' ', 0x96, '!'};
  ASSERT_EQ(parsed.steps.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(parsed.steps[i].command, Command::Key);
    EXPECT_EQ(parsed.steps[i].key.character, expected[i]) << i;
    EXPECT_EQ(parsed.steps[i].line, 1);
  }
  // The text is taken as it stands: '#' and inner blanks included.
  const script::ParseResult verbatim = script::Parse("type a #b");
  ASSERT_TRUE(verbatim.ok);
  // The four keys are 'a', a blank, '#' and 'b'. For other commands a '#' after a blank would
  // begin a comment, so "type" has to be handled before comments are cut off.
  ASSERT_EQ(verbatim.steps.size(), 4u);
  EXPECT_EQ(verbatim.steps[2].key.character, '#');
}

// Covers the operands of the remaining commands. Command and button names are accepted in any
// case, as "Page" and "release LEFT" show.
TEST(ScriptCommands, PointerTimeAndOutputCommands) {
  const script::Step move = Only("move 639 479");
  // The largest position allowed, the last pixel of a 640 by 480 screen.
  EXPECT_EQ(move.command, Command::Move);
  EXPECT_EQ(move.x, 639);
  EXPECT_EQ(move.y, 479);

  const script::Step press = Only("press right");
  EXPECT_EQ(press.command, Command::Press);
  EXPECT_EQ(press.button, Button::Right);
  const script::Step release = Only("release LEFT");
  EXPECT_EQ(release.command, Command::Release);
  EXPECT_EQ(release.button, Button::Left);

  const script::Step click = Only("click left");
  EXPECT_EQ(click.command, Command::Click);
  // Without a position the step says so through hasPosition, so that x and y are not mistaken for
  // a click at (0, 0).
  EXPECT_FALSE(click.hasPosition);
  const script::Step clickAt = Only("click right 12 34");
  EXPECT_EQ(clickAt.button, Button::Right);
  EXPECT_TRUE(clickAt.hasPosition);
  EXPECT_EQ(clickAt.x, 12);
  EXPECT_EQ(clickAt.y, 34);

  // Both ends of the range are allowed: no wait at all, and one hour.
  EXPECT_EQ(Only("wait 0").milliseconds, 0u);
  EXPECT_EQ(Only("wait 3600000").milliseconds, 3600000u);

  const script::Step shot = Only("shot menu/first.PNG");
  EXPECT_EQ(shot.command, Command::Shot);
  // The ending is recognised in capitals too, while the name is kept as it was written.
  EXPECT_EQ(shot.file, "menu/first.PNG");
  EXPECT_EQ(Only("text screen.txt").command, Command::Text);
  const script::Step caption = Only("caption title.txt # trailing comment");
  EXPECT_EQ(caption.command, Command::Caption);
  EXPECT_EQ(caption.file, "title.txt");
  const script::Step page = Only("Page words/p1.txt");
  EXPECT_EQ(page.command, Command::Page);
  EXPECT_EQ(page.file, "words/p1.txt");
  const script::Step speak = Only("speak pages/first.wav");
  EXPECT_EQ(speak.command, Command::Speak);
  EXPECT_EQ(speak.file, "pages/first.wav");
}

// A '#' begins a comment at the start of a line or after a blank; inside a word it belongs to the
// word.
TEST(ScriptLines, CommentsBlankLinesAndLineEndings) {
  const script::ParseResult parsed = script::Parse(
      "# a script\r\n"
      "\r\n"
      "   # indented comment\n"
      "key a # the first key\r\n"
      "\t\n"
      "wait 10#not a comment without a blank\n"
      "key b");
  // "10#not" is not a number.
  EXPECT_FALSE(parsed.ok);
  // Comments and blank lines count as lines, so the number matches what an editor shows.
  EXPECT_EQ(parsed.errorLine, 6);

  const script::ParseResult fine = script::Parse("# c\r\n\r\nkey a # k\r\n\t\nkey b");
  ASSERT_TRUE(fine.ok) << fine.error;
  ASSERT_EQ(fine.steps.size(), 2u);
  EXPECT_EQ(fine.steps[0].line, 3);
  EXPECT_EQ(fine.steps[1].line, 5);
  EXPECT_EQ(fine.steps[1].key.character, 'b');
}

// Each text has one mistake. Limits are tried one step outside, such as 640, 480 and 3600001, and
// numbers too long for an integer are refused like any other bad value.
TEST(ScriptErrors, NameTheLineAndTheMistake) {
  struct Case {
    // A std::string rather than a pointer, because one case holds a zero byte. Its length of 8 is
    // given outright: "type ", 'a', the zero and 'b'.
    std::string text;
    int line;
    const char* message;  // a part of the message
  };
  const Case cases[] = {
      {"jump 1", 1, "unknown command 'jump'"},
      {"key a\n\n# c\nkey Foo", 4, "unknown key 'Foo'"},
      {"key", 1, "usage: key K"},
      {"key a b", 1, "usage: key K"},
      {"key 0x00", 1, "unknown key"},
      {"key 0xG1", 1, "unknown key"},
      {"key 0x123", 1, "unknown key"},
      {"key F13", 1, "unknown key"},
      {"key F0", 1, "unknown key"},
      {"key \xE2\x82\xAC", 1, "unknown key"},  // the euro sign is not in the set
      {"key \xC3", 1, "unknown key"},          // broken UTF-8
      {"move 640 0", 1, "X 0..639 and Y 0..479"},
      {"move 0 480", 1, "X 0..639 and Y 0..479"},
      {"move -1 5", 1, "X 0..639"},
      {"move 1", 1, "usage: move X Y"},
      {"move 1 2 3", 1, "usage: move X Y"},
      {"press middle", 1, "left or right"},
      {"release", 1, "usage: release left|right"},
      {"click left 5", 1, "usage: click left|right [X Y]"},
      {"click up 5 5", 1, "left or right"},
      {"wait", 1, "usage: wait MS"},
      {"wait -1", 1, "milliseconds"},
      {"wait 3600001", 1, "milliseconds"},
      {"wait 99999999999999999999", 1, "milliseconds"},
      {"shot picture.txt", 1, ".png"},
      {"shot", 1, "usage: shot FILE"},
      {"text a.txt b.txt", 1, "usage: text FILE"},
      {"caption", 1, "usage: caption FILE"},
      {"speak page.txt", 1, ".wav"},
      {"speak", 1, "usage: speak FILE"},
      {"type", 1, "type needs the text"},
      {"type ab\xE2\x82\xAC", 1, "character 3"},
      {"key a\nkey b\nwait x", 3, "milliseconds"},
      {"type a\tb", 1, "character 2 of the text is a control character"},
      {std::string("type a\0b", 8), 1, "character 2 of the text is a control character"},
      {"type \x1B[2J", 1, "character 1 of the text is a control character"},
      {"type ab\x7F", 1, "character 3 of the text is a control character"},
      // What the script holds is shown escaped, never as raw bytes.
      {"\x1B[2Jboom", 1, "unknown command '\\x1B[2Jboom'"},
      {"key \x07\xFF", 1, "unknown key '\\x07\\xFF'"},
      {"key \xC2\x9B", 1, "unknown key '\\xC2\\x9B'"},
  };
  for (const Case& c : cases) {
    const script::ParseResult parsed = script::Parse(c.text);
    EXPECT_FALSE(parsed.ok) << c.text;
    EXPECT_TRUE(parsed.steps.empty()) << c.text;
    EXPECT_EQ(parsed.errorLine, c.line) << c.text;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.text << " gave: " << parsed.error;
  }
}

// Nothing to do is not a mistake: such a script parses and simply has no steps.
TEST(ScriptLines, AnEmptyScriptHasNoSteps) {
  const script::ParseResult parsed = script::Parse("\n# nothing\n");
  EXPECT_TRUE(parsed.ok);
  EXPECT_TRUE(parsed.steps.empty());
}

}  // namespace
