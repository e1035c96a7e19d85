// Browser keyboard events as BIOS key pairs. The page hands over the DOM's
// `key` (what the layout typed) and `code` (which physical key), and whether
// the left Alt key is held, which the DOM does not say by itself.
#pragma once

#include <optional>
#include <string_view>

#include "platform/pc/bios_keys.h"

namespace dom_keys {

struct KeyEvent {
  std::string_view key;   // KeyboardEvent.key: "a", "ő", "PageDown", "F1", ...
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Digit1", "Numpad8", ...
  bool leftAlt = false;   // the left Alt key is down (right Alt is AltGr and types)
  bool ctrl = false;
  bool alt = false;  // KeyboardEvent.altKey: either Alt
};

// The pair the key puts into the BIOS buffer, or nothing for a key the program
// never sees (a lone modifier, F11 and F12, which stay the browser's, a
// character outside the program's set). Left Alt with a letter or digit gives
// the BIOS Alt pair; Ctrl with a letter its control code; Ctrl with Alt is
// AltGr on some systems and types the key's character.
std::optional<keys::BiosKey> MapKeyDown(const KeyEvent& event);

// Alt+Enter switches fullscreen; the page keeps it from the program.
bool IsFullscreenToggle(const KeyEvent& event);

}  // namespace dom_keys
