/*
 * Asks a yes or no question over the page and polls until a key or click settles it. Each pass
 * moves the pointer, then reads a key, then tests the buttons; an answer of 0 keeps the loop
 * going.
 */
#include "graphics/exit_dialog.h"

#include "graphics/cursor.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t DialogX = 169;
constexpr uint16_t DialogY = 202;
constexpr uint8_t YesKey = 'I';
constexpr uint8_t NoAnswer = 'N';

struct Area {
  uint16_t x1, y1, x2, y2;
};
constexpr Area YesArea = {365, 220, 380, 256};
constexpr Area NoArea = {390, 220, 420, 256};

bool Inside(const Area& area, uint16_t x, uint16_t y) {
  return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
}

uint8_t UpcaseAscii(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

void FollowMouse() {
  if (!Mouse.MousePresent) return;
  if (MouseX() == Cursor.CursorX && MouseY() == Cursor.CursorY) return;
  // ShowCursor does nothing while the pointer is visible, so it must be hidden before it can move.
  HideCursor();
  ShowCursor();
  bool overAnswer =
      Inside(YesArea, Cursor.CursorX, Cursor.CursorY) || Inside(NoArea, Cursor.CursorX, Cursor.CursorY);
  SetCursorShape(overAnswer ? HandShape : ArrowShape);
}

// 0 when no key is waiting or the key is an extended one (its scan code is
// dropped).
uint8_t KeyAnswer() {
  if (!platform::KeyWaiting()) return 0;
  uint8_t key = UpcaseAscii(platform::ReadKeyByte());
  // An extended key is 0 followed by a scan code; left unread, that code would count as an answer
  // on the next pass.
  if (key == 0) platform::ReadKeyByte();
  return key;
}

}  // namespace

bool ConfirmExit() {
  // Otherwise the pixels saved under the pointer would later be put back over the picture.
  HideCursor();
  ShowPictureAt("BIZTOS.PCX", DialogX, DialogY, false);
  ShowCursor();
  uint8_t answer = 0;
  platform::ShowPrompt(platform::Prompt::YesOrNo, 1);
  while (answer == 0) {
    FollowMouse();
    // Later checks of one pass win over earlier ones.
    uint8_t key = KeyAnswer();
    if (key != 0) answer = key;
    if (Mouse.MousePresent && RightButton()) {
      while (RightButton()) {
      }
      answer = NoAnswer;
    }
    if (Mouse.MousePresent && LeftButton()) {
      while (LeftButton()) {
      }
      // Tests the position FollowMouse last drew, not that of the release; (385, 230) lies between
      // the areas and means no.
      answer = Inside(YesArea, Cursor.CursorX, Cursor.CursorY) ? YesKey : NoAnswer;
    }
  }
  platform::ShowPrompt(platform::Prompt::None, 0);
  HideCursor();
  return answer == YesKey;
}
