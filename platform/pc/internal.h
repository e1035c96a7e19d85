// What the devices of the emulated PC ask of each other. Only platform/pc/
// includes this; everyone else sees machine.h and platform.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pc/machine.h"

namespace pc::detail {

// Power-on state of each device, called by ResetMachine in this order.
void ResetClock();
void ResetVideo(const MachineConfig& config);
void ResetVga();
void ResetText();
void ResetKeyboard();
void ResetMouse(const MachineConfig& config);
void ResetHostInput();
void ResetProgramWait();
void ResetMemory(const MachineConfig& config);
void ResetXms(const MachineConfig& config);
void ResetDos(const MachineConfig& config);
void ResetScreenText();
void ResetPlace();
void ResetPrompt();

// ---- Clock and polls ----------------------------------------------------------

const Presenter* InstalledPresenter();
// Runs the presenter's poll hook (or the virtual clock's idle step) and
// remembers a close request for the next keyboard or mouse call.
void Poll(PollKind kind, bool idle);
void Advance(uint64_t microseconds);
// True once a close request arrived (the next keyboard or mouse call raises).
bool CloseRequested();
// True once WindowClosed was raised in this run.
bool WindowClosedRaised();
// Raises platform::WindowClosed if a close was requested and it has not been
// raised yet in this run.
void RaiseWindowClosedIfRequested();
// Raises WindowClosed now (once per run); used by a blocking read that can
// never be satisfied.
void RaiseWindowClosed();
// Wakes a presenter blocked in its event wait (SetHostSignalWake); called
// from signal handlers.
void WakePresenterFromSignal();

// ---- Waits of the program --------------------------------------------------------

// A loop of one kind of call (only status calls, or only keyboard polls)
// that has come round this often, with nothing drawn, over a while on the
// machine's clock is waiting. Drawing reads the mouse twice in a row at most
// (the pointer's position) before it draws again, and never pauses half a
// millisecond in between. A loop that reads only the keyboard is given
// longer: a program may poll the keyboard many times for each look at the
// mouse.
constexpr int LoneLoopCalls = 3;
constexpr uint64_t LoneMouseLoopMicroseconds = 500;
constexpr uint64_t LoneKeyboardLoopMicroseconds = 20000;

struct LoneLoop {
  int calls = 0;
  uint64_t since = 0;  // machine clock at the run's first call
  uint64_t drawn = 0;  // DisplayActivity then
  // One more call of the loop; true once the run has lasted this long.
  bool Pass(uint64_t microseconds);
  void Restart() { calls = 0; }
};

// Classifies the call now being made (before the presenter's poll hook runs).
void NoteProgramCall(PollKind kind);

// ---- Host input -----------------------------------------------------------------

// Hands the next queued host input to the keyboard buffer and the mouse
// driver, as far as the program has seen what came before; called by every
// keyboard poll and every mouse status call, after the presenter's poll.
void TakeHostInput(PollKind kind);
// True while queued host input has not reached the devices.
bool HostInputPending();
// A key or half of an extended key is in the BIOS buffer.
bool KeysPending();
// The machine has a mouse driver.
bool MouseInstalled();
void SetMouseButton(MouseButton button, bool down);
// True when the driver already holds the place a move from the host to (x,
// y) would give it, inside its range.
bool MouseHoldsPlace(int x, int y);

// ---- Video ------------------------------------------------------------------------

// True once a graphics mode was set in this run.
bool GraphicsModeShown();

// ---- Display change marks ----------------------------------------------------------

// The store window's two marks, MarkStoreWindow and MarkWindowMoved, are
// inline in display_marks.h.
// Everything that may have written video memory without a window.
void MarkVideoBytes(uint32_t first, uint32_t end);
void MarkModeSet();
void MarkPalette();
void MarkText();
void ResetDisplayMarks();

// ---- The words on the screen -----------------------------------------------------

// A mode set that cleared the screen: no words, no links.
void ClearScreenText();
// Something the words of the screen are read from changed (the text screen).
void ScreenTextTouched();

// ---- Text screen and echo --------------------------------------------------------

void ClearTextScreen();
// The console text held for the terminal is dropped: a window showed it.
void DiscardPendingEcho();
// The row under the cursor goes to the terminal now if it holds unechoed text
// (before a graphics mode takes the screen away).
void EndEchoRow();

// ---- Conventional memory --------------------------------------------------------

constexpr uint32_t ConventionalBytes = 640 * 1024;
uint8_t* ConventionalMemory();

// ---- Host memory -------------------------------------------------------------------

// Zero pages of the host, in large pages where it has them; unmapped when dropped.
struct HostPages {
  void* mapping = nullptr;
  size_t size = 0;
  void operator()(uint8_t* bytes) const;
};
using HostPagesPtr = std::unique_ptr<uint8_t, HostPages>;
// Empty for 0 bytes or when the host has no memory to give.
HostPagesPtr MapZeroPages(size_t bytes);
// Video memory (VideoMemoryBytes) followed by conventional memory
// (ConventionalBytes) and the room for a copy of the screen, zero until
// written, for the whole run.
uint8_t* MachineMemory();

}  // namespace pc::detail
