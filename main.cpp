// The program entry: host options, the presenter, and the program itself.
#include <cstdio>
#include <string>
#include <vector>

#include "inspect.h"
#include "platform/host/exported_text.h"
#include "platform/host/open_folder.h"
#include "platform/host/run.h"
#include "platform/host/window_loader.h"
#include "platform/pc/charset.h"
#include "program_start.h"
#include "shell/program.h"

namespace {

// The archive services read the archive from the current directory without
// starting the program.
int Inspect(const host::Options& options) {
  pc::MachineConfig config;
  const host::Prepared prepared = host::PrepareMachine(options, config);
  if (!prepared.ok) {
    std::fprintf(stderr, "kalvor02: %s\n", prepared.error.c_str());
    return prepared.exitCode;
  }
  if (options.list) ListDirectory(stdout);
  if (options.unpackDir.empty()) return 0;
  return UnpackArchive(options.unpackDir.c_str(), charset::BytesToUtf8(BuiltInIssueTitle).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const host::ParseResult parsed = host::ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok) {
    std::fputs(host::UsageError(parsed.error).c_str(), stderr);
    return 2;
  }
  const host::Options& options = parsed.options;
  if (options.help) {
    std::fputs(host::HelpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(host::VersionText().c_str(), stdout);
    return 0;
  }
  if (options.toUtf8) return host::ConvertFilesToUtf8(options.machine.parameters);
  if (options.openFolder) return host::OpenProgramFolder(options.programDir);
  if (options.list || !options.unpackDir.empty()) return Inspect(options);
  HandOverTextFont();
  // Only a run with a window loads the window presenter, and SDL with it.
  const host::WindowBackend* window = options.headless ? nullptr : host::LoadWindowBackend();
  return host::Run(options, {RunProgram, RunShutdown}, window);
}
