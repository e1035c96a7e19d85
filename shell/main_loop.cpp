#include "shell/main_loop.h"

#include "archive/entry_reader.h"
#include "base/strings.h"
#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/exit_dialog.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "reader/history.h"
#include "reader/options_screen.h"
#include "reader/reader_loop.h"
#include "shell/picture_view.h"

ShellState Shell;

void ResetShell() {
  Shell = ShellState{};
  Shell.SoundEnabled = true;
  ResetHistory();
}

void PopHistory() {
  HistoryEntry top{};
  if (!TakeHistoryTop(top)) return;
  Assign(Shell.NextTarget, top.Name);
  Shell.TargetPage = top.Page;
  Shell.TargetLink = top.Link;
}

void WaitOrInput(uint8_t seconds) {
  while (platform::KeyWaiting()) platform::ReadKeyByte();
  uint32_t start = platform::BiosTickCount();
  // seconds * 18.2 rounded to the nearest tick, in whole numbers: tenths of
  // a tick are even, so there is never a half to round.
  uint32_t ticks = (uint32_t{seconds} * 182 + 5) / 10;
  // Elapsed ticks rather than an end count: a count that starts again from 0
  // (as the BIOS count does at midnight) ends the wait instead of prolonging it.
  while (!platform::KeyWaiting() && platform::BiosTickCount() - start < ticks && !LeftButton() &&
         !RightButton()) {
  }
  if (platform::KeyWaiting() && platform::ReadKeyByte() == 0) platform::ReadKeyByte();
}

void MainLoopPass() {
  String255 ext = ExtOf(Shell.CurrentTarget);
  if (ext == "TXT") {
    Shell.NextTarget = RunReader(Shell.CurrentTarget, Shell.TargetPage, Shell.TargetLink);
  } else if (ext == "PCX") {
    HideCursor();
    ViewPicture(Shell.CurrentTarget.view());
    ShowFullScreenPicture("MENUKEP.PCX");
    ResetButtonStates();
    PopHistory();
    ShowCursor();
  } else {
    ExportEntry(Shell.CurrentTarget.view());
    PopHistory();
  }
  if (Shell.NextTarget == "_OPTIONS") {
    if (OptionsScreen()) {
      Assign(Shell.NextTarget, "SEARCH.TXT");
      Shell.TargetPage = 0;
      Shell.TargetLink = 0;
    } else {
      PopHistory();
    }
  }
  // Tested after the options branch, so a target popped there is checked as well. Refusing to
  // leave goes back to the last place in the history.
  if (Shell.NextTarget == "_EXIT" && !ConfirmExit()) PopHistory();
  Shell.CurrentTarget = Shell.NextTarget;
  // The comparisons at the start of the next pass are with upper-case words.
  UpcaseText(Shell.CurrentTarget);
}
