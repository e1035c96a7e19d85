// Drawing the reader's page: 18 lines of 76 characters with colour commands
// and links, with and without a highlight term, and one 80-character line of
// DrawText.
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "bench_texts.h"
#include "graphics/cursor.h"
#include "graphics/text_drawing.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/page_render.h"
#include "reader/reader_loop.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/text_position.h"
#include "reader_screen.h"

namespace {

constexpr std::string_view ColourOn[] = {
    "\xEF"
    "2",
    "\xEF"
    "3",
    "\xEF"
    "4",
    "\xEF"
    "5"};
constexpr std::string_view ColourOff =
    "\xEF"
    "0";

// Two pages of 76-character lines. On page 1 every third line has a word in
// colour, and lines 4, 10 and 16 end with a link; the commands take no
// columns, so every line still shows 76 characters.
std::string PageText() {
  BenchRandom random;
  std::string text = "Olvas\xA2 m\x82r\x82s\r\n";
  for (int line = 1; line <= 2 * LinesPerPage; ++line) {
    std::string body;
    if (line <= LinesPerPage && line % 6 == 4) {
      const std::string label =
          "tov\xA0"
          "bb a " +
          std::to_string(line) + ". cikkre";
      body = BenchLine(random, static_cast<int>(76 - label.size() - 1)) + " ";
      body += "\xEF'CIKK" + std::to_string(line) + ".TXT'" + label + "\xEF\xEF";
    } else if (line <= LinesPerPage && line % 3 == 0) {
      std::string words = BenchLine(random, 76);
      size_t blank = words.find(' ', 20);
      body = words.substr(0, blank + 1) + std::string(ColourOn[line % 4]) + words.substr(blank + 1, 12) +
             std::string(ColourOff) + words.substr(blank + 13);
    } else {
      body = BenchLine(random, 76);
    }
    text += body + "\r\n";
  }
  return text;
}

// The reader state as opening the text at page 1 leaves it: the title line
// read, the reading position on the body's first byte, colours at normal.
ReaderState OpenedPage(const std::string& name) {
  ResetReader();
  OpenText(MakePString<255>(name), 0, 0);
  return Reader;
}

// The test fixture parks the pointer at the screen's bottom right corner,
// where none of it is drawn; a reader's pointer usually stands on the page,
// and DrawPage hides and shows it around the buttons, the page number and
// the text.
void DrawPageBench(benchmark::State& state, bool highlight, bool pointerOnPage) {
  const std::string text = PageText();
  StartReader({{"OLDAL.TXT", text, BenchPagesOf(text)}});
  if (pointerOnPage) pc::SetMouseFromHost(320, 240);
  static ReaderState opened;
  opened = OpenedPage("OLDAL.TXT");
  if (highlight) Assign(opened.HighlightTerm, "alma");
  for (auto _ : state) {
    // Restoring the opened state (a copy of about 16 KB) is part of the
    // timed work; it is small against drawing 1,440 glyph cells.
    Reader = opened;
    DrawPage();
    benchmark::DoNotOptimize(Reader.AbsPos);
    benchmark::DoNotOptimize(pc::VideoMemory()[640 * 300 + 100]);
    benchmark::ClobberMemory();
  }
  if (Reader.LinkCount != 3) state.SkipWithError("the page did not read its three links");
  if (pointerOnPage && !(Cursor.CursorVisible && Cursor.CursorX == 320 && Cursor.CursorY == 240))
    state.SkipWithError("the pointer is not shown on the page");
  const uint8_t* screen = pc::VideoMemory();
  const bool hitShown = std::find(screen + 640 * 100, screen + 640 * 400, HitColour) != screen + 640 * 400;
  if (hitShown != highlight) state.SkipWithError("the highlight is not drawn as asked");
  state.counters["links"] = Reader.LinkCount;
  state.counters["chars_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * LinesPerPage * 76, benchmark::Counter::kIsRate);
}
void BM_DrawPage(benchmark::State& state) { DrawPageBench(state, state.range(0) != 0, false); }
BENCHMARK(BM_DrawPage)->ArgName("highlight")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawPageUnderThePointer(benchmark::State& state) { DrawPageBench(state, false, true); }
BENCHMARK(BM_DrawPageUnderThePointer)->Unit(benchmark::kMicrosecond);

void BM_DrawText80(benchmark::State& state) {
  BenchRandom random;
  const std::string line = BenchLine(random, 80);
  StartReader({});
  uint8_t colour = 147;
  for (auto _ : state) {
    DrawText(1, 200, colour, 0, line);
    colour = colour == 147 ? 148 : 147;
    benchmark::DoNotOptimize(pc::VideoMemory()[640 * 205 + 320]);
    benchmark::ClobberMemory();
  }
  state.counters["chars_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 80, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawText80)->Unit(benchmark::kMicrosecond);

// One line of the page's text area, 80 cells in one colour, as DrawPage hands
// it over: line 5 lies in one bank; line 6 crosses the bank 1/2 edge between
// its rows, so every cell moves the window twice, and one cell has a row
// across the edge; line 13's top row crosses the bank 2/3 edge.
void BM_DrawTextLine(benchmark::State& state) {
  BenchRandom random;
  const std::string line = BenchLine(random, 80);
  StartReader({});
  platform::DeclareTextPlace(platform::TextPlace::Body, ColumnX(0), LineY(1), TextColumns, LinesPerPage);
  uint8_t colours[80];
  std::memset(colours, NormalColour, sizeof colours);
  const uint16_t y = LineY(static_cast<uint8_t>(state.range(0)));
  for (auto _ : state) {
    DrawCells(ColumnX(0), y, Background, reinterpret_cast<const uint8_t*>(line.data()), colours, 80);
    benchmark::DoNotOptimize(pc::VideoMemory()[640 * (y + 5) + 320]);
    benchmark::ClobberMemory();
  }
  const uint8_t* screen = pc::VideoMemory();
  if (std::count(screen + 640 * (y - 1), screen + 640 * (y + 15), NormalColour) == 0)
    state.SkipWithError("the line was not drawn");
}
BENCHMARK(BM_DrawTextLine)->ArgName("line")->Arg(5)->Arg(6)->Arg(13)->Unit(benchmark::kNanosecond);

// The anchor for DrawPage: storing as many bytes as a page's cells cover
// (1,488 cells of 8 x 16 pixels, the text area, title and page number), in
// one memset into video memory.
void BM_MemsetPageBytes(benchmark::State& state) {
  constexpr size_t PageBytes = 1488 * 128;
  StartReader({});
  uint8_t* screen = pc::MutableVideoMemory();
  uint8_t value = 0;
  for (auto _ : state) {
    std::memset(screen, value++, PageBytes);
    benchmark::DoNotOptimize(screen);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(PageBytes));
}
BENCHMARK(BM_MemsetPageBytes)->Unit(benchmark::kMicrosecond);

// The floor for DrawPage: the same bytes stored row by row as the page lays
// them out (runs of 78 cells, 624 bytes, at the screen's 640-byte pitch, 11
// pixels in), 32 bytes a store: what no way of drawing the page can beat.
__attribute__((target("avx2"))) void FillRowsAvx2(uint8_t* screen, size_t bytes, uint8_t value) {
  constexpr size_t RowBytes = 78 * 8;
  const __m256i fill = _mm256_set1_epi8(static_cast<char>(value));
  for (size_t done = 0, row = 0; done < bytes; ++row) {
    uint8_t* out = screen + row * 640 + 11;
    const size_t count = std::min(RowBytes, bytes - done);
    size_t k = 0;
    for (; k + 32 <= count; k += 32) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), fill);
    for (; k < count; ++k) out[k] = value;
    done += count;
  }
}

void BM_FillPageRowsAvx2(benchmark::State& state) {
  constexpr size_t PageBytes = 1488 * 128;
  if (!__builtin_cpu_supports("avx2")) {
    state.SkipWithError("the processor has no AVX2");
    return;
  }
  StartReader({});
  uint8_t* screen = pc::MutableVideoMemory();
  uint8_t value = 1;
  for (auto _ : state) {
    FillRowsAvx2(screen, PageBytes, value++);
    benchmark::DoNotOptimize(screen);
    benchmark::ClobberMemory();
  }
  if (screen[11] != static_cast<uint8_t>(value - 1)) state.SkipWithError("the rows were not filled");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(PageBytes));
}
BENCHMARK(BM_FillPageRowsAvx2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
