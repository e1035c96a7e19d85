// The PC services the program asks for: video BIOS and VESA BIOS, VGA ports,
// the text screen, the BIOS keyboard, the mouse driver, the XMS driver,
// conventional memory, DOS files and the timer. This is the only header of
// platform/ that the program's logic includes.
//
// Every call returns what the real service would return in the registers the
// program reads. Behind it runs an emulated PC, shown either in a window or
// headless; the logic never knows which.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// ---- Ending the program -----------------------------------------------------

// Thrown by DosExit: the process ends with this exit code and nothing else of
// the program runs. The host entry catches it.
struct ProgramExit {
  uint8_t code;
};

// Thrown by a keyboard or mouse poll when the user closed the window or the
// script has ended. The host entry catches it and runs the normal shutdown.
// Thrown at most once per run; later polls answer "nothing pending".
struct WindowClosed {};

// ---- Video BIOS and VESA BIOS (INT 10h) -------------------------------------

// 4F00h with ES:DI -> info (512 bytes). Returns AL: 4Fh when a VESA BIOS answers.
uint8_t VesaControllerInfo(uint8_t info[512]);
// 4F02h, BX = mode. Returns AX (004Fh on success). Clears the screen.
uint16_t VesaSetMode(uint16_t mode);
// 4F01h, CX = mode, ES:DI -> info (256 bytes). Byte 2: window A attributes
// (bit 0 supported, bit 1 readable, bit 2 writeable); byte 3: window B
// attributes; byte 4-5: granularity in KB. Returns AX.
uint16_t VesaModeInfo(uint16_t mode, uint8_t info[256]);
// 4F05h, BH = 0 (set), BL = window (0 = A, 1 = B), DX = position in
// granularity units. Returns AX.
uint16_t VesaSetWindow(uint8_t window, uint16_t position);
// INT 10h AH=00h: 03h (80x25 colour text) or 13h (320x200, 256 colours).
// Clears the screen.
void BiosSetVideoMode(uint8_t mode);

// The 64 KB at segment A000h as seen by stores and by loads. In the VESA mode
// each follows its window (the writeable and the readable one); in mode 13h
// both are the 64,000-byte screen. Both pointers are valid for 65,536 bytes
// and stay valid until the next window or mode change.
uint8_t* VideoWriteWindow();
const uint8_t* VideoReadWindow();

// ---- VGA ports ----------------------------------------------------------------

// 3C8h (DAC write index), 3C9h (DAC data, 6-bit components, auto-increment),
// 3C7h (DAC read index). Other ports are ignored.
void PortOut(uint16_t port, uint8_t value);
// 3C9h (DAC data read), 3DAh (input status: bit 3 set during vertical retrace).
// Other ports read FFh.
uint8_t PortIn(uint16_t port);

// CLI / STI. Nothing interrupts the program here; kept so that code that masks
// interrupts says so.
void DisableInterrupts();
void EnableInterrupts();

// ---- Text screen (BIOS text output as the console unit does it) -------------

// Writes bytes at the cursor in the current colours: CR to column 1, LF one
// row down, BS one column back, scrolling at the bottom; 07h is not a glyph
// here (it rings, which is silent). Other bytes are glyphs.
void ConsoleWrite(const char* bytes, size_t count);
// Fills the screen with blanks in the current background and puts the cursor
// at column 1, row 1.
void ConsoleClear();
// Column 1..80, row 1..25; other values are ignored.
void ConsoleGotoXY(uint8_t column, uint8_t row);
uint8_t ConsoleWhereX();
uint8_t ConsoleWhereY();
// Foreground 0..15 and background 0..7 of text written from now on.
void ConsoleTextColor(uint8_t colour);
void ConsoleTextBackground(uint8_t colour);

// ---- BIOS keyboard (INT 16h) ------------------------------------------------

// True when a key is waiting in the BIOS keyboard buffer. Never waits.
bool KeyWaiting();
// Reads one byte of the next key, waiting for one: the character of an
// ordinary key; for an extended key first 0, then on the next call its scan
// code.
uint8_t ReadKeyByte();

// ---- Mouse driver (INT 33h) ---------------------------------------------------

// AX=0000h: returns AX, FFFFh when a driver is installed, 0 when not. Resets
// the range to the whole screen and the position to its centre.
uint16_t MouseResetDriver();
// AX=0003h: BX buttons (bit 0 left, bit 1 right), CX x, DX y.
void MouseGetStatus(uint16_t& buttons, uint16_t& x, uint16_t& y);
// AX=0004h.
void MouseSetPosition(uint16_t x, uint16_t y);
// AX=0007h and AX=0008h.
void MouseSetHorizontalRange(uint16_t minimum, uint16_t maximum);
void MouseSetVerticalRange(uint16_t minimum, uint16_t maximum);

// ---- XMS driver (INT 2Fh and its entry point) -------------------------------

// Registers of a call through the XMS entry point. For AH=0Bh, si points to
// the 16-byte move record (DS:SI).
struct XmsRegisters {
  uint16_t ax;
  uint16_t bx;
  uint16_t dx;
  const uint8_t* si;
};
using XmsEntryPoint = void (*)(XmsRegisters& registers);

// INT 2Fh AX=4300h: returns AL, 80h when a driver is installed.
uint8_t XmsInstallCheck();
// INT 2Fh AX=4310h: the driver's entry point (ES:BX). Functions 08h (largest
// free block in KB, capped at FFFFh), 09h (allocate DX KB), 0Ah (free DX),
// 0Bh (move). A move of an odd length fails with AX=0, BL=A7h.
XmsEntryPoint XmsDriverEntry();

// ---- Conventional memory (the DOS heap) -------------------------------------

// Size of the largest free block, in bytes.
uint32_t HeapLargestFree();
// A block of the given size, or nullptr when none is that large.
uint8_t* HeapAllocate(uint32_t bytes);
void HeapRelease(uint8_t* block, uint32_t bytes);
// The real-mode address (segment in the high word, offset in the low word) of
// a byte of conventional memory, as an XMS move record carries it; 0 for an
// address that is not conventional memory.
uint32_t RealModeAddress(const void* address);

// ---- DOS files (INT 21h) ------------------------------------------------------
// Paths are DOS paths in the program's character set: an optional drive
// letter with a colon, backslashes or slashes, names matched without regard
// to case. Every call returns 0 or a DOS error number (2 file not found,
// 3 path not found, 4 too many open files, 5 access denied, 6 invalid handle,
// 12 invalid access code, ...).

using DosHandle = uint16_t;

enum : uint8_t { DosReadOnly = 0, DosWriteOnly = 1, DosReadWrite = 2 };
// Sharing mode, ORed into the open mode: no other open of the file with a
// sharing mode succeeds while this handle is open (also from another program).
constexpr uint8_t DosDenyAll = 0x10;
// The standard error device; writing to it needs no open.
constexpr uint16_t DosStandardError = 2;
enum : uint8_t { DosFromStart = 0, DosFromCurrent = 1, DosFromEnd = 2 };
enum : uint16_t {
  DosAttrReadOnly = 0x01,
  DosAttrHidden = 0x02,
  DosAttrSystem = 0x04,
  DosAttrDirectory = 0x10,
  DosAttrArchive = 0x20
};

// 3Dh: open an existing file. Writing access to a read-only file gives 5; a
// file held with DosDenyAll gives 32 to an open that asks for sharing.
uint16_t DosOpen(const char* path, uint8_t mode, DosHandle& handle);
// 3Ch: create or empty a file, opened for reading and writing. A read-only
// file gives 5.
uint16_t DosCreate(const char* path, uint16_t attributes, DosHandle& handle);
// 3Fh: count < bytes only at the end of the file.
uint16_t DosRead(DosHandle handle, void* buffer, uint16_t bytes, uint16_t& count);
// 40h: bytes = 0 truncates (or extends) the file at its current position.
uint16_t DosWrite(DosHandle handle, const void* buffer, uint16_t bytes, uint16_t& count);
// 42h.
uint16_t DosSeek(DosHandle handle, int32_t offset, uint8_t origin, uint32_t& position);
// 3Eh.
uint16_t DosClose(DosHandle handle);
// 4300h / 4301h.
uint16_t DosGetAttributes(const char* path, uint16_t& attributes);
uint16_t DosSetAttributes(const char* path, uint16_t attributes);
// 4Eh: 0 when a file matching path (no wildcards needed) with attributes
// allowed by the mask exists.
uint16_t DosFindFirst(const char* path, uint16_t attributeMask);
// 39h, 3Bh.
uint16_t DosMakeDirectory(const char* path);
uint16_t DosChangeDirectory(const char* path);
// 41h: deletes a file (5 for a read-only file or a directory).
uint16_t DosDelete(const char* path);
// 56h: renames or moves a file on the same drive (5 when the new name exists,
// 17 for another drive).
uint16_t DosRename(const char* oldPath, const char* newPath);
// 6800h: commits the file's data to the disk.
uint16_t DosCommit(DosHandle handle);
// Puts a file in another's place in one step: afterwards the new name holds
// either the old file or this one, never neither (5 for a folder or a
// read-only file in its place, 17 for another drive). No DOS call does this;
// the settings file needs it.
uint16_t DosReplace(const char* oldPath, const char* newPath);
// Another run holds the file (DosOpen gave 32): that run is asked to bring
// its window to the front, where the desktop allows it. Nothing happens when
// no run of this program holds it.
void ShowRunHolding(const char* path);
// 3301h: extended Ctrl+Break checking. Accepted; changes nothing here.
void DosSetBreakChecking(bool on);

// The command-line parameters as DOS splits the tail (at blanks and tabs).
int ParamCount();
// Parameter 1..ParamCount(); an empty string otherwise.
const char* ParamStr(int index);

// 4Ch: ends the program with the exit code (throws ProgramExit).
[[noreturn]] void DosExit(uint8_t code);

// ---- Timer --------------------------------------------------------------------

// The BIOS tick count at 0040:006Ch, 18.2 ticks per second since midnight.
uint32_t BiosTickCount();
// Waits the given number of milliseconds.
void DelayMilliseconds(uint16_t milliseconds);

// ---- The words on the screen --------------------------------------------------
// The program tells the host what text it puts where on the 640x480 screen, so
// that the host can offer the screen's words as text (copying, finding,
// screen readers). None of these calls changes what the screen shows.

// The places of the screen that hold text.
enum class TextPlace : uint8_t {
  Title,       // the title bar
  PageNumber,  // the page indicator
  Body         // the page's text area
};
// Declares a place of columns x lines glyph cells: cell (0, 0) is the one
// DrawChar paints at (x, y), the next column 8 pixels to the right, the next
// line 16 pixels down. Holds until declared again.
void DeclareTextPlace(TextPlace place, uint16_t x, uint16_t y, uint8_t columns, uint8_t lines);
// count glyph cells painted side by side from (x, y) with DrawChar's
// convention: bytes[i] (the program's character set) in colour fgs[i * fgStep]
// on bg. A cell that lands on no cell of a declared place hides the text
// beneath it.
void TextCellsDrawn(uint16_t x, uint16_t y, const uint8_t* bytes, const uint8_t* fgs, size_t fgStep,
                    uint8_t bg, size_t count);
// A picture now covers width x height pixels from (x, y); the text under it is gone.
void PictureDrawn(uint16_t x, uint16_t y, uint16_t width, uint16_t height);

// A link of the page on screen: where a click selects it (edges included),
// the first cell of its label drawn at (x1, y1) with DrawChar's convention.
struct ScreenLink {
  const uint8_t* target;  // the program's character set
  uint8_t targetLength;
  uint16_t page;  // 0: the first page
  const uint8_t* label;
  uint8_t labelLength;
  uint16_t x1, y1, x2, y2;
};
// The links of the page just drawn, in the order of the program's link numbers
// (from 1); replaces those of the page before.
void PageLinksLaidOut(const ScreenLink* links, size_t count);

// ---- The place on screen, as the host's address of it ----------------------
// Places are an entry name (up to 12 characters, the program's character set,
// NUL-terminated) and a page, 0 meaning none given.

// The place the host was asked to start at; false when it was asked for none.
bool HostStartPlace(char name[13], uint16_t& page);
// A place the host asks for while the program runs (its Forward button, an
// address typed in), handed over once; false when none is waiting.
bool HostAskedPlace(char name[13], uint16_t& page);
// The text and page now on screen, and how the program's own history moved
// since the last call: above 0 places were put on it (a new place), below 0
// places were taken from it (back), 0 the same place or a turned page.
void ShowPlace(const char* name, uint16_t page, int historySteps);

// ---- Settings -------------------------------------------------------------------

// True when the host wants changed settings written as soon as they change
// (a host that may stop without the program's exit), false when the exit's
// save is enough.
bool KeepSettingsAtOnce();

// ---- Prompts -------------------------------------------------------------------
// The program tells the host when it reads keys as the answer to a question,
// so that a host without a keyboard can offer a field or buttons of its own;
// the answer still reaches the program as keys.

enum class Prompt : uint8_t {
  None,        // keys are commands again
  SearchText,  // any text, Enter to search, Esc to cancel
  PageNumber,  // digits, Enter to jump, Esc to cancel
  YesOrNo      // I answers yes, any other key no
};
// The program begins to read a new, empty answer of this kind of at most
// maxLength characters (None: it reads none). Said again when the program
// empties the answer it was reading.
void ShowPrompt(Prompt prompt, uint8_t maxLength);

// ---- The host window ------------------------------------------------------------

// The window's caption, in the program's character set. The headless
// presenter records it.
void SetCaption(const char* text);
// The page on screen was stored in bookmark `slot` (0..9): its title (the
// program's character set) and page number. The window tells the reader in
// its caption, as it tells of a written file; nothing is drawn.
void ReportBookmarkStored(uint8_t slot, const char* title, uint16_t page);
// The program's own pointer covers the screen pixel (x, y), which holds
// `under` beneath it; PointerRemoved: the pointer covers nothing any more.
// The window's screenshots show the screen without the pointer.
void PointerCovers(uint16_t x, uint16_t y, uint8_t under);
void PointerRemoved();

}  // namespace platform

// ---- Keys -----------------------------------------------------------------------

// The keys that the program and its presenters name, as the BIOS keyboard
// buffer holds them: an ordinary key gives its character, an extended key
// character 0 and its scan code.
namespace keys {

struct BiosKey {
  uint8_t character;
  uint8_t scan;
  bool operator==(const BiosKey&) const = default;
};

constexpr BiosKey Enter{0x0D, 0x1C}, Escape{0x1B, 0x01}, Backspace{0x08, 0x0E}, Tab{0x09, 0x0F};
constexpr BiosKey Up{0, 0x48}, Down{0, 0x50}, Left{0, 0x4B}, Right{0, 0x4D};
constexpr BiosKey PageUp{0, 0x49}, PageDown{0, 0x51}, Home{0, 0x47}, End{0, 0x4F};
// F1..F10 have consecutive scan codes, F11 and F12 two others.
constexpr BiosKey F1{0, 0x3B}, F2{0, 0x3C}, F10{0, 0x44}, F11{0, 0x85};
// Alt with the digit keys 1..9 and 0, in that order of scan codes.
constexpr BiosKey Alt1{0, 0x78}, Alt0{0, 0x81};
constexpr BiosKey AltQ{0, 0x10};

}  // namespace keys
