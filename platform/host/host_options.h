// The host's command line: the options that begin with "--" (and -h), their
// help table, which the --help text and the manual page are both made from,
// and the program's parameters, which are everything else.
#pragma once

#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/speech/espeak_voice.h"

namespace host {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string scriptPath;  // empty: no script
  std::string shotsDir = ".";
  std::string driveC;      // empty: the default folder
  std::string programDir;  // --dir; empty: chosen by the host
  int scale = 0;           // 0: not given (remembered, else the largest that fits)
  bool fullscreen = false;
  bool windowed = false;  // --windowed overrides a remembered fullscreen
  bool readOn = false;    // reading aloud goes on with each next page (remembered)
  bool noReadOn = false;  // overrides a remembered --read-on
  speech::VoiceSettings voice;
  bool list = false;
  bool toUtf8 = false;        // the parameters are files to convert
  bool openFolder = false;    // show the program's folder (xdg-open) instead of running
  std::string unpackDir;      // empty: no unpacking
  pc::MachineConfig machine;  // with the program's parameters
};

struct ParseResult {
  bool ok = false;
  Options options;
  std::string error;
};

// The arguments after the program's name. Every argument that begins with
// "--" is a host option, and so is -h; all others are the program's
// parameters, in order (DOS programs take -x and /x as their own).
ParseResult ParseArguments(const std::vector<std::string>& arguments);

// One row of the help table: the option as written ("-h, --help",
// "--dir=DIR") and what it does.
struct HelpRow {
  std::string option;
  std::string meaning;
};
std::vector<HelpRow> HelpRows();

// The --help text: usage, the table in two columns, and the rules for the
// program's folder and drive C with the paths they give on this machine.
std::string HelpText();

// "kalvor02 VERSION".
std::string VersionText();

// The message for a refused command line, with the pointer to --help.
std::string UsageError(const std::string& error);

}  // namespace host
