/*
 * Turns keys, mouse actions and host requests into one kind of command, a character and a scan
 * code, which WaitReaderKey returns to its caller. PollCommand gathers them, and WaitReaderKey
 * handles link selection and brightness itself and keeps waiting. Hit tests use the drawn cursor's
 * position, so FollowPointer must bring the cursor up to date first. Moving the mouse lets the
 * pointer select links, and a key press takes that right away.
 */
#include "reader/reader_input.h"

#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "reader/brightness.h"
#include "reader/config.h"
#include "reader/page_render.h"
#include "reader/place.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/text_position.h"

namespace {

// A character of 0 means that scan names the key; otherwise the character decides.
struct KeyPair {
  uint8_t character;
  uint8_t scan;
};

struct ButtonKeys {
  KeyPair left;
  KeyPair right;
};

// Goes with the characters of buttons 3 and 6; nothing reads it.
constexpr uint8_t NoScan = 0xFF;

// Rows follow the button numbers from 1. The two mouse buttons differ only on the paging buttons,
// where a right click goes to the first or last page.
constexpr ButtonKeys ButtonCommands[ButtonCount] = {
    {{0, keys::PageUp.scan}, {0, keys::Home.scan}},
    {{0, keys::PageDown.scan}, {0, keys::End.scan}},
    {{keys::Backspace.character, NoScan}, {keys::Backspace.character, NoScan}},
    {{'F', 0}, {'F', 0}},
    {{0, keys::F2.scan}, {0, keys::F2.scan}},
    {{keys::Escape.character, NoScan}, {keys::Escape.character, NoScan}},
};

uint16_t PointerX() { return Cursor.CursorX; }
uint16_t PointerY() { return Cursor.CursorY; }

// Both edges included.
bool InZone(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) {
  return PointerX() >= x1 && PointerX() <= x2 && PointerY() >= y1 && PointerY() <= y2;
}

// The buttons' rows leave out their left and top edges.
bool InButton(const ButtonPlace& place) {
  return PointerX() > place.X && PointerX() <= place.X2 && PointerY() > place.Y && PointerY() <= place.Y2;
}

bool InZone(const ScreenZone& zone) { return InZone(zone.X1, zone.Y1, zone.X2, zone.Y2); }

bool InLeftMargin() { return InZone(LeftMarginZone); }
bool InRightMargin() { return InZone(RightMarginZone); }
bool InPageIndicator() { return InZone(PageIndicatorZone); }
bool InTitleBar() { return InZone(TitleBarZone); }
bool InLeftArrowZone() { return InZone(LeftArrowZone); }

// From the label's first cell to the bottom of the link end's line.
bool InLinkRectangle(const LinkEntry& link) {
  return InZone(ColumnX(link.Column), LineY(link.Line), ColumnX(link.EndColumn),
                static_cast<uint16_t>(LineY(link.EndLine) + CellHeight));
}

uint8_t PointerShape() {
  // HoverLink comes first because links win over controls, and it also moves the selection to the
  // link under the pointer.
  if (HoverLink()) return HandShape;
  uint8_t character = 0;
  uint8_t scan = 0;
  if (HitTestControls(character, scan, true)) return character == 'K' ? TextEntryShape : HandShape;
  // The arrowheads appear only where there is a page to turn to.
  if (InLeftArrowZone() && Reader.CurrentPage != 1) return LeftArrowheadShape;
  if (InRightMargin() && Reader.CurrentPage != TextPages()) return RightArrowheadShape;
  return ArrowShape;
}

bool MouseMoved() { return MouseX() != Cursor.CursorX || MouseY() != Cursor.CursorY; }

void FollowPointer() {
  // Must be set before PointerShape runs, since HoverLink finds nothing while it is clear.
  Reader.PointerActive = true;
  HideCursor();
  ShowCursor();
  SetCursorShape(PointerShape());
}

// A later finding overrides an earlier one: a link in column 0 lies in the
// left margin, and the link wins.
bool LeftClickCommand(KeyPair& command) {
  bool found = HitTestControls(command.character, command.scan, true);
  if (InLeftMargin()) {
    command = {0, keys::PageUp.scan};
    found = true;
  }
  if (InRightMargin()) {
    command = {0, keys::PageDown.scan};
    found = true;
  }
  if (HoverLink()) {
    // scan may still hold Page Up from the margin, so a command's character has to be tested
    // before its scan code.
    command.character = keys::Enter.character;
    found = true;
  }
  while (LeftButton()) UpdateCursor();
  return found;
}

bool RightClickCommand(KeyPair& command) {
  while (RightButton()) {
  }
  // A right click that hits no control means Backspace, so it always yields a command.
  if (!HitTestControls(command.character, command.scan, false)) command.character = keys::Backspace.character;
  return true;
}

// Polls the keyboard and the mouse until one of them gives a command.
KeyPair PollCommand() {
  KeyPair command{0, 0};
  bool arrived = false;
  while (!arrived) {
    if (platform::KeyWaiting()) {
      command.character = platform::ReadKeyByte();
      if (command.character == 0) command.scan = platform::ReadKeyByte();
      // A resting pointer must not take the selection back after the user has turned to the
      // keyboard.
      Reader.PointerActive = false;
      arrived = true;
    }
    if (Mouse.MousePresent && MouseMoved()) FollowPointer();
    if (Mouse.MousePresent && LeftButton() && LeftClickCommand(command)) arrived = true;
    if (Mouse.MousePresent && RightButton() && RightClickCommand(command)) arrived = true;
    // The host is asked only when neither keyboard nor mouse gave a command in this pass.
    if (!arrived && PlaceAsked()) {
      command = {AskedPlaceCommand.character, AskedPlaceCommand.scan};
      arrived = true;
    }
    if (!arrived) SaveSettingsWhenQuiet();
  }
  return command;
}

// The callers check the range; the old label is redrawn plain before the new one is marked.
void MoveSelection(int delta) {
  DrawLinkLabel(Reader.SelectedLink, false);
  Reader.SelectedLink = static_cast<uint8_t>(Reader.SelectedLink + delta);
  DrawLinkLabel(Reader.SelectedLink, true);
}

}  // namespace

uint8_t WaitReaderKey(uint8_t& character) {
  if (Reader.LinkCount > 0) DrawLinkLabel(Reader.SelectedLink, true);
  for (;;) {
    KeyPair command = PollCommand();
    if (command.character == 0 && command.scan == keys::Down.scan) {
      if (Reader.LinkCount > 0 && Reader.SelectedLink < Reader.LinkCount) {
        MoveSelection(+1);
        continue;
      }
      // Past the last link, or on a page without links, Down becomes Page Down: with link 5 of 5
      // selected it turns the page. Up on the first link likewise becomes Page Up.
      command.scan = keys::PageDown.scan;
    } else if (command.character == 0 && command.scan == keys::Up.scan) {
      if (Reader.LinkCount > 0 && Reader.SelectedLink > 1) {
        MoveSelection(-1);
        continue;
      }
      command.scan = keys::PageUp.scan;
    } else if (command.character == '[' || command.character == ']') {
      StepTextBrightness(command.character == ']');
      continue;
    }
    character = command.character;
    return command.scan;
  }
}

bool HoverLink() {
  if (!Reader.PointerActive || Reader.LinkCount == 0) return false;
  bool over = false;
  const uint8_t old = Reader.SelectedLink;
  // The loop stops once the selection changes. With link 2 selected and the pointer on link 4, it
  // ends at n = 4, and labels 2 and 4 are redrawn. Over the selected link itself nothing is
  // redrawn, but the result is still true.
  for (uint8_t n = 1; Reader.SelectedLink == old && n <= Reader.LinkCount; ++n) {
    if (InLinkRectangle(LinkRow(n))) {
      over = true;
      Reader.SelectedLink = n;
    }
  }
  if (Reader.SelectedLink != old) {
    DrawLinkLabel(old, false);
    DrawLinkLabel(Reader.SelectedLink, true);
  }
  return over;
}

// When nothing is hit, character and scan keep the caller's values.
bool HitTestControls(uint8_t& character, uint8_t& scan, bool left) {
  bool found = false;
  for (int n = 1; n <= 6 && !found; ++n) {
    // A button shown pressed is skipped, as the previous-page button is on page 1.
    if (Buttons.ButtonPressed[n - 1] || !InButton(ButtonTable[n - 1])) continue;
    const KeyPair& key = left ? ButtonCommands[n - 1].left : ButtonCommands[n - 1].right;
    character = key.character;
    scan = key.scan;
    found = true;
  }
  // The indicator answers only when there is another page to jump to. It and the title bar
  // override a button found above.
  if (InPageIndicator() && TextPages() > 1) {
    character = 'U';
    scan = 0;
    found = true;
  }
  if (InTitleBar()) {
    character = 'K';
    scan = 0;
    found = true;
  }
  return found;
}
