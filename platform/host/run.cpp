#include "platform/host/run.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_presenter.h"
#include "platform/headless/script.h"
#include "platform/host/window_settings.h"
#include "platform/host/written_files.h"
#include "platform/platform.h"
#include "platform/speech/reading.h"

namespace host {
namespace {

// The exit code of a script that could not be carried out.
constexpr int ScriptFailedCode = 2;

bool ReadFile(const std::string& path, std::string& text) {
  // A folder opens like a file here and reads as nothing.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Whether the program will get as far as its graphics: not without a VESA
// BIOS or the archive, nor for the save of all articles, all of which end in
// text mode (the parameter words are matched as the program matches them).
bool NeedsScreen(const pc::MachineConfig& config, bool archiveFound) {
  if (!config.vesaPresent || !archiveFound) return false;
  for (std::string parameter : config.parameters) {
    for (char& c : parameter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (parameter.find("KIMENT") != std::string::npos) return false;
  }
  return true;
}

}  // namespace

Prepared PrepareMachine(const Options& options, pc::MachineConfig& config) {
  Prepared prepared;
  config = options.machine;
  FolderPlaces places = DefaultPlaces();
  places.dirOption = options.programDir;
  const FolderChoice choice = ChooseProgramFolder(places);
  if (!choice.error.empty()) {
    prepared.error = choice.error;
    prepared.exitCode = 2;
    return prepared;
  }
  if (!choice.note.empty()) std::fprintf(stderr, "kalvor02: %s\n", choice.note.c_str());
  if (choice.archiveFound) {
    const std::string archive = FindInFolder(choice.folder, ArchiveName);
    // Another run shows this issue: the program stops at once, without a window.
    prepared.archiveHeld = pc::LockHolder(archive) != 0;
    // The program still starts: its banner and its own message come first,
    // and the host's detail follows them.
    const std::string why = WhyArchiveCannotOpen(archive);
    if (!why.empty())
      prepared.archiveDetail = archive + " is there but cannot be opened for reading and writing: " + why;
  } else {
    std::string looked;
    for (const std::string& place : choice.searched) looked += "\n  " + place;
    std::fprintf(stderr, "kalvor02: %s is in none of the places looked at:%s\n", ArchiveName, looked.c_str());
  }
  prepared.archiveFound = choice.archiveFound && prepared.archiveDetail.empty();
  config.currentDirectory = choice.folder;

  std::error_code problem;
  if (!options.driveC.empty()) {
    if (!std::filesystem::is_directory(options.driveC, problem)) {
      prepared.error = "--drive-c: " + options.driveC + " is not a folder";
      prepared.exitCode = 2;
      return prepared;
    }
    config.driveCRoot = options.driveC;
  } else {
    config.driveCRoot = places.userFolder;
    if (!config.driveCRoot.empty() && !std::filesystem::is_directory(config.driveCRoot, problem)) {
      std::filesystem::create_directories(config.driveCRoot, problem);
      if (problem) {
        std::fprintf(stderr, "kalvor02: cannot create %s (%s); drive C: is absent\n",
                     config.driveCRoot.c_str(), problem.message().c_str());
        config.driveCRoot.clear();
      }
    }
  }
  pc::ResetMachine(config);
  prepared.ok = true;
  return prepared;
}

int RunGuarded(const ProgramEntry& program) {
  try {
    program.run();
    return 0;
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  } catch (const platform::WindowClosed&) {
  }
  try {
    program.shutdown();
    return 0;
  } catch (const platform::ProgramExit& exit) {
    return exit.code;
  }
}

bool LoadScript(const std::string& path, std::vector<script::Step>& steps) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::fprintf(stderr, "kalvor02: cannot read the script %s\n", path.c_str());
    return false;
  }
  script::ParseResult parsed = script::Parse(text);
  if (!parsed.ok) {
    std::fprintf(stderr, "kalvor02: %s:%d: %s\n", path.c_str(), parsed.errorLine, parsed.error.c_str());
    return false;
  }
  steps = std::move(parsed.steps);
  return true;
}

int Run(const Options& options, const ProgramEntry& program, const WindowBackend* window) {
  std::vector<script::Step> steps;
  if (!options.scriptPath.empty() && !LoadScript(options.scriptPath, steps)) return 2;
  pc::MachineConfig config;
  const Prepared prepared = PrepareMachine(options, config);
  if (!prepared.ok) {
    std::fprintf(stderr, "kalvor02: %s\n", prepared.error.c_str());
    return prepared.exitCode;
  }
  const bool wantsWindow = !options.headless && window != nullptr && !prepared.archiveHeld &&
                           NeedsScreen(config, prepared.archiveFound);
  bool windowOpen = false;
  const std::string settingsPath = WindowSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  WindowChoice choice;
  bool readOn = options.readOn;
  if (wantsWindow) {
    choice =
        ApplyOptions(LoadWindowChoice(settingsPath), options.scale, options.fullscreen, options.windowed);
    choice = ApplyReadOn(choice, options.readOn, options.noReadOn);
    readOn = choice.readOn;
    windowOpen = window->open(choice.scale, choice.fullscreen);
    if (!windowOpen) {
      std::fprintf(stderr, "kalvor02: no display: set DISPLAY, or run with --headless\n");
      return 1;
    }
  }
  speech::UseSettings({options.voice, readOn});
  if (windowOpen) {
    window->install();
  } else {
    headless::Start(std::move(steps), options.shotsDir);
  }
  // After the window opened, so that these handlers replace any of its own.
  pc::CloseOnHostSignals();
  pc::AnswerRequestsToComeForward();
  const int code = RunGuarded(program);
  pc::FlushPendingEcho();
  if (!prepared.archiveDetail.empty()) std::fprintf(stderr, "kalvor02: %s\n", prepared.archiveDetail.c_str());
  // A run at the terminal (KIMENT, or without a VESA display) says what it
  // wrote; a window says it as it goes, and a script's run is checked by its files.
  if (!windowOpen && options.scriptPath.empty()) {
    const std::string written = DescribeWrites(pc::TakeCreatedFiles());
    if (!written.empty()) std::fprintf(stderr, "kalvor02: %s\n", written.c_str());
  }
  if (windowOpen) {
    WindowChoice last = choice;
    if (window->fullscreen != nullptr) last.fullscreen = window->fullscreen();
    window->close();
    if (!(last == LoadWindowChoice(settingsPath))) SaveWindowChoice(settingsPath, last);
    return code;
  }
  // A shot or text the script asked for that could not be written fails the
  // run as a script mistake does, unless the program's own code says more.
  const bool stepsFailed = !headless::Failures().empty();
  headless::Stop();
  return code == 0 && stepsFailed ? ScriptFailedCode : code;
}

}  // namespace host
