// The host side of a run: the options that begin with "--", the choice of
// presenter (a window, or headless with a script), and the run of the program
// with its ways of ending.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/machine.h"

namespace host {

struct Options {
  bool help = false;
  bool headless = false;
  std::string scriptPath;  // empty: no script
  std::string shotsDir = ".";
  std::string driveC;  // empty: the default folder
  int scale = 0;       // 0: fit the screen
  bool fullscreen = false;
  bool list = false;
  std::string unpackDir;      // empty: no unpacking
  pc::MachineConfig machine;  // with the program's parameters
};

struct ParseResult {
  bool ok = false;
  Options options;
  std::string error;
};

// The arguments after the program's name. Every argument that begins with
// "--" is a host option; all others are the program's parameters, in order.
ParseResult ParseArguments(const std::vector<std::string>& arguments);

std::string HelpText();

// The folder that stands for C:\ when --drive-c is not given:
// $XDG_DATA_HOME/kalvor02/drive-c (when that is an absolute path), else
// $HOME/.local/share/kalvor02/drive-c; empty when neither is set.
std::string DefaultDriveC(const char* xdgDataHome, const char* home);

// The window presenter, handed in by the program entry (the platform library
// itself does not see SDL). open returns false when there is no display.
struct WindowBackend {
  bool (*open)(int scale, bool fullscreen);
  void (*install)();
  void (*close)();
};

// The program: run returns after a confirmed exit; shutdown is its normal
// shutdown on its own, for a closed window.
struct ProgramEntry {
  void (*run)();
  void (*shutdown)();
};

// Prepares drive C, reads the script, opens the window (or goes headless:
// when asked, with a script, without a window backend, or without a display,
// where the VESA BIOS then counts as absent), resets the machine, runs the
// program and returns the process's exit code: the program's, or 2 for a bad
// script or drive folder (then the program does not run).
int Run(const Options& options, const ProgramEntry& program, const WindowBackend* window);

// Runs the program on the machine as it is: a DosExit ends it with its code;
// a closed window runs the shutdown (itself ended early by a DosExit).
int RunGuarded(const ProgramEntry& program);

// Sets up drive C for the options (creating the default folder) and resets the
// machine; false with a message when the folder given is not a directory.
bool PrepareMachine(const Options& options, pc::MachineConfig& config, std::string& error);

}  // namespace host
