/*
 * Draws a screen button pressed or released by showing its picture at the button's place, and
 * remembers in Buttons the look last drawn, so that a button already in the wanted look is not
 * drawn again.
 */
#include "graphics/buttons.h"

#include "base/pstring.h"
#include "base/strings.h"
#include "graphics/cursor.h"
#include "graphics/pictures.h"

const ButtonPlace ButtonTable[ButtonCount] = {
    {558, 413, 575, 428},  // 1 previous page
    {607, 414, 627, 428},  // 2 next page
    {525, 430, 575, 450},  // 3 back
    {580, 430, 628, 451},  // 4 main menu
    {520, 451, 575, 473},  // 5 save the article
    {597, 453, 627, 473},  // 6 exit
};

ButtonState Buttons;

namespace {

// "GOMB" + n + "BE.PCX" (pressed) or "KI.PCX" (released).
String255 ButtonPictureName(uint8_t n, bool pressed) {
  String255 name = MakePString<255>("GOMB");
  Append(name, IntToText(n).view());
  Append(name, pressed ? "BE.PCX" : "KI.PCX");
  return name;
}

}  // namespace

void ResetButtonStates() { Buttons = ButtonState{}; }

void SetButton(uint8_t n, bool pressed) {
  if (n < 1 || n > ButtonCount) return;
  // The pointer comes off first, or hiding it later would put the old pixels it saved back over
  // the new picture.
  HideCursor();
  bool& shownPressed = Buttons.ButtonPressed[n - 1];
  if (shownPressed != pressed) {
    const ButtonPlace& place = ButtonTable[n - 1];
    ShowPictureAt(ButtonPictureName(n, pressed).view(), place.X, place.Y, false);
    shownPressed = pressed;
  }
  ShowCursor();
}
