/*
 * Runs the program headless on a given archive, repeatably in one process. Files are prepared
 * first, then machine and modules are reset, then the scripted feed starts, so no run sees the
 * previous one's settings.
 */
#include "fuzz/fuzz_program.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "fuzz/fuzz_folder.h"
#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "platform/headless/headless_presenter.h"
#include "platform/host/run.h"
#include "reader/config.h"
#include "reader/generated_page.h"
#include "reader/reader_state.h"
#include "shell/main_loop.h"
#include "shell/program.h"

namespace fuzz {
namespace {

// Module state lives in globals that outlive a run; a module missing here would carry its state
// into the next.
void ResetModules() {
  ResetArchive();
  ResetEntryReader();
  ResetXms();
  ResetFramebuffer();
  ResetPictures();
  ResetCursor();
  ResetMouse();
  ResetButtonStates();
  ResetShell();
  ResetReader();
  ResetConfig();
  ResetGeneratedPage();
}

}  // namespace

const std::string& SampleArchive() {
  // Read once, at the first call; a file that cannot be opened gives an empty string.
  static const std::string bytes = [] {
    std::ifstream in(KALVOR_FUZZ_SAMPLE_ARCHIVE, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

void RunProgram(const std::string& archive, pc::MachineConfig config, std::vector<script::Step> steps) {
  const std::string& folder = RunFolder();
  std::filesystem::remove(folder + "/kalvor02.CFG");
  std::filesystem::remove(folder + "/kalvor02.$$$");
  {
    // The block's end closes the stream, flushing the archive before the program starts.
    std::ofstream out(folder + "/kalvor02.DAT", std::ios::binary | std::ios::trunc);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
  }
  config.currentDirectory = folder;
  pc::ResetMachine(config);
  ResetModules();
  headless::Start(std::move(steps), folder + "/shots");
  // The leading :: picks the global RunProgram; without it this function would name itself.
  host::RunGuarded({::RunProgram, RunShutdown});
  pc::FlushPendingEcho();
  headless::Stop();
}

}  // namespace fuzz
