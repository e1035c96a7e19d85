// Searching the whole issue: 14 articles of about 15 KB, the results written
// into the SEARCH.TXT slot.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "archive/xms_cache.h"
#include "bench_texts.h"
#include "reader/generated_page.h"
#include "reader/reader_state.h"
#include "reader/search.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

constexpr int ArticleCount = 14;
constexpr size_t ArticleBytes = 15 * 1024;

std::vector<FixtureEntry> Issue() {
  BenchRandom random;
  std::vector<FixtureEntry> entries;
  for (int n = 1; n <= ArticleCount; ++n) {
    std::string text = BenchText(random, "Cikk " + std::to_string(n), ArticleBytes);
    entries.push_back({"CIKK" + std::to_string(n) + ".TXT", text, BenchPagesOf(text)});
  }
  // The results slot last, so that the results page may grow past it.
  entries.push_back({"SEARCH.TXT", "Keres\r\nalma\r\n", 1});
  return entries;
}

void BM_Search(benchmark::State& state) {
  const std::vector<FixtureEntry> entries = Issue();
  int64_t bytes = 0;
  for (const FixtureEntry& entry : entries) {
    if (entry.name != "SEARCH.TXT") bytes += static_cast<int64_t>(entry.bytes.size());
  }
  StartScreenFixture(entries);
  ResetShell();
  ResetReader();
  ResetSearch();
  ResetGeneratedPage();
  if (state.range(0) != 0) {
    UploadArchive();
    if (!Xms.XmsInUse) {
      state.SkipWithError("the XMS copy was not made");
      return;
    }
  }
  for (auto _ : state) {
    Search("alma");
    benchmark::DoNotOptimize(SearchCounters.TotalHits);
    benchmark::ClobberMemory();
  }
  if (SearchCounters.ArticleCount != ArticleCount || SearchCounters.TotalHits == 0) {
    state.SkipWithError("the search did not read every article");
  }
  state.counters["hits"] = SearchCounters.TotalHits;
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_Search)->ArgName("xms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
