// Creating many files in one folder through the DOS services, as the batch
// save does: the cost per file should not grow with the files already there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "fixture_archive.h"
#include "platform/pc/dos_paths.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

void BM_CreateFiles(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::string folder = MakeTempFolder();
  pc::MachineConfig config;
  config.driveCRoot = folder;
  config.currentDirectory = folder;
  pc::ResetMachine(config);
  const char text[] = "Tartalom\r\n";
  int made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    state.ResumeTiming();
    for (int n = 0; n < count; ++n) {
      const std::string name = "CIKK" + std::to_string(n) + ".TXT";
      platform::DosHandle handle = 0;
      uint16_t written = 0;
      if (platform::DosCreate(name.c_str(), 0, handle) != 0) continue;
      platform::DosWrite(handle, text, sizeof text - 1, written);
      platform::DosClose(handle);
    }
    made = static_cast<int>(pc::dospath::FolderEntries(folder).size());
  }
  if (made != count) state.SkipWithError("not every file was made");
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateFiles)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
