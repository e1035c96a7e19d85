// The host side of a run: the program's folder and drive C, the choice of
// presenter (a window, or headless with a script), and the run of the program
// with its ways of ending.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host/host_options.h"
#include "platform/host/program_folder.h"
#include "platform/pc/machine.h"

namespace host {

// The window presenter, handed in by the program entry (the platform library
// itself does not see SDL). open returns false when there is no display.
// The scale and fullscreen choice are the remembered ones with the options on
// top; fullscreen (may be null) tells the state at the end, to be remembered.
struct WindowBackend {
  bool (*open)(int scale, bool fullscreen);
  void (*install)();
  void (*close)();
  bool (*fullscreen)() = nullptr;
};

// The program: run returns after a confirmed exit; shutdown is its normal
// shutdown on its own, for a closed window.
struct ProgramEntry {
  void (*run)();
  void (*shutdown)();
};

// Reads and parses the script at path; false after a message on stderr: that
// the file cannot be read, or the line and the reason it is refused.
bool LoadScript(const std::string& path, std::vector<script::Step>& steps);

// Chooses the program's folder, prepares drive C, reads the script, opens the
// window (or goes headless: when asked, with a script, without a window
// backend, and where the run needs no screen: without a VESA BIOS, without
// the archive, or for KIMENT), resets the machine, runs the program and
// returns the process's exit code: the program's; 1 when a window is needed
// and there is no display; 2 for a bad script or folder. For an archive that
// is there but cannot be opened the program runs (and says so itself), and
// the host's detail follows on stderr.
int Run(const Options& options, const ProgramEntry& program, const WindowBackend* window);

// Runs the program on the machine as it is: a DosExit ends it with its code;
// a closed window runs the shutdown (itself ended early by a DosExit).
int RunGuarded(const ProgramEntry& program);

// Chooses the program's folder and sets up drive C for the options (creating
// the default folder), telling on stderr what it did and, when the archive is
// nowhere, where it looked; then resets the machine. False with a message
// when a folder given is not a directory or the archive cannot be opened
// (exitCode then says how to end).
struct Prepared {
  bool ok = false;
  int exitCode = 0;  // when not ok
  std::string error;
  bool archiveFound = false;
  bool archiveHeld = false;   // another run holds the archive
  std::string archiveDetail;  // why the archive found cannot be opened, or empty
};
Prepared PrepareMachine(const Options& options, pc::MachineConfig& config);

}  // namespace host
