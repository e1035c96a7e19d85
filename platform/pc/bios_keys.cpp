#include "platform/pc/bios_keys.h"

#include <cctype>
#include <string>

#include "platform/pc/charset.h"

namespace keys {
namespace {

// Scan codes of the printable ASCII characters 0x20..0x7E on a US keyboard;
// a shifted character has the scan code of its key.
constexpr uint8_t PrintableScans[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

// The Hungarian letters on the keys where the Hungarian layout puts them.
struct AccentedKey {
  char32_t lower, upper;
  uint8_t scan;
};
constexpr AccentedKey AccentedKeys[] = {
    {0x00F6, 0x00D6, 0x0B},  // o with diaeresis, on 0
    {0x00FC, 0x00DC, 0x0C},  // u with diaeresis, on -
    {0x00F3, 0x00D3, 0x0D},  // o acute, on =
    {0x0151, 0x0150, 0x1A},  // o double acute, on [
    {0x00FA, 0x00DA, 0x1B},  // u acute, on ]
    {0x00E9, 0x00C9, 0x27},  // e acute, on ;
    {0x00E1, 0x00C1, 0x28},  // a acute, on '
    {0x0171, 0x0170, 0x2B},  // u double acute, on backslash
    {0x00ED, 0x00CD, 0x56},  // i acute, on the key left of Z
};

struct NamedKey {
  const char* name;
  BiosKey key;
};
constexpr NamedKey NamedKeys[] = {
    {"enter", Enter},       {"esc", Escape},  {"backspace", Backspace}, {"tab", Tab},
    {"space", {' ', 0x39}}, {"up", Up},       {"down", Down},           {"left", Left},
    {"right", Right},       {"pgup", PageUp}, {"pgdn", PageDown},       {"home", Home},
    {"end", End},           {"alt+q", AltQ},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

BiosKey FunctionKey(int n) {
  if (n <= 10) return {0, static_cast<uint8_t>(F1.scan + (n - 1))};
  return {0, static_cast<uint8_t>(F11.scan + (n - 11))};
}

BiosKey AltDigit(char digit) {
  if (digit == '0') return Alt0;
  return {0, static_cast<uint8_t>(Alt1.scan + (digit - '1'))};
}

BiosKey KeyForCharacter(uint8_t character) {
  switch (character) {
    case Enter.character:
      return Enter;
    case Escape.character:
      return Escape;
    case Backspace.character:
      return Backspace;
    case Tab.character:
      return Tab;
    case 0x7F:
      return {0x7F, 0x0E};  // Ctrl+Backspace
    default:
      break;
  }
  if (character >= 0x20 && character < 0x7F) return {character, PrintableScans[character - 0x20]};
  if (character >= 0x01 && character <= 0x1A) {
    // Ctrl with a letter gives the letter's position in the alphabet.
    return {character, PrintableScans['a' + character - 1 - 0x20]};
  }
  const char32_t unicode = charset::ToUnicode(character);
  for (const AccentedKey& k : AccentedKeys) {
    if (unicode == k.lower || unicode == k.upper) return {character, k.scan};
  }
  return {character, 0};
}

std::optional<BiosKey> KeyForName(std::string_view name) {
  const std::string lower = Lower(name);
  for (const NamedKey& k : NamedKeys) {
    if (lower == k.name) return k.key;
  }
  if (lower.size() == 5 && lower.starts_with("alt+") && std::isdigit(static_cast<unsigned char>(lower[4]))) {
    return AltDigit(lower[4]);
  }
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
    const std::string digits = lower.substr(1);
    if (digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int n = std::stoi(digits);
    if (n >= 1 && n <= 12) return FunctionKey(n);
  }
  return std::nullopt;
}

bool KeysForText(std::string_view utf8, std::vector<BiosKey>& keys, size_t* badOffset) {
  std::string bytes;
  if (!charset::Utf8ToBytes(utf8, bytes, badOffset)) return false;
  for (const char c : bytes) keys.push_back(KeyForCharacter(static_cast<uint8_t>(c)));
  return true;
}

}  // namespace keys
