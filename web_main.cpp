// The program entry of the browser build: the page passes the host options
// (drive C, and a script with its shots folder for a scripted run) and the
// program's parameters; the program runs in its folder on drive C.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "platform/host/run.h"
#include "platform/pc/machine.h"
#include "platform/pc/text_font.h"
#include "platform/web/web_presenter.h"
#include "shell/program.h"

namespace {

void HandOverTextFont() {
  uint8_t glyphs[256][16];
  TextScreenGlyphs(glyphs);
  platform::SetTextModeFont(glyphs);
}

bool LoadScript(const std::string& path, std::vector<script::Step>& steps) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const script::ParseResult parsed = script::Parse(text.str());
  if (!in || !parsed.ok) {
    std::fprintf(stderr, "kalvor02: %s:%d: %s\n", path.c_str(), parsed.errorLine, parsed.error.c_str());
    return false;
  }
  steps = parsed.steps;
  return true;
}

int Run(const host::Options& options) {
  std::vector<script::Step> steps;
  if (!options.scriptPath.empty() && !LoadScript(options.scriptPath, steps)) return 2;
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
