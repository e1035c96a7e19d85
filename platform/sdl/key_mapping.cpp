/*
 * Turns SDL input into BIOS keys or host actions, keeping no state between calls. MapKeyDown tests
 * a press in a fixed order, host shortcuts mostly ahead of program keys, and the first match wins.
 * Plain letters and digits match nothing there; their characters come through MapTextInput, so one
 * press is not delivered twice.
 */
#include "platform/sdl/key_mapping.h"

#include <string_view>

#include "platform/pc/charset.h"

namespace sdl_keys {
namespace {

std::optional<keys::BiosKey> PlainKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::Enter;
    case SDLK_ESCAPE:
      return keys::Escape;
    case SDLK_BACKSPACE:
      return keys::Backspace;
    case SDLK_TAB:
      return keys::Tab;
    case SDLK_UP:
      return keys::Up;
    case SDLK_DOWN:
      return keys::Down;
    case SDLK_LEFT:
      return keys::Left;
    case SDLK_RIGHT:
      return keys::Right;
    case SDLK_PAGEUP:
      return keys::PageUp;
    case SDLK_PAGEDOWN:
      return keys::PageDown;
    case SDLK_HOME:
      return keys::Home;
    case SDLK_END:
      return keys::End;
    default:
      break;
  }
  // F12 stays out of the range because MapKeyDown has already taken it for the screenshot.
  if (key >= SDLK_F1 && key <= SDLK_F11) return keys::FunctionKey(static_cast<int>(key - SDLK_F1) + 1);
  return std::nullopt;
}

// The navigation keys of the numeric keypad while Num Lock is off.
std::optional<keys::BiosKey> KeypadKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8:
      return keys::Up;
    case SDLK_KP_2:
      return keys::Down;
    case SDLK_KP_4:
      return keys::Left;
    case SDLK_KP_6:
      return keys::Right;
    case SDLK_KP_9:
      return keys::PageUp;
    case SDLK_KP_3:
      return keys::PageDown;
    case SDLK_KP_7:
      return keys::Home;
    case SDLK_KP_1:
      return keys::End;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyDown MapKeyDown(SDL_Keycode key, uint16_t modifiers) {
  const bool anyAlt = (modifiers & KMOD_ALT) != 0;
  const bool leftAlt = (modifiers & KMOD_LALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  if (key == SDLK_F12) return {Action::Screenshot, {}};
  // Must come before PlainKey, which ignores modifiers and would return a plain Enter.
  if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && anyAlt) return {Action::ToggleFullscreen, {}};
  // Left Alt alone counts: right Alt is AltGr on many layouts and types characters, and Ctrl with
  // Alt can stand for it too.
  if (leftAlt && !ctrl) {
    if (key >= SDLK_0 && key <= SDLK_9) return {Action::Key, keys::AltDigit(static_cast<char>(key))};
    // Alt with a letter: character 0 and the letter key's scan code.
    if (key >= SDLK_a && key <= SDLK_z) {
      return {Action::Key, {0, keys::KeyForCharacter(static_cast<uint8_t>(key)).scan}};
    }
  }
  if (ctrl && !anyAlt && key == SDLK_c) return {Action::CopyText, {}};
  if (ctrl && !anyAlt && key == SDLK_r) return {Action::ReadAloud, {}};
  if (ctrl && !anyAlt && key >= SDLK_a && key <= SDLK_z) {
    // Ctrl with a letter gives its control code, 1 to 26: for SDLK_d, 100 - 97 + 1 = 4. C and R
    // never get here.
    const uint8_t code = static_cast<uint8_t>(key - SDLK_a + 1);
    return {Action::Key, {code, keys::KeyForCharacter(static_cast<uint8_t>(key)).scan}};
  }
  if (auto plain = PlainKey(key)) return {Action::Key, *plain};
  // With Num Lock on, the keypad digits are left to arrive as text.
  if ((modifiers & KMOD_NUM) == 0) {
    if (auto keypad = KeypadKey(key)) return {Action::Key, *keypad};
  }
  return {};
}

std::vector<keys::BiosKey> MapTextInput(const char* utf8) {
  std::vector<keys::BiosKey> out;
  const std::string_view text(utf8 == nullptr ? "" : utf8);
  size_t offset = 0;
  while (offset < text.size()) {
    char32_t c;
    const size_t length = charset::DecodeUtf8(text, offset, c);
    // Without a decoded length the offset would stand still and the loop never end; keys gathered
    // so far are still returned.
    if (length == 0) break;
    offset += length;
    // Control characters never come as text; anything else the set lacks is dropped.
    const int byte = c < 0x20 || c == 0x7F ? -1 : charset::FromUnicode(c);
    // Zero is dropped along with -1.
    if (byte > 0) out.push_back(keys::KeyForCharacter(static_cast<uint8_t>(byte)));
  }
  return out;
}

// Only the sign counts: 3 notches give one PageUp, and 0 gives PageDown.
keys::BiosKey MapWheel(int notches) { return notches > 0 ? keys::PageUp : keys::PageDown; }

}  // namespace sdl_keys
