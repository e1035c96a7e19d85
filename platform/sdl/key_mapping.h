// SDL keyboard and wheel events as BIOS key pairs. Characters come from text
// input events (so that the desktop's layout decides them); the keys that
// type nothing come from key events.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/pc/bios_keys.h"

namespace sdl_keys {

enum class Action {
  None,              // not a key of the program; a character comes as text input
  Key,               // the BIOS pair in `key`
  ToggleFullscreen,  // Alt+Enter, kept from the program
  Screenshot,        // F12, kept from the program
  CopyText,          // Ctrl+C: the page's text to the clipboard, kept from the program
  ReadAloud          // Ctrl+R: the page read aloud, kept from the program
};

struct KeyDown {
  Action action = Action::None;
  keys::BiosKey key{0, 0};
};

// A key press with the modifier state of the event. Left Alt with a letter or
// digit gives the BIOS Alt pair (right Alt is AltGr on Hungarian keyboards and
// types characters); Ctrl with a letter gives its control code, except Ctrl+C,
// which copies, and Ctrl+R, which reads aloud.
KeyDown MapKeyDown(SDL_Keycode key, uint16_t modifiers);

// The characters of a text input event in the program's set; characters the
// set lacks are left out.
std::vector<keys::BiosKey> MapTextInput(const char* utf8);

// One notch of the wheel: away from the user pages up.
keys::BiosKey MapWheel(int notches);

}  // namespace sdl_keys
