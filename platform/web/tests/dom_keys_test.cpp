/*
 * Checks which BIOS key pair a browser key event gives, and which events switch fullscreen. The
 * first test runs a table of events through MapKeyDown, where an empty result means that the
 * program gets no key. The second asks IsFullscreenToggle about Enter with and without Alt.
 */
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/pc/charset.h"

namespace {

// Goes from Unicode through the program's own character set, so the table can name accented
// letters without spelling out their byte codes.
keys::BiosKey Typed(char32_t c) {
  return keys::KeyForCharacter(static_cast<uint8_t>(charset::FromUnicode(c)));
}

// The flags of an event stand in the order left Alt, Ctrl, any Alt; those left out are false. So
// true, false, true is the left Alt alone, and false, true, true is Ctrl with an Alt that is not
// the left one.
struct Case {
  const char* what;
  dom_keys::KeyEvent event;
  std::optional<keys::BiosKey> want;
};

TEST(DomKeys, KeyEventsGiveTheBiosPairs) {
  // Two rules meet in this table. With the left Alt the position of the key decides, so ö typed on
  // Digit0 still has to give Alt+0; with Ctrl+Alt the character decides, so @ on KeyV has to come
  // out as a plain @.
  const Case cases[] = {
      {"a letter", {"a", "KeyA"}, Typed('a')},
      {"a capital", {"Q", "KeyQ"}, Typed('Q')},
      {"space", {" ", "Space"}, Typed(' ')},
      {"o with double acute", {"ő", "BracketLeft"}, Typed(U'ő')},
      {"capital U with double acute", {"Ű", "Backslash"}, Typed(U'Ű')},
      {"AltGr on Linux comes as its character", {"@", "KeyV"}, Typed('@')},
      {"AltGr as Ctrl+Alt types its character", {"@", "KeyV", false, true, true}, Typed('@')},
      {"left Alt with a digit", {"1", "Digit1", true, false, true}, keys::AltDigit('1')},
      {"left Alt on the Hungarian 0 key, which types o umlaut",
       {"ö", "Digit0", true, false, true},
       keys::AltDigit('0')},
      {"left Alt with Q", {"q", "KeyQ", true, false, true}, keys::AltQ},
      {"Ctrl with a letter", {"c", "KeyC", false, true, false}, keys::BiosKey{3, 0x2E}},
      {"Page Down", {"PageDown", "PageDown"}, keys::PageDown},
      {"the keypad's 8 without Num Lock", {"ArrowUp", "Numpad8"}, keys::Up},
      {"Backspace", {"Backspace", "Backspace"}, keys::Backspace},
      {"Escape", {"Escape", "Escape"}, keys::Escape},
      {"F1", {"F1", "F1"}, keys::FunctionKey(1)},
      {"F10", {"F10", "F10"}, keys::FunctionKey(10)},
      {"F11 stays the browser's", {"F11", "F11"}, std::nullopt},
      {"a lone modifier", {"Shift", "ShiftLeft"}, std::nullopt},
      {"a dead key", {"Dead", "Equal"}, std::nullopt},
      {"a character outside the set", {"€", "KeyE"}, std::nullopt},
      {"Alt+Enter is the page's", {"Enter", "Enter", true, false, true}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dom_keys::MapKeyDown(c.event), c.want) << c.what;
}

// The second event has Alt set but not left Alt, and comes from the keypad: either Alt and either
// Enter must do. Enter alone must not.
TEST(DomKeys, AltEnterTogglesFullscreenWithEitherAlt) {
  EXPECT_TRUE(dom_keys::IsFullscreenToggle({"Enter", "Enter", true, false, true}));
  EXPECT_TRUE(dom_keys::IsFullscreenToggle({"Enter", "NumpadEnter", false, false, true}));
  EXPECT_FALSE(dom_keys::IsFullscreenToggle({"Enter", "Enter"}));
}

}  // namespace
