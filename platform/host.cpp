/*
 * Turns the host's command line into options and carries one run of the program through to its
 * exit code. ParseArguments checks each option against the table Specs, which also feeds HelpText,
 * and Apply stores its value. Run then loads the script, prepares the machine, starts the window
 * or the headless presenter, runs the program under RunGuarded and ends the presenter again. The
 * script and the drive folder are checked before a presenter starts, so a mistake in either ends
 * the run before anything is shown.
 */
#include "platform/host.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_presenter.h"
#include "platform/headless/script.h"
#include "platform/platform.h"

namespace host {
namespace {

// Decides how an argument is checked: a Flag refuses a value, the other two need one, and a Number
// must also lie in its range.
enum class Kind { Flag, Text, Number };

struct OptionSpec {
  const char* name;
  Kind kind;
  const char* value;  // how the value is written in the help
  const char* help;
};

// A new entry also needs its line in Apply, or the option is accepted and does nothing, and a
// Number needs its limits in NumberRange.
constexpr OptionSpec Specs[] = {
    {"help", Kind::Flag, "", "show these options and end"},
    {"headless", Kind::Flag, "", "run without a window (input only from --script)"},
    {"script", Kind::Text, "FILE", "take input from the script FILE (implies --headless)"},
    {"shots", Kind::Text, "DIR", "folder for the script's shot, text and caption files (default: .)"},
    {"drive-c", Kind::Text, "DIR", "host folder that stands for C:\\ (default: see below)"},
    {"no-vesa", Kind::Flag, "", "a display card without a VESA BIOS"},
    {"no-mouse", Kind::Flag, "", "no mouse driver"},
    {"no-xms", Kind::Flag, "", "no XMS driver"},
    {"xms-kb", Kind::Number, "N", "largest free XMS block in KB (default 32768)"},
    {"conv-kb", Kind::Number, "N", "free conventional memory in KB, 0..640 (default 560)"},
    {"vesa-gran", Kind::Number, "4|16|64", "VESA window granularity in KB (default 64)"},
    {"vesa-split", Kind::Flag, "", "VESA window A write-only, window B read-only"},
    {"scale", Kind::Number, "N", "window scale 1..16 (default: the largest that fits the screen)"},
    {"fullscreen", Kind::Flag, "", "start in fullscreen (Alt+Enter toggles)"},
    {"list", Kind::Flag, "", "print the archive's directory and end"},
    {"unpack", Kind::Text, "DIR", "unpack every entry of the archive into DIR and end"},
};

// Names must match exactly, in lower case and without the dashes. The pointer leads into the
// constant table and stays valid; it is null for an unknown name.
const OptionSpec* FindSpec(std::string_view name) {
  for (const OptionSpec& spec : Specs) {
    if (name == spec.name) return &spec;
  }
  return nullptr;
}

// Both ends belong to the range.
struct Range {
  uint32_t lowest, highest;
};

Range NumberRange(std::string_view name) {
  // The upper limit, 4194303 KB, is the largest whose size in bytes still fits in 32 bits.
  if (name == "xms-kb") return {0, 4 * 1024 * 1024 - 1};
  if (name == "conv-kb") return {0, 640};
  if (name == "scale") return {1, 16};
  // Left for vesa-gran; Apply narrows it further to the three values allowed.
  return {4, 64};
}

// Only digits are accepted, and a number too large for 32 bits fails as well, so the caller must
// not use the value after false.
bool ParseNumber(std::string_view text, uint32_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size();
}

// Applies one option; returns an error message or "".
std::string Apply(Options& o, std::string_view name, const std::string& value, bool& split) {
  // The split is only noted in the flag, since ParseArguments carries it out after the last
  // option.
  pc::MachineConfig& m = o.machine;
  if (name == "help") o.help = true;
  if (name == "headless") o.headless = true;
  if (name == "script") o.scriptPath = value;
  if (name == "shots") o.shotsDir = value;
  if (name == "drive-c") o.driveC = value;
  if (name == "no-vesa") m.vesaPresent = false;
  if (name == "no-mouse") m.mousePresent = false;
  if (name == "no-xms") m.xmsPresent = false;
  if (name == "vesa-split") split = true;
  if (name == "fullscreen") o.fullscreen = true;
  if (name == "list") o.list = true;
  if (name == "unpack") o.unpackDir = value;
  // FindSpec cannot return null here, because ParseArguments has already found the name in the
  // table.
  if (FindSpec(name)->kind != Kind::Number) return "";

  uint32_t number = 0;
  const Range range = NumberRange(name);
  const bool inRange = ParseNumber(value, number) && number >= range.lowest && number <= range.highest;
  if (name == "vesa-gran") {
    // The range alone would let values such as 5 or 32 through.
    if (!inRange || (number != 4 && number != 16 && number != 64)) {
      return "--vesa-gran must be 4, 16 or 64, not '" + value + "'";
    }
    m.granularityKB = static_cast<uint16_t>(number);
    return "";
  }
  if (!inRange) {
    return "--" + std::string(name) + " must be a whole number from " + std::to_string(range.lowest) +
           " to " + std::to_string(range.highest) + ", not '" + value + "'";
  }
  if (name == "xms-kb") m.xmsFreeKB = number;
  if (name == "conv-kb") m.conventionalFreeKB = number;
  if (name == "scale") o.scale = static_cast<int>(number);
  return "";
}

bool ReadFile(const std::string& path, std::string& text) {
  // A folder opens like a file here and reads as nothing.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // With an empty file this sets the fail bit of buffer, not of in, so the file still counts as
  // read and gives a script without steps.
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// The steps are replaced only on success. A mistake in the script is reported with its place, as
// in "demo.txt:3: usage: move X Y".
bool LoadScript(const std::string& path, std::vector<script::Step>& steps, std::string& error) {
  std::string text;
  if (!ReadFile(path, text)) {
    error = "cannot read the script " + path;
    return false;
  }
  script::ParseResult parsed = script::Parse(text);
  if (!parsed.ok) {
    error = path + ":" + std::to_string(parsed.errorLine) + ": " + parsed.error;
    return false;
  }
  steps = std::move(parsed.steps);
  return true;
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  bool split = false;
  for (const std::string& argument : arguments) {
    // A single dash does not make an option: such an argument goes to the program like any other
    // parameter.
    if (!argument.starts_with("--")) {
      o.machine.parameters.push_back(argument);
      continue;
    }
    const size_t equals = argument.find('=');
    // In "--scale=2" the equals sign is at index 7, so the name is the 5 characters from index 2.
    // Only the first equals sign counts; later ones belong to the value.
    const std::string name = argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    const bool hasValue = equals != std::string::npos;
    const std::string value = hasValue ? argument.substr(equals + 1) : std::string();
    const OptionSpec* spec = FindSpec(name);
    if (spec == nullptr) {
      result.error = "unknown option '" + argument + "'";
      return result;
    }
    if (spec->kind == Kind::Flag && hasValue) {
      result.error = "--" + name + " takes no value";
      return result;
    }
    // Catches both "--script" and "--script=", since the value is empty in either case.
    if (spec->kind != Kind::Flag && value.empty()) {
      result.error = "--" + name + " needs a value: --" + name + "=" + spec->value;
      return result;
    }
    result.error = Apply(o, name, value, split);
    // The options applied before the error stay in the result, so a caller has to look at ok
    // first.
    if (!result.error.empty()) return result;
  }
  // Done after the loop so that it works on the finished configuration, in whatever order the
  // options came.
  if (split) pc::UseSplitWindows(o.machine);
  if (!o.scriptPath.empty()) o.headless = true;
  result.ok = true;
  return result;
}

std::string HelpText() {
  std::string text =
      "Usage: kalvor02 [HOST OPTIONS] [PARAMETERS...]\n"
      "Arguments that begin with -- are for the host; all others are the program's\n"
      "parameters (NOXMS, NOSOUND, NOANIM, KIMENT).\n\n"
      "Host options:\n";
  for (const OptionSpec& spec : Specs) {
    std::string left = std::string("  --") + spec.name;
    if (spec.kind != Kind::Flag) left += std::string("=") + spec.value;
    // Pads the first column only; a longer option keeps its full text and pushes its help to the
    // right.
    if (left.size() < 22) left.resize(22, ' ');
    text += left + " " + spec.help + "\n";
  }
  text +=
      "\nWithout --drive-c, C:\\ is $XDG_DATA_HOME/kalvor02/drive-c, or\n"
      "~/.local/share/kalvor02/drive-c, created when first needed.\n"
      "Scripts and the host options are described in docs/scripts.md.\n";
  return text;
}

// An empty variable counts as unset. An empty result means that there is no folder for drive C.
std::string DefaultDriveC(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is to be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return (std::filesystem::path(xdgDataHome) / "kalvor02" / "drive-c").string();
  }
  if (home != nullptr && home[0] != '\0') {
    return (std::filesystem::path(home) / ".local" / "share" / "kalvor02" / "drive-c").string();
  }
  return "";
}

bool PrepareMachine(const Options& options, pc::MachineConfig& config, std::string& error) {
  // Works on a copy, so the folder chosen below does not alter the options.
  config = options.machine;
  std::error_code problem;
  if (!options.driveC.empty()) {
    // A folder named by the user must exist already: it is not created, and its absence ends the
    // run.
    if (!std::filesystem::is_directory(options.driveC, problem)) {
      error = "--drive-c: " + options.driveC + " is not a folder";
      return false;
    }
    config.driveCRoot = options.driveC;
  } else {
    // The default folder is treated more mildly: if it cannot be created, a message is printed and
    // the run goes on with an empty root, without drive C.
    config.driveCRoot = DefaultDriveC(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!config.driveCRoot.empty() && !std::filesystem::is_directory(config.driveCRoot, problem)) {
      std::filesystem::create_directories(config.driveCRoot, problem);
      if (problem) {
        std::fprintf(stderr, "kalvor02: cannot create %s (%s); drive C: is absent\n",
                     config.driveCRoot.c_str(), problem.message().c_str());
        config.driveCRoot.clear();
      }
    }
  }
  // Comes last, because the reset has to see the final drive root.
  pc::ResetMachine(config);
  return true;
}

// A plain return from the program counts as exit code 0, and a ProgramExit supplies its own code.
int RunGuarded(const ProgramEntry& program) {
  try {
    program.run();
    return 0;
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  } catch (const platform::WindowClosed&) {
  }
  try {
    // Reached only after WindowClosed. It needs a try block of its own, because the handlers above
    // do not catch what is thrown after their block, and the shutdown may end with a ProgramExit
    // too.
    program.shutdown();
    return 0;
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
}

int Run(const Options& options, const ProgramEntry& program, const WindowBackend* window) {
  std::string error;
  std::vector<script::Step> steps;
  if (!options.scriptPath.empty() && !LoadScript(options.scriptPath, steps, error)) {
    std::fprintf(stderr, "kalvor02: %s\n", error.c_str());
    return 2;
  }
  pc::MachineConfig config;
  if (!PrepareMachine(options, config, error)) {
    std::fprintf(stderr, "kalvor02: %s\n", error.c_str());
    return 2;
  }
  bool windowOpen = false;
  // The window is tried only when headless was not asked for and a backend was handed in;
  // otherwise the run is headless without a message.
  if (!options.headless && window != nullptr) {
    windowOpen = window->open(options.scale, options.fullscreen);
    if (!windowOpen) {
      std::fprintf(stderr, "kalvor02: no display can be opened; running without a window, without VESA\n");
      config.vesaPresent = false;
      // The machine was reset before the window was tried, so it is reset again to take over the
      // missing VESA BIOS.
      pc::ResetMachine(config);
    }
  }
  if (windowOpen) {
    window->install();
  } else {
    // Without a script the list of steps is empty. It is moved out and not used again.
    headless::Start(std::move(steps), options.shotsDir);
  }
  // After the window opened, so that these handlers replace any of its own.
  pc::CloseOnHostSignals();
  const int code = RunGuarded(program);
  pc::FlushPendingEcho();
  // The same flag that chose the presenter at the start chooses how it is ended, so each start
  // meets its own end.
  if (windowOpen) {
    window->close();
  } else {
    headless::Stop();
  }
  return code;
}

}  // namespace host
