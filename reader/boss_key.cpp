/*
 * Saves the reader's place, shows the crash screen, then sets up graphics mode, mouse and menu
 * picture again before returning to that place.
 */
#include "reader/boss_key.h"

#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "reader/crash_screen.h"
#include "reader/history.h"
#include "reader/navigation.h"

void BossKey() {
  PushHistory();
  HideCursor();
  ShowCrashScreen();
  SetGraphicsMode();
  Mouse.MousePresent = MouseReset();
  if (Mouse.MousePresent) {
    // After the reset the pointer's range and position are set again, from the cursor's stored
    // place.
    SetMouseWindow(1, 1, 620, 460);
    SetMousePos(Cursor.CursorX, Cursor.CursorY);
  }
  ShowFullScreenPicture("MENUKEP.PCX");
  // The screen picture shows every button released.
  ResetButtonStates();
  if (History.HistoryDepth > 0) ReturnToTopOfHistory();
}
