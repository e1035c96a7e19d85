// The keys that a PC keyboard puts into the BIOS buffer for function keys,
// Alt with a digit, the characters of the program's set and key names, shared
// by the script runner and the window and web presenters. The named keys are
// those of platform/platform.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace keys {

// F1..F12 (n = 1..12).
BiosKey FunctionKey(int n);
// Alt with a digit key, '1'..'9' or '0'.
BiosKey AltDigit(char digit);

// The pair for a character byte of the program's set, as typed on a
// Hungarian keyboard (ASCII on the US positions, the accented letters where
// that layout has them; other bytes come with scan code 0, as Alt and the
// numeric keypad give them). Control bytes come as Ctrl with the letter, or
// as Enter, Esc, Backspace and Tab.
BiosKey KeyForCharacter(uint8_t character);

// A key by name: Enter Esc Backspace Tab Space Up Down Left Right PgUp PgDn
// Home End F1..F12 Alt+1..Alt+0 Alt+Q (letters of names in any case).
std::optional<BiosKey> KeyForName(std::string_view name);

// The key presses that type UTF-8 text. False when the text is not valid
// UTF-8 or holds a character the program's set lacks; badOffset then gives
// the offset of the first such sequence.
bool KeysForText(std::string_view utf8, std::vector<BiosKey>& keys, size_t* badOffset = nullptr);

}  // namespace keys
