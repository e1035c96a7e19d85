// Small string operations shared by the whole program: upper-casing that
// knows the accented letters of the code page, the extension of a
// name, and decimal number text.
#pragma once

#include <cstdint>

#include "base/pstring.h"

// ASCII a..z to A..Z, then the nine accented lower-case letters to their
// capitals; every other byte unchanged.
uint8_t UpcaseChar(uint8_t c);

template <size_t N>
void UpcaseText(PString<N>& s) {
  for (size_t i = 0; i < s.length; ++i)
    s.chars[i] = static_cast<char>(UpcaseChar(static_cast<uint8_t>(s.chars[i])));
}

// The last three characters (fewer when the name is shorter).
String255 ExtOf(std::string_view name);
template <size_t N>
String255 ExtOf(const PString<N>& name) {
  return ExtOf(name.view());
}

// Decimal digits, a minus sign for negative numbers, no padding.
String255 IntToText(int32_t n);
// IntToText, padded with zeros in front to three digits for n below 100.
String255 IntToText3(int32_t n);
