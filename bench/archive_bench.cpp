// Reading entries out of the archive: walking a text byte by byte through
// the 30,000-byte window, from the file and from the XMS copy, and copying a
// large entry to a file.
#include <benchmark/benchmark.h>

#include <string>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "bench_texts.h"
#include "screen_fixture.h"

namespace {

// At 102,400 bytes or a little more, the text is over three times the 30,000-byte window, so one
// walk cannot be served from a single fill.
constexpr size_t WalkedTextBytes = 100 * 1024;
constexpr size_t ExportedBytes = 316789;

enum Source : int64_t { FromFile = 0, FromXms = 1 };

void BM_WalkText(benchmark::State& state) {
  BenchRandom random;
  const std::string text = BenchText(random, "Hossz\xA3 cikk", WalkedTextBytes);
  StartScreenFixture({{"ELEJE.PCX", std::string(5000, 'x')}, {"HOSSZU.TXT", text, BenchPagesOf(text)}});
  if (state.range(0) == FromXms) {
    UploadArchive();
    // Without this check a failed upload would let the run be timed and reported under the XMS
    // label.
    if (!Xms.XmsInUse) {
      state.SkipWithError("the XMS copy was not made");
      return;
    }
  }
  const uint16_t row = FindEntry("HOSSZU.TXT");
  const auto size = static_cast<int32_t>(text.size());
  uint32_t sum = 0;
  for (auto _ : state) {
    LoadEntryHead(row);
    // Both positions count from 1, hence the "- 1" at the read. The loop only ever moves bufPos
    // up, so RefillTextWindow has to bring it back into the window before the byte is taken.
    int32_t bufPos = 1;
    for (int32_t absPos = 1; absPos <= size; ++absPos) {
      RefillTextWindow(absPos, bufPos);
      sum += EntryReader.TextBuffer[bufPos - 1];
      ++bufPos;
    }
    benchmark::DoNotOptimize(sum);
  }
  uint32_t expected = 0;
  for (char c : text) expected += static_cast<uint8_t>(c);
  // sum runs on over every iteration and wraps at 32 bits. The product wraps the same way, so the
  // two agree however many iterations were timed.
  if (sum != expected * static_cast<uint32_t>(state.iterations()))
    state.SkipWithError("the walk read wrong bytes");
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WalkText)->ArgName("xms")->Arg(FromFile)->Arg(FromXms)->Unit(benchmark::kMillisecond);

void BM_ExportEntry(benchmark::State& state) {
  BenchRandom random;
  std::string bytes(ExportedBytes, '\0');
  for (char& c : bytes) c = static_cast<char>(random.Below(256));
  const Fixture fixture = StartScreenFixture({{"NAGY.PCX", bytes}});
  for (auto _ : state) {
    ExportEntry("nagy.pcx");
    benchmark::ClobberMemory();
  }
  // Each export goes to the same name, so this compares what stands there after the last one,
  // outside the timed loop.
  if (ReadHostFile(fixture.folder + "/NAGY.PCX") != bytes) state.SkipWithError("the exported file differs");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ExportedBytes));
}
BENCHMARK(BM_ExportEntry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
