/*
 * Turns the text of a script into a flat list of steps, or into the first error and its line
 * number. Parse cuts the text into lines, skips blank and comment lines and hands the others to
 * ParseLine, which appends its steps to the shared vector. A non-empty string coming back from
 * ParseLine is an error message, an empty one means success. After an error the steps gathered so
 * far are thrown away, so a caller gets the whole script or none of it.
 */
#include "platform/headless/script.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "platform/pc/charset.h"

namespace script {
namespace {

// Both are exclusive limits, so 639 and 479 are the largest coordinates. The position message in
// ParseLine spells these numbers out and must change with them.
constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// A carriage return is not a blank here, so Parse has to take it off the end of a line itself.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Lower(std::string_view text) {
  std::string out(text);
  // The inner cast is needed because tolower is undefined for negative values other than EOF, and
  // a byte of a UTF-8 character may be negative as a plain char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Blank-separated words; a word that begins with '#' starts a comment,
// except where the first argument is a key (so that `key #` presses '#').
std::vector<std::string_view> Words(std::string_view text, bool firstArgumentIsKey) {
  // The words are views into the text, so they are valid only as long as the text is.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) break;
    // One word is stored exactly when the next one is the first argument: `key # # note` gives the
    // words `key` and `#`, and the second `#` starts the comment.
    const bool keyArgument = firstArgumentIsKey && words.size() == 1;
    // Tested only at the start of a word, so `shot a#1.png` keeps its file name whole.
    if (text[i] == '#' && !keyArgument) break;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The digit test refuses signs and prefixes, from_chars refuses what does not fit in 32 bits, and
// the limit is inclusive: with a largest of 639, "0639" gives 639 and "640" gives nothing.
std::optional<uint32_t> Number(std::string_view word, uint32_t largest) {
  uint32_t value = 0;
  if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (failure != std::errc() || end != word.data() + word.size() || value > largest) return std::nullopt;
  return value;
}

std::optional<keys::BiosKey> HexKey(std::string_view word) {
  // Exactly two digits must follow the prefix, which from_chars does not accept itself: 0x1B
  // passes, 0x5 does not.
  if (word.size() != 4 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X')) return std::nullopt;
  uint8_t value = 0;
  const auto [end, failure] = std::from_chars(word.data() + 2, word.data() + 4, value, 16);
  // A zero byte is the first half of an extended key: those go by name.
  if (failure != std::errc() || end != word.data() + 4 || value == 0) return std::nullopt;
  return keys::KeyForCharacter(value);
}

// A single character (in UTF-8), a key name, or a byte as 0xNN.
std::optional<keys::BiosKey> KeyArgument(std::string_view word) {
  char32_t c;
  // True when the whole word is one printable character. Such a word is settled here, and one
  // without a byte in the character set fails without being tried as a name.
  if (charset::DecodeUtf8(word, 0, c) == word.size() && c > 0x20 && c != 0x7F) {
    const int byte = charset::FromUnicode(c);
    if (byte < 0) return std::nullopt;
    return keys::KeyForCharacter(static_cast<uint8_t>(byte));
  }
  if (auto named = keys::KeyForName(word)) return named;
  return HexKey(word);
}

std::optional<Button> ButtonArgument(std::string_view word) {
  const std::string lower = Lower(word);
  if (lower == "left") return Button::Left;
  if (lower == "right") return Button::Right;
  return std::nullopt;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The text must be longer than the suffix, so a bare `.png` is refused. Only the text is
  // lowered; the suffix must be given in lower case.
  return text.size() > suffix.size() && Lower(text.substr(text.size() - suffix.size())) == suffix;
}

// Text of the script as an error message may show it: characters as they
// are, control characters and bytes that are not UTF-8 as \xHH.
std::string Shown(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const size_t length = charset::DecodeUtf8(text, i, c);
    // A length of 0 means that no character could be decoded; one byte is then shown and skipped,
    // so that the loop always advances. U+0085, two bytes long, comes out as \xC2\x85.
    if (length == 0 || c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      static const char Hex[] = "0123456789ABCDEF";
      for (size_t k = 0; k < (length == 0 ? 1 : length); ++k) {
        const auto b = static_cast<uint8_t>(text[i + k]);
        out += "\\x";
        out += Hex[b >> 4];
        out += Hex[b & 0x0F];
      }
      i += length == 0 ? 1 : length;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

// The position (from 1) of the first control character of a UTF-8 text, or 0.
size_t FirstControlCharacter(std::string_view text) {
  size_t position = 0;
  for (size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const size_t length = charset::DecodeUtf8(text, i, c);
    // Counts characters, not bytes: in "áb" followed by a tab, the tab is character 3.
    ++position;
    if (length == 0) return 0;  // the key lookup reports broken UTF-8 itself
    if (c < 0x20 || c == 0x7F) return position;
    i += length;
  }
  return 0;
}

// Reads one command line into steps; returns an error message or "".
std::string ParseLine(std::string_view line, int number, std::vector<Step>& steps) {
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string command = Lower(line.substr(start, end - start));
  Step step;
  step.line = number;

  // Handled before the line is split into words, because blanks and '#' belong to the text: `type
  // a #b` types five characters, the first of them a blank.
  if (command == "type") {
    // The text is everything after the one blank that follows the word.
    const std::string_view text = end < line.size() ? line.substr(end + 1) : std::string_view();
    if (text.empty()) return "type needs the text to type";
    if (const size_t control = FirstControlCharacter(text)) {
      return "type: character " + std::to_string(control) + " of the text is a control character";
    }
    std::vector<keys::BiosKey> typed;
    size_t bad = 0;
    if (!keys::KeysForText(text, typed, &bad)) {
      return "type: character " + std::to_string(bad + 1) + " of the text cannot be typed";
    }
    for (const keys::BiosKey& key : typed) {
      step.command = Command::Key;
      step.key = key;
      steps.push_back(step);
    }
    // The steps are stored already; going on to the push at the end would add another.
    return "";
  }

  const std::vector<std::string_view> words = Words(line.substr(start), command == "key");
  // There is at least one word, since Parse passes on no line that is blank or begins with '#'.
  // Without that the subtraction would wrap around.
  const size_t arguments = words.size() - 1;
  const auto wrongCount = [&](const char* usage) { return "usage: " + std::string(usage); };

  if (command == "key") {
    if (arguments != 1) return wrongCount("key K");
    const auto key = KeyArgument(words[1]);
    if (!key) return "unknown key '" + Shown(words[1]) + "'";
    step.command = Command::Key;
    step.key = *key;
  } else if (command == "move" || (command == "click" && arguments == 3)) {
    // The position starts at word 1 in `move X Y` and at word 2 in `click left X Y`.
    const size_t first = command == "move" ? 1 : 2;
    if (command == "move" && arguments != 2) return wrongCount("move X Y");
    const auto x = Number(words[first], ScreenWidth - 1);
    const auto y = Number(words[first + 1], ScreenHeight - 1);
    if (!x || !y) return "the position must be X 0..639 and Y 0..479";
    step.command = command == "move" ? Command::Move : Command::Click;
    step.x = static_cast<int>(*x);
    step.y = static_cast<int>(*y);
    step.hasPosition = true;
    if (command == "click") {
      const auto button = ButtonArgument(words[1]);
      if (!button) return "the button must be left or right";
      step.button = *button;
    }
  } else if (command == "press" || command == "release" || command == "click") {
    // A click with any number of arguments other than one or three is refused here.
    if (arguments != 1) {
      // The temporary string behind c_str lives until the end of the full expression, and
      // wrongCount has copied it by then.
      return wrongCount(command == "click" ? "click left|right [X Y]" : (command + " left|right").c_str());
    }
    const auto button = ButtonArgument(words[1]);
    if (!button) return "the button must be left or right";
    step.command = command == "press"     ? Command::Press
                   : command == "release" ? Command::Release
                                          : Command::Click;
    step.button = *button;
  } else if (command == "wait") {
    if (arguments != 1) return wrongCount("wait MS");
    const auto ms = Number(words[1], LongestWait);
    if (!ms) return "the wait must be 0.." + std::to_string(LongestWait) + " milliseconds";
    step.command = Command::Wait;
    step.milliseconds = *ms;
  } else if (command == "shot" || command == "text" || command == "caption" || command == "page" ||
             command == "speak") {
    // A file name is a single word and so cannot contain a blank.
    if (arguments != 1) return wrongCount((command + " FILE").c_str());
    if (command == "shot" && !EndsWith(words[1], ".png")) return "a shot is a .png file";
    if (command == "speak" && !EndsWith(words[1], ".wav")) return "speak writes a .wav file";
    step.command = command == "shot"    ? Command::Shot
                   : command == "text"  ? Command::Text
                   : command == "page"  ? Command::Page
                   : command == "speak" ? Command::Speak
                                        : Command::Caption;
    step.file = std::string(words[1]);
  } else {
    return "unknown command '" + Shown(line.substr(start, end - start)) + "'";
  }
  steps.push_back(step);
  return "";
}

}  // namespace

ParseResult Parse(std::string_view text) {
  ParseResult result;
  int number = 0;
  size_t position = 0;
  while (position < text.size()) {
    size_t end = text.find('\n', position);
    // A last line without a line feed ends with the text; position then lands one past the size,
    // which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(position, end - position);
    position = end + 1;
    // Counted before blank and comment lines are skipped, so that the numbers match those of an
    // editor.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    const std::string error = ParseLine(line, number, result.steps);
    if (!error.empty()) {
      result.steps.clear();
      result.errorLine = number;
      result.error = error;
      return result;
    }
  }
  result.ok = true;
  return result;
}

}  // namespace script
