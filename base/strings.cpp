#include "base/strings.h"

namespace {

struct AccentPair {
  uint8_t lower;
  uint8_t upper;
};

// Lower-case accented letters of the program's code page and their capitals.
constexpr AccentPair AccentTable[] = {
    {0xA0, 0x8F},  // a acute
    {0x82, 0x90},  // e acute
    {0xA1, 0x8D},  // i acute
    {0xA2, 0x95},  // o acute
    {0x94, 0x99},  // o diaeresis
    {0x93, 0xA7},  // o double acute
    {0xA3, 0x97},  // u acute
    {0x81, 0x9A},  // u diaeresis
    {0x96, 0x98},  // u double acute
};

}  // namespace

uint8_t UpcaseChar(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  for (const AccentPair& pair : AccentTable) {
    if (pair.lower == c) return pair.upper;
  }
  return c;
}

String255 ExtOf(std::string_view name) {
  size_t start = name.size() >= 3 ? name.size() - 3 : 0;
  return MakePString<255>(name.substr(start));
}

String255 IntToText(int32_t n) {
  // Built from the unsigned magnitude so that the most negative value works.
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  String255 text;
  if (n < 0) Append(text, '-');
  while (count > 0) Append(text, digits[--count]);
  return text;
}

String255 IntToText3(int32_t n) {
  String255 digits = IntToText(n);
  String255 text;
  if (n < 10) {
    Append(text, "00");
  } else if (n < 100) {
    Append(text, '0');
  }
  Append(text, digits.view());
  return text;
}
