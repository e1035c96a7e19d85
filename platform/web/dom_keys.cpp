#include "platform/web/dom_keys.h"

#include "platform/pc/charset.h"

namespace dom_keys {
namespace {

struct NamedKey {
  std::string_view name;
  keys::BiosKey key;
};

// With Num Lock off the keypad's keys already come named as these.
constexpr NamedKey NamedKeys[] = {
    {"Enter", keys::Enter},       {"Escape", keys::Escape},    {"Backspace", keys::Backspace},
    {"Tab", keys::Tab},           {"ArrowUp", keys::Up},       {"ArrowDown", keys::Down},
    {"ArrowLeft", keys::Left},    {"ArrowRight", keys::Right}, {"PageUp", keys::PageUp},
    {"PageDown", keys::PageDown}, {"Home", keys::Home},        {"End", keys::End},
};

// The function keys the program may take; F11 and F12 are left to the browser
// (its fullscreen and its tools).
constexpr int LastFunctionKey = 10;

std::optional<int> FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 24 ? std::optional<int>(n) : std::nullopt;
}

// The single character a key event typed, or nothing for a named key.
std::optional<char32_t> TypedCharacter(std::string_view key) {
  char32_t c = 0;
  const size_t length = charset::DecodeUtf8(key, 0, c);
  if (length == 0 || length != key.size()) return std::nullopt;
  return c;
}

// The letter or digit of a physical key ("KeyQ" -> 'q', "Digit1" -> '1').
std::optional<char> PhysicalLetterOrDigit(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') return code[5];
  return std::nullopt;
}

std::optional<char> AsciiLetterOrDigit(std::optional<char32_t> c) {
  if (!c) return std::nullopt;
  if (*c >= 'A' && *c <= 'Z') return static_cast<char>(*c - 'A' + 'a');
  if ((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')) return static_cast<char>(*c);
  return std::nullopt;
}

}  // namespace

bool IsFullscreenToggle(const KeyEvent& event) { return event.alt && event.key == "Enter"; }

std::optional<keys::BiosKey> MapKeyDown(const KeyEvent& event) {
  if (IsFullscreenToggle(event)) return std::nullopt;
  const std::optional<char32_t> typed = TypedCharacter(event.key);
  if (event.leftAlt && !event.ctrl) {
    // The layout's letter or digit when it types one, else the key's place.
    std::optional<char> base = AsciiLetterOrDigit(typed);
    if (!base) base = PhysicalLetterOrDigit(event.code);
    if (base && *base >= '0' && *base <= '9') return keys::AltDigit(*base);
    if (base) return keys::BiosKey{0, keys::KeyForCharacter(static_cast<uint8_t>(*base)).scan};
    return std::nullopt;
  }
  if (event.ctrl && !event.alt) {
    std::optional<char> base = AsciiLetterOrDigit(typed);
    if (!base) base = PhysicalLetterOrDigit(event.code);
    if (base && *base >= 'a' && *base <= 'z') {
      return keys::BiosKey{static_cast<uint8_t>(*base - 'a' + 1),
                           keys::KeyForCharacter(static_cast<uint8_t>(*base)).scan};
    }
  }
  for (const NamedKey& named : NamedKeys) {
    if (event.key == named.name) return named.key;
  }
  if (const std::optional<int> n = FunctionKeyNumber(event.key)) {
    if (*n <= LastFunctionKey) return keys::FunctionKey(*n);
    return std::nullopt;
  }
  if (!typed || (event.ctrl && !event.alt)) return std::nullopt;
  const int byte = *typed < 0x20 || *typed == 0x7F ? -1 : charset::FromUnicode(*typed);
  if (byte <= 0) return std::nullopt;
  return keys::KeyForCharacter(static_cast<uint8_t>(byte));
}

}  // namespace dom_keys
