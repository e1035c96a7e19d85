// The reader's commands from the keyboard and the mouse: clicks on the
// buttons, the title bar, the page indicator, the margins and the links
// become the keys that do the same.
#pragma once

#include <cstdint>

#include "graphics/cursor.h"
#include "platform/platform.h"

// Waits for the next command and returns its scan code, with its character
// in character (0 for an extended key). Meanwhile the pointer follows the
// mouse and shows what a click would do, Up and Down move the link
// selection (PgUp and PgDn at its ends), and "[" and "]" change the text
// brightness.
uint8_t WaitReaderKey(uint8_t& character);
// Selects the link under the pointer; whether the pointer is over a link.
// Always false until the mouse has moved since the last key.
bool HoverLink();
// The key of the control under the pointer, for the left or the right
// button; false (and character and scan left alone) when there is none.
bool HitTestControls(uint8_t& character, uint8_t& scan, bool left);
