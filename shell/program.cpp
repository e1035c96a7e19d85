/*
 * Takes the program from start-up through the intro and the main loop to the shutdown. StartUp
 * sets the defaults, takes two buffers and opens the archive, which the later steps rely on.
 * ShowMagazine then repeats MainLoopPass until the current target is _EXIT, and RunShutdown gives
 * the buffers and the XMS block back. The steps pass nothing to each other directly; they share
 * Shell, EntryReader and Xms.
 */
#include "shell/program.h"

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "base/fatal_error.h"
#include "base/strings.h"
#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "reader/config.h"
#include "reader/history.h"
#include "reader/place.h"
#include "reader/reader_state.h"
#include "shell/exit_text.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "shell/title_banner.h"

namespace {

void Write(std::string_view text) { platform::ConsoleWrite(text.data(), text.size()); }

uint8_t* AllocateBuffer() {
  // A largest free block of exactly BufferSize bytes is refused as well; the program then ends
  // with code 2.
  if (platform::HeapLargestFree() <= static_cast<uint32_t>(BufferSize)) FatalError(2);
  return platform::HeapAllocate(BufferSize);
}

void StartUp() {
  platform::SetCaption(BuiltInIssueTitle);
  Shell.AnimEnabled = false;
  ResetXms();
  Shell.SoundEnabled = true;
  ResetCursor();
  ClearHighlightTerm();
  platform::DosSetBreakChecking(false);
  Write(TitleBanner);
  Write("\r\n\r\n");
  EntryReader.WorkBuffer = AllocateBuffer();
  EntryReader.TextBuffer = AllocateBuffer();
  OpenArchive();
  // NOXMS has to be known before UploadArchive, and the switches would be lost if the defaults
  // above were set after this.
  if (platform::ParamCount() > 0) ProcessOptions();
  if (!VesaPresent()) FatalError(5);
  UploadArchive();
  LoadConfig();
}

// A place the host asked to start at opens as a link from the main menu
// would: the main menu is on the history below it.
void StartAtAskedPlace(const String255& name, uint16_t page) {
  if (name.length == 0 || name == "FOMENU.TXT") return;
  PushPlace("FOMENU.TXT", 1, 1);
  Shell.CurrentTarget = name;
  Shell.TargetPage = page;
}

void ShowMagazine() {
  String255 startName;
  uint16_t startPage = 0;
  const bool placeAsked = AskedStartPlace(startName, startPage);
  SetGraphicsMode();
  Mouse.MousePresent = MouseReset();
  ShowFullScreenPicture("INTRO.PCX");
  // An asked place skips the five seconds of the intro picture.
  if (!placeAsked) WaitOrInput(5);
  ShowFullScreenPicture("MENUKEP.PCX");
  ResetHistory();
  Assign(Shell.CurrentTarget, "FOMENU.TXT");
  Shell.TargetPage = 0;
  Shell.TargetLink = 0;
  // Comes after ResetHistory and the menu defaults, which would otherwise wipe the pushed place
  // and the target.
  if (placeAsked) StartAtAskedPlace(startName, startPage);
  // The loop's test for _EXIT and the extension tests in MainLoopPass compare upper-case text;
  // later targets are upcased by MainLoopPass itself.
  UpcaseText(Shell.CurrentTarget);
  if (Mouse.MousePresent) SetMouseWindow(0, 0, 625, 470);
  ShowCursor();
  while (!(Shell.CurrentTarget == "_EXIT")) MainLoopPass();
}

}  // namespace

void RunProgram() {
  ResetButtonStates();
  StartUp();
  ShowMagazine();
  RunShutdown();
}

void RunShutdown() {
  ShowExitText();
  CloseArchive();
  if (Xms.XmsInUse) XmsFree(Xms.XmsHandle, Xms.XmsStatus);
  platform::HeapRelease(EntryReader.WorkBuffer, BufferSize);
  platform::HeapRelease(EntryReader.TextBuffer, BufferSize);
  EntryReader.WorkBuffer = nullptr;
  EntryReader.TextBuffer = nullptr;
  SaveConfig();
}
