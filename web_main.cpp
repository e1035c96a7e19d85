// The program entry of the browser build: the page passes the host options
// (drive C, and a script with its shots folder for a scripted run) and the
// program's parameters; the program runs in its folder on drive C.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/run.h"
#include "platform/pc/machine.h"
#include "platform/web/web_presenter.h"
#include "program_start.h"
#include "shell/program.h"

namespace {

int Run(const host::Options& options) {
  std::vector<script::Step> steps;
  if (!options.scriptPath.empty() && !host::LoadScript(options.scriptPath, steps)) return 2;
  pc::MachineConfig config;
  // A tab is closed without the program's exit: its settings are written as
  // they change.
  host::Options webOptions = options;
  webOptions.machine.keepSettingsAtOnce = true;
  const host::Prepared prepared = host::PrepareMachine(webOptions, config);
  if (!prepared.ok) {
    std::fprintf(stderr, "kalvor02: %s\n", prepared.error.c_str());
    return prepared.exitCode;
  }
  const std::string folder = std::filesystem::current_path().string();
  if (options.scriptPath.empty()) {
    web_presenter::Install(folder);
  } else {
    web_presenter::InstallScripted(std::move(steps), options.shotsDir, folder);
  }
  const int code = host::RunGuarded({RunProgram, RunShutdown});
  pc::FlushPendingEcho();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const host::ParseResult parsed = host::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  int code = 2;
  if (parsed.ok) {
    HandOverTextFont();
    code = Run(parsed.options);
  } else {
    std::fprintf(stderr, "kalvor02: %s\n", parsed.error.c_str());
  }
  web_presenter::Finish(code);
  return code;
}
