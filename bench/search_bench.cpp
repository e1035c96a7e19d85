// Searching the whole issue: 14 articles of about 15 KB, the results written
// into the SEARCH.TXT slot.
#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/xms_cache.h"
#include "bench_texts.h"
#include "reader/generated_page.h"
#include "reader/reader_state.h"
#include "reader/search.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

// Measures search throughput in bytes per second over generated and sample texts, next to a bare
// SSE2 scan as a lower bound for the time. The input is built before the timed loop, so only the
// searching is measured. The two benchmarks that call Search start the screen fixture, reset the
// program's global state, and then make the XMS copy where one is wanted. After the loop the
// counts from the last pass are checked, so a run that skipped the work reports an error rather
// than a flattering speed.
constexpr int ArticleCount = 14;
constexpr size_t ArticleBytes = 15 * 1024;

// One generator runs through all the articles, so their texts differ from each other yet are the
// same on every run.
std::vector<FixtureEntry> Issue() {
  BenchRandom random;
  std::vector<FixtureEntry> entries;
  for (int n = 1; n <= ArticleCount; ++n) {
    std::string text = BenchText(random, "Cikk " + std::to_string(n), ArticleBytes);
    // Each text stops at the first line end at or past ArticleBytes: for article 1, an 8-byte
    // title line and 197 lines of 78 bytes give 15,374 bytes, which BenchPagesOf counts as 11
    // pages.
    entries.push_back({"CIKK" + std::to_string(n) + ".TXT", text, BenchPagesOf(text)});
  }
  // The results slot last, so that the results page may grow past it.
  entries.push_back({"SEARCH.TXT", "Keres\r\nalma\r\n", 1});
  return entries;
}

// The argument selects the path: 0 searches without making the XMS copy, 1 makes it first. The
// results slot is left out of the byte count, as it is not an article.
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
    // Done before the loop, so the cost of the copying stays out of the figures.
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
  // "alma" is one of BenchWords, so zero hits means that the texts were not really searched.
  if (SearchCounters.ArticleCount != ArticleCount || SearchCounters.TotalHits == 0) {
    state.SkipWithError("the search did not read every article");
  }
  state.counters["hits"] = SearchCounters.TotalHits;
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_Search)->ArgName("xms")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sample issue's texts, in the order of its manifest, with the results
// slot last so that the results page may grow past it.
std::vector<FixtureEntry> SampleTexts() {
  const std::string folder = KALVOR_SAMPLE_ISSUE_DIR;
  std::ifstream manifest(folder + "/manifest.txt");
  std::vector<FixtureEntry> entries;
  std::string line;
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string slot;
    fields >> name >> slot;
    // Skips blank lines, # comments and lines with a second field; only names standing alone are
    // taken.
    if (name.empty() || name[0] == '#' || !slot.empty()) continue;
    // The length test comes first because size() - 4 would wrap round for a shorter name.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".TXT") continue;
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entries.push_back({name, text, BenchPagesOf(text)});
  }
  entries.push_back({"SEARCH.TXT", "Keres\r\nalma\r\n", 1});
  return entries;
}

void BM_SearchSampleIssue(benchmark::State& state) {
  const std::vector<FixtureEntry> entries = SampleTexts();
  // With no manifest to read, SampleTexts returns just the results slot, and this catches it.
  if (entries.size() < 10) {
    state.SkipWithError("the sample issue folder is not built (target kalvor_sample_issue)");
    return;
  }
  StartScreenFixture(entries);
  ResetShell();
  ResetReader();
  ResetSearch();
  ResetGeneratedPage();
  UploadArchive();
  int64_t bytes = 0;
  // Directory rows count from 1. The sizes come from the rows SearchableArticle accepts, so the
  // rate covers only those texts.
  for (uint16_t row = 1; row <= Archive.RowCount; ++row) {
    if (SearchableArticle(row)) bytes += DirRow(row).Size;
  }
  for (auto _ : state) {
    Search("alma");
    benchmark::DoNotOptimize(SearchCounters.TotalHits);
    benchmark::ClobberMemory();
  }
  if (!Xms.XmsInUse || SearchCounters.ArticleNumber != SearchCounters.ArticleCount ||
      SearchCounters.ArticleCount < 10) {
    state.SkipWithError("the search did not read every article from the XMS copy");
  }
  state.counters["searched_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SearchSampleIssue)->Unit(benchmark::kMicrosecond);

// The floor for the search: the bytes of the same articles, already in
// memory, looked at sixteen at a time for the term's first two letters in
// either case (an SSE2 filter that only counts the places where a match may
// start; the search does that and more).
size_t CountLetterPairs(const uint8_t* bytes, size_t size, char first, char second) {
  const __m128i upperFirst = _mm_set1_epi8(static_cast<char>(first & ~0x20));
  const __m128i lowerFirst = _mm_set1_epi8(static_cast<char>(first | 0x20));
  const __m128i upperSecond = _mm_set1_epi8(static_cast<char>(second & ~0x20));
  const __m128i lowerSecond = _mm_set1_epi8(static_cast<char>(second | 0x20));
  size_t pairs = 0;
  size_t at = 0;
  // Both loads together touch 17 bytes, since the second starts one byte later. Stepping by 16
  // tests each start position once: for 20 bytes one block covers starts 0 to 15, and the tail
  // loop takes 16 to 18.
  for (; at + 17 <= size; at += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + 1));
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(here, upperFirst), _mm_cmpeq_epi8(here, lowerFirst));
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(next, upperSecond), _mm_cmpeq_epi8(next, lowerSecond));
    // The mask has one bit for each position where both letters match, so its bit count is the
    // number of pairs in the block.
    pairs += static_cast<size_t>(
        __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(a, b)))));
  }
  // Written as at + 1 < size so that an empty input does not wrap round; fewer than two bytes give
  // 0.
  for (; at + 1 < size; ++at) {
    pairs += (bytes[at] | 0x20) == (first | 0x20) && (bytes[at + 1] | 0x20) == (second | 0x20) ? 1 : 0;
  }
  return pairs;
}

void BM_Sse2PairFilter(benchmark::State& state) {
  std::string bytes;
  for (const FixtureEntry& entry : SampleTexts()) {
    // The texts to leave out are listed by name here, while BM_SearchSampleIssue asks
    // SearchableArticle; the two rates compare only while both choose the same texts.
    if (entry.name != "SEARCH.TXT" && entry.name != "BOOKMARK.TXT" && entry.name != "IMPRESUM.TXT" &&
        entry.name != "KILEP.TXT") {
      bytes += entry.bytes;
    }
  }
  if (bytes.size() < 10000) {
    state.SkipWithError("the sample issue folder is not built (target kalvor_sample_issue)");
    return;
  }
  size_t pairs = 0;
  for (auto _ : state) {
    pairs = CountLetterPairs(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 'a', 'l');
    benchmark::DoNotOptimize(pairs);
  }
  if (pairs == 0) state.SkipWithError("no pair was found");
  state.counters["searched_bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Sse2PairFilter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
