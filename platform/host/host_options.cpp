/*
 * Turns the command line into Options and builds the texts for help, version and usage errors.
 * ParseArguments sends plain arguments to the program's parameters, looks up the others in Specs,
 * checks whether a value is due and lets Apply store it; it stops at the first error. What depends
 * on several options is settled after the last argument. HelpRows is built from the same table, so
 * an option added there shows up in the help by itself.
 */
#include "platform/host/host_options.h"

#include <charconv>
#include <filesystem>

#include "platform/host/program_folder.h"
#include "platform/speech/espeak_voice.h"

#ifndef KALVOR_VERSION
// Used when the build does not define the version. A definition from the build must be a quoted
// string too, because VersionText appends it to text.
#define KALVOR_VERSION "0"
#endif

namespace host {
namespace {

// Decides what ParseArguments demands: no value for a Flag, a non-empty one for the others. A
// Number is also checked against its range in Apply.
enum class Kind { Flag, Text, Number };

struct OptionSpec {
  const char* name;
  Kind kind;
  const char* value;  // how the value is written in the help
  const char* help;
};

// The table only makes an option known; its effect is a line in Apply, and a Number takes its
// limits from NumberRange.
constexpr OptionSpec Specs[] = {
    {"help", Kind::Flag, "", "show these options and end"},
    {"version", Kind::Flag, "", "show the program's version and end"},
    {"dir", Kind::Text, "DIR", "run in DIR: archive, settings and exports are there"},
    {"headless", Kind::Flag, "", "run without a window (input only from --script)"},
    {"script", Kind::Text, "FILE", "take input from the script FILE (implies --headless)"},
    {"shots", Kind::Text, "DIR", "folder for the files the script writes (.)"},
    {"drive-c", Kind::Text, "DIR", "host folder that stands for C:\\ (default: see below)"},
    {"no-vesa", Kind::Flag, "", "a display card without a VESA BIOS (needs no display)"},
    {"no-mouse", Kind::Flag, "", "no mouse driver"},
    {"no-xms", Kind::Flag, "", "no XMS driver"},
    {"xms-kb", Kind::Number, "N", "largest free XMS block in KB (default 32768)"},
    {"conv-kb", Kind::Number, "N", "free conventional memory in KB, 0..640 (default 560)"},
    {"vesa-gran", Kind::Number, "4|16|64", "VESA window granularity in KB (default 64)"},
    {"vesa-split", Kind::Flag, "", "VESA window A write-only, window B read-only"},
    {"scale", Kind::Number, "N", "window scale 1..16, at most what fits (remembered)"},
    {"fullscreen", Kind::Flag, "", "start in fullscreen (Alt+Enter toggles; remembered)"},
    {"windowed", Kind::Flag, "", "start in a window, whatever was remembered"},
    {"read-on", Kind::Flag, "", "Ctrl+R reads each next page too (remembered)"},
    {"no-read-on", Kind::Flag, "", "Ctrl+R reads only the page shown, not the next ones"},
    {"speech-rate", Kind::Number, "N", "reading aloud in N words a minute, 80..450 (175)"},
    {"voice", Kind::Text, "NAME", "espeak-ng voice for reading aloud (hu)"},
    {"list", Kind::Flag, "", "print the archive's directory and end"},
    {"unpack", Kind::Text, "DIR", "unpack every entry of the archive into DIR and end"},
    {"to-utf8", Kind::Flag, "", "print exported texts in UTF-8 with LF ends, and end"},
    {"open", Kind::Text, "NAME[:PAGE]", "start at that text's page, skipping the intro's wait"},
    {"open-folder", Kind::Flag, "", "open the program's folder in the file manager, and end"},
};

// Compares the whole name, so shortened options are unknown. Returns null when nothing matches.
const OptionSpec* FindSpec(std::string_view name) {
  for (const OptionSpec& spec : Specs) {
    if (name == spec.name) return &spec;
  }
  return nullptr;
}

struct Range {
  uint32_t lowest, highest;
};

Range NumberRange(std::string_view name) {
  // That is 4194303 KB, the largest size that still fits in 32 bits when counted in bytes.
  if (name == "xms-kb") return {0, 4 * 1024 * 1024 - 1};
  if (name == "conv-kb") return {0, 640};
  if (name == "scale") return {1, 16};
  // Taken from the speech module, while the help text in Specs writes the limits out as numbers; a
  // change there has to be repeated in the table.
  if (name == "speech-rate") return {speech::SlowestRate, speech::FastestRate};
  // What remains is vesa-gran, whose exact values are checked in Apply.
  return {4, 64};
}

// False for an empty text, for anything but digits and for a number beyond 32 bits.
bool ParseNumber(std::string_view text, uint32_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size();
}

// NAME[:PAGE]: a page too large for the program's page numbers asks for its
// last page, as any page beyond the text's last does.
std::string ApplyOpen(pc::MachineConfig& m, const std::string& value) {
  // The last colon separates the page, so "A:B:3" is page 3 of "A:B". Without a colon the cut
  // below takes the whole value as the name.
  const size_t colon = value.rfind(':');
  m.openAsked = true;
  m.openName = value.substr(0, colon);
  // Stays 0 when no page is given, so NAME and NAME:0 ask for the same thing.
  m.openPage = 0;
  if (colon == std::string::npos) return "";
  const std::string page = value.substr(colon + 1);
  if (page.empty() || page.find_first_not_of("0123456789") != std::string::npos) {
    return "--open takes NAME or NAME:PAGE with a page number, not '" + value + "'";
  }
  uint32_t number = 0;
  // Both ways of being too large end at 65535: 70000 fails the comparison, and 99999999999 already
  // fails in ParseNumber.
  m.openPage = ParseNumber(page, number) && number <= 0xFFFF ? static_cast<uint16_t>(number) : 0xFFFF;
  return "";
}

// Applies one option; returns an error message or "".
std::string Apply(Options& o, std::string_view name, const std::string& value, bool& split) {
  pc::MachineConfig& m = o.machine;
  if (name == "help") o.help = true;
  if (name == "version") o.version = true;
  if (name == "dir") o.programDir = value;
  if (name == "headless") o.headless = true;
  if (name == "script") o.scriptPath = value;
  if (name == "shots") o.shotsDir = value;
  if (name == "drive-c") o.driveC = value;
  if (name == "no-vesa") m.vesaPresent = false;
  if (name == "no-mouse") m.mousePresent = false;
  if (name == "no-xms") m.xmsPresent = false;
  if (name == "vesa-split") split = true;
  // Each of two opposite options clears the other, so the last one on the command line wins. With
  // neither given both stay false, which keeps "not said" apart from a choice. The read-on pair
  // below works the same way.
  if (name == "fullscreen") o.fullscreen = true, o.windowed = false;
  if (name == "windowed") o.windowed = true, o.fullscreen = false;
  if (name == "list") o.list = true;
  if (name == "unpack") o.unpackDir = value;
  if (name == "to-utf8") o.toUtf8 = true;
  if (name == "open-folder") o.openFolder = true;
  if (name == "read-on") o.readOn = true, o.noReadOn = false;
  if (name == "no-read-on") o.noReadOn = true, o.readOn = false;
  if (name == "voice") o.voice.voice = value;
  // Returns at once because the value has its own form and its own error message.
  if (name == "open") return ApplyOpen(m, value);
  // The name is known to be in the table, as ParseArguments looked it up before the call.
  if (FindSpec(name)->kind != Kind::Number) return "";

  uint32_t number = 0;
  const Range range = NumberRange(name);
  const bool inRange = ParseNumber(value, number) && number >= range.lowest && number <= range.highest;
  if (name == "vesa-gran") {
    // Needed besides the range, which would accept 8 or 32.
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
  if (name == "speech-rate") o.voice.rate = static_cast<int>(number);
  return "";
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& o = result.options;
  bool split = false;
  for (const std::string& argument : arguments) {
    // The one short option; any other argument with a single dash becomes a parameter of the
    // program.
    if (argument == "-h") {
      o.help = true;
      continue;
    }
    if (!argument.starts_with("--")) {
      // Parameters keep their order. With --to-utf8 they are the files to convert.
      o.machine.parameters.push_back(argument);
      continue;
    }
    const size_t equals = argument.find('=');
    // For "--open=TEXT:3" the equals sign is at index 6, so the name is the 4 characters from
    // index 2 and the value is "TEXT:3".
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
    // An option without an equals sign and one with nothing after it are refused alike; the
    // message shows the expected form from the table.
    if (spec->kind != Kind::Flag && value.empty()) {
      result.error = "--" + name + " needs a value: --" + name + "=" + spec->value;
      return result;
    }
    result.error = Apply(o, name, value, split);
    // The options read so far remain in the result, and ok stays false.
    if (!result.error.empty()) return result;
  }
  // Waits for the end of the loop so that the other machine options are in place, whatever their
  // order.
  if (split) pc::UseSplitWindows(o.machine);
  if (!o.scriptPath.empty()) o.headless = true;
  // Can only be judged now, since the files may come before or after the option. Asking for help
  // or the version needs no files.
  if (o.toUtf8 && o.machine.parameters.empty() && !o.help && !o.version) {
    result.error = "--to-utf8 needs the files to convert: --to-utf8 FILE...";
    return result;
  }
  result.ok = true;
  return result;
}

std::vector<HelpRow> HelpRows() {
  std::vector<HelpRow> rows;
  for (const OptionSpec& spec : Specs) {
    // The name is wrapped in a string because comparing two char pointers would compare addresses,
    // not text.
    std::string option = std::string(spec.name) == "help" ? "-h, --help" : std::string("--") + spec.name;
    if (spec.kind != Kind::Flag) option += std::string("=") + spec.value;
    // The files are separate arguments and not a value after an equals sign, so the table entry is
    // a Flag and they are added here.
    if (std::string(spec.name) == "to-utf8") option += " FILE...";
    rows.push_back({option, spec.help});
  }
  return rows;
}

std::string HelpText() {
  std::string text =
      "Usage: kalvor02 [OPTION...] [PARAMETER...]\n"
      "Reads the electronic magazine %[kal-vor]% #02 in a window of 640x480 pixels.\n"
      "Arguments that begin with -- are the host's options; all others are the\n"
      "program's own parameters: NOXMS, NOSOUND, NOANIM, KIMENT (save every article).\n\n"
      "Options:\n";
  for (const HelpRow& row : HelpRows()) {
    // The two leading blanks count towards the width of the column.
    std::string left = "  " + row.option;
    // Two columns; an option too wide for the first one gets a line of its own.
    if (left.size() > 24) {
      text += left + "\n";
      left.clear();
    }
    // The column is 26 wide and holds at most 24 characters, so at least two blanks stand before
    // the meaning. After an option with its own line it is all blanks.
    left.resize(26, ' ');
    text += left + row.meaning + "\n";
  }
  text += "\n" + FolderRules();
  const FolderPlaces places = DefaultPlaces();
  std::error_code problem;
  // With the error code passed in, a missing or unreachable file gives false instead of an
  // exception, and the help is still printed.
  const bool installed = std::filesystem::is_regular_file(places.installedArchive, problem);
  text += "\nOn this machine:\n  per-user folder   " +
          (places.userFolder.empty() ? "(none)" : places.userFolder) + "\n  installed issue   " +
          places.installedArchive + (installed ? "" : " (not installed)") + "\n";
  return text;
}

std::string VersionText() { return std::string("kalvor02 ") + KALVOR_VERSION + "\n"; }

// Expects the bare message from ParseArguments, without the program's name or a line end.
std::string UsageError(const std::string& error) {
  return "kalvor02: " + error + "\nTry 'kalvor02 --help' for the options.\n";
}

}  // namespace host
