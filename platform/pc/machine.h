// The emulated PC behind platform.h, as the presenters, the host entry and the
// tests see it: its configuration, its state for display, and the input and
// time hooks that a presenter drives. The program's logic never includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace pc {

// Host settings of one run. Defaults are a well-equipped PC.
struct MachineConfig {
  bool vesaPresent = true;
  uint8_t windowAAttributes = 0x07;  // supported, readable, writeable
  uint8_t windowBAttributes = 0x00;  // absent
  uint16_t granularityKB = 64;       // 4, 16 or 64
  bool mousePresent = true;
  bool xmsPresent = true;
  uint32_t xmsFreeKB = 32768;         // largest free XMS block
  uint32_t conventionalFreeKB = 560;  // free DOS heap
  std::string driveCRoot;             // host directory for C:\ ; empty: C: refused (error 3)
  std::string currentDirectory;       // host directory the program starts in; empty: the process's
  std::vector<std::string> parameters;
  bool openAsked = false;  // the host was asked to start at a place (openName, openPage)
  std::string openName;
  uint16_t openPage = 0;            // 0: none given
  bool keepSettingsAtOnce = false;  // the host may stop without the program's exit
};

// --vesa-split: window A write-only, window B read-only.
void UseSplitWindows(MachineConfig& config);

// Puts every device in its power-on state for this configuration: video
// memory zero, text mode 03h, black DAC, empty keyboard buffer, mouse at the
// centre, no XMS blocks, a fresh heap, no open files, the clock at 0.
void ResetMachine(const MachineConfig& config);
const MachineConfig& Config();

// ---- Display state, for presenters ------------------------------------------

enum class DisplayMode { Text80x25, Vga320x200, Vesa640x480 };
DisplayMode CurrentDisplayMode();

constexpr uint32_t VideoMemoryBytes = 1024 * 1024 + 64 * 1024;
// The whole video memory. In 640x480 the screen is bytes 0..307,199 (row
// length 640); in 320x200 bytes 0..63,999 (row length 320).
const uint8_t* VideoMemory();
uint8_t* MutableVideoMemory();  // tests only

// Room for one copy of the largest screen, in the host page that video memory
// lies in, already mapped once anything was drawn: a presenter's copy of the
// screen made there costs no fresh host pages. One holder at a time:
// TakeScreenCopyRoom gives null while the room is out, until it is returned.
constexpr uint32_t ScreenCopyRoomBytes = 640 * 480;
uint8_t* TakeScreenCopyRoom();
void ReturnScreenCopyRoom(uint8_t* room);

// The DAC, 256 entries of red, green, blue, 6 bits each.
const uint8_t (&DacPalette())[256][3];

// Text screen: 25 rows of 80 cells, character in the low byte and attribute
// (background << 4 | foreground) in the high byte.
struct TextScreen {
  uint16_t cells[25][80];
  uint8_t cursorColumn;  // 1..80
  uint8_t cursorRow;     // 1..25
};
const TextScreen& Text();

// What may have changed on the display since the presenter last took the
// marks, so that it need not compare whole frames: a mode set (everything),
// DAC writes, the text screen, and the video memory bytes that a store window
// was handed out for.
struct DisplayChanges {
  bool mode = false;
  bool palette = false;
  bool text = false;
  uint32_t videoFirst = 0;  // video memory bytes [videoFirst, videoEnd); empty when equal
  uint32_t videoEnd = 0;
};
// The marks since the last call, which clears them. The store window last
// handed out stays marked until it moves: the program may still store
// through it.
DisplayChanges TakeDisplayChanges();
// Grows whenever the program draws: asks for a store window, writes the
// DAC or the text screen, or sets a mode. A poll that follows drawing is not
// part of a loop that only waits, however quickly it comes.
uint64_t DisplayActivity();

// A moment on a count of the marks that never goes back, not even at a
// reset, and the span of video memory the program may have stored into since
// then: every store window handed out since, the one still out, and the whole
// memory after a mode set or a reset. Empty (first == end) when none; taking
// the marks above does not change it.
struct VideoSpan {
  uint32_t first = 0;
  uint32_t end = 0;
};
uint64_t DisplayMoment();
VideoSpan VideoStoredSince(uint64_t moment);

// Counts of bank window positionings (4F05h calls) since reset, per window.
uint32_t WindowChanges(uint8_t window);
uint16_t WindowPosition(uint8_t window);

// ---- Input, for presenters ------------------------------------------------------

// Host input in the order it arrived, as presenters hand it over. Each mouse
// change reaches the driver on its own, once the program has seen the one
// before it through its input loop; a key reaches the BIOS buffer once the
// program has seen the mouse changes before it, and a move or a press after
// a key waits until the program has taken the key. Positions are in screen
// pixels of the current mode's 640x480 frame; the driver clamps them into
// its range.
enum class MouseButton { Left, Right };
void QueueKey(uint8_t character, uint8_t scanCode);
void QueueMouseMove(int x, int y);
void QueueMouseButton(MouseButton button, bool down);

// The same at once, past the queue, for tests that set up a moment.
// PushKey is false (and the key dropped) when the 15-key buffer is full.
bool PushKey(uint8_t character, uint8_t scanCode);
void SetMouseFromHost(int x, int y);
void SetMouseButtons(bool left, bool right);
// Position set by the program (function 04h) since the last call; the window
// presenter warps the host pointer there.
bool TakeMouseWarp(uint16_t& x, uint16_t& y);

// ---- Time and polling -----------------------------------------------------------

// Microseconds since reset on the machine's clock.
uint64_t NowMicroseconds();

// What the program is doing when it calls into the machine. A presenter's
// hooks run on every such call.
enum class PollKind {
  Keyboard,    // a keyboard poll or read
  Mouse,       // a mouse status call
  StatusPort,  // a read of port 3DAh
  Delay,       // DelayMilliseconds
  Ticks        // BiosTickCount
};

// The presenter in charge of the clock and of events. With none installed,
// the clock is virtual and an input wait with nothing pending ends the run
// (WindowClosed), which is what unit tests want.
struct Presenter {
  // Called on every poll; idle is true when the poll found nothing pending
  // (no key, no change of the mouse). May push keys or mouse state, advance
  // the clock, present a frame, and return true to raise WindowClosed.
  bool (*poll)(PollKind kind, bool idle);
  // Makes the given number of microseconds pass (sleeping, or advancing a
  // virtual clock).
  void (*advance)(uint64_t microseconds);
  // Microseconds since reset.
  uint64_t (*now)();
  // Console text that is to be shown on the terminal.
  void (*echo)(const std::string& utf8);
  // The window caption changed (program's character set).
  void (*caption)(const std::string& text);
};
void InstallPresenter(const Presenter* presenter);

// Whether the program, in the call now being made, waits: a keyboard poll, a
// mouse status call of a loop that has read only the mouse for a while with
// nothing drawn, or one of its own delays. The mouse reads that drawing makes
// for the pointer are not waits. Presenters show frames and take a script's
// next step only at such calls, so that neither catches a half-drawn screen.
bool ProgramWaits();
// True while host input waits in the queue for the program to be ready.
bool HostInputQueued();
// True while the last mouse change handed to the program has not been
// through its input loop yet: the program is about to act on it.
bool HostInputUnseen();

// From now on SIGTERM, SIGINT and SIGHUP end the run as a closed window does:
// the next keyboard or mouse call raises WindowClosed. A second signal of the
// same kind ends the process at once.
void CloseOnHostSignals();
// Called from the signal handlers after they noted their signal (a close
// request, a request to come forward), so that a presenter blocked in its
// event wait wakes up to answer it; null for none.
void SetHostSignalWake(void (*wake)());

// The caption the program set last (program's character set), also without a presenter.
const std::string& Caption();

// Text that the program wrote while no window showed it (before the first
// graphics mode, and in a text mode that the program left without polling
// input), as UTF-8. The host entry flushes it at exit.
void FlushPendingEcho();

// ---- The place on screen, for presenters ------------------------------------------

// A place the host asks for while the program runs; a later one replaces one
// the program has not taken yet.
void AskPlace(const std::string& name, uint16_t page);

struct ShownPlace {
  std::string name;  // the program's character set
  uint16_t page = 0;
  int historySteps = 0;  // summed over every report since the last take
};
// The place the program showed last, with the history's steps since the last
// call; false when it showed none since.
bool TakeShownPlace(ShownPlace& place);

// ---- Prompts, for presenters -------------------------------------------------------

struct ShownPrompt {
  platform::Prompt prompt = platform::Prompt::None;
  uint8_t maxLength = 0;
  uint32_t serial = 0;  // counts every ShowPrompt: a new serial is a new, empty answer
};
// The question the program said it reads keys for last.
const ShownPrompt& CurrentPrompt();

// ---- Files and bookmarks, for presenters ----------------------------------------

// A bookmark the program stored, as ReportBookmarkStored gave it.
struct StoredBookmark {
  uint8_t slot = 0;
  std::string title;  // program's character set
  uint16_t page = 0;
};
// The bookmarks stored since the last call (or the reset), in their order;
// the newest StoredBookmarksKept of them.
constexpr size_t StoredBookmarksKept = 16;
std::vector<StoredBookmark> TakeStoredBookmarks();

// A screen pixel under the program's pointer, and what is beneath it.
struct CoveredPixel {
  uint16_t x = 0;
  uint16_t y = 0;
  uint8_t under = 0;
};
// The pixels the pointer covers now, as PointerCovers gave them.
const std::vector<CoveredPixel>& PointerCover();

// Host paths of the files the program created since the last call (or the
// reset), each once, in the order of their first creation.
std::vector<std::string> TakeCreatedFiles();

// ---- Another run of the program ---------------------------------------------------

// The process (not this one) that holds a lock on the host file, or 0.
int LockHolder(const std::string& hostPath);
// Asks that process to bring its window to the front, if it runs this same
// program; false when it was not asked.
bool AskToComeForward(int pid);
// From now on such a request is noted (SIGUSR1), for the window to take.
void AnswerRequestsToComeForward();
bool TakeRequestToComeForward();

// ---- Fault injection, for tests ----------------------------------------------------

enum class DosOperation {
  Open,
  Create,
  Read,
  Write,
  Seek,
  Close,
  GetAttributes,
  SetAttributes,
  FindFirst,
  MakeDirectory,
  ChangeDirectory,
  Delete,
  Rename,
  Commit,
  Replace
};
// The nth (1-based, counted from now) call of that operation fails with the
// DOS error number, without doing anything.
void InjectDosFault(DosOperation operation, uint32_t nth, uint16_t error);
// The process is killed at the nth call of that operation: the call does
// nothing and throws ProgramExit with code KilledExitCode, which no program
// path gives, so a test sees the files as a kill at that point leaves them.
constexpr int KilledExitCode = 137;
void InjectDosKill(DosOperation operation, uint32_t nth);
// The disk has room for this many more bytes: a write beyond them falls
// short, as on a full disk. Every reset and ClearDosFaults lift the limit.
void LimitDiskSpace(uint64_t bytes);
void ClearDosFaults();

// The exit code of the last DosExit, or -1.
int LastExitCode();

}  // namespace pc
