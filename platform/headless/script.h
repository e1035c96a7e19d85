// Scripts for headless runs: one command a line, read whole before the
// program starts so that a mistake is reported before anything runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/bios_keys.h"

namespace script {

enum class Command { Key, Move, Press, Release, Click, Wait, Shot, Text, Caption, Page, Speak };
enum class Button { Left, Right };

// One action of the script. `type` becomes one Key step per character.
struct Step {
  Command command = Command::Key;
  int line = 0;
  keys::BiosKey key{0, 0};       // Key
  int x = 0, y = 0;              // Move; Click when hasPosition
  bool hasPosition = false;      // Click
  Button button = Button::Left;  // Press, Release, Click
  uint32_t milliseconds = 0;     // Wait
  std::string file;              // Shot, Text, Caption, Page, Speak
};

struct ParseResult {
  bool ok = false;
  std::vector<Step> steps;
  int errorLine = 0;  // 1-based line of the first error
  std::string error;
};

ParseResult Parse(std::string_view text);

// The longest wait a script may ask for, in milliseconds (one hour).
constexpr uint32_t LongestWait = 3600 * 1000;

}  // namespace script
