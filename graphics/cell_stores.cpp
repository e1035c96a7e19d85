// Painted cells stored into a window: a cell, rows of one, and cells side
// by side, as wide as the processor's stores allow.
#include "graphics/cell_stores.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Processors that may have 32-byte stores are asked at run time.
#if defined(__GNUC__) && defined(__x86_64__)
#define KALVOR_WIDE_STORES 1
#include <cpuid.h>
#include <immintrin.h>
#endif

#include "graphics/framebuffer.h"
#include "graphics/painted_glyphs.h"

namespace {

constexpr int CellWidth = GlyphColumns;
constexpr int CellHeight = GlyphRows;

// Two cells side by side, the left one's bottom row at row: a row of both in
// one 16-byte store.
void StoreCellPair(uint8_t* row, const uint64_t* leftRows, const uint64_t* rightRows) {
#if defined(__SSE2__)
  for (int r = CellHeight - 1; r >= 0; --r) {
    const __m128i left = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&leftRows[r]));
    const __m128d both = _mm_loadh_pd(_mm_castsi128_pd(left), reinterpret_cast<const double*>(&rightRows[r]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_castpd_si128(both));
    row -= ScreenWidth;
  }
#else
  StoreCell(row, leftRows);
  StoreCell(row + CellWidth, rightRows);
#endif
}

// count cells side by side in one window, the first one's bottom row at
// bottom, cell k being chars[k] in fgs[k * fgStep] on bg.
void StoreCellsByTwos(uint8_t* bottom, const uint8_t* chars, const uint8_t* fgs, size_t fgStep, uint8_t bg,
                      size_t count) {
  size_t i = 0;
  for (; i + 1 < count; i += 2, bottom += 2 * CellWidth) {
    const uint8_t leftFg = fgs[i * fgStep];
    const uint8_t rightFg = fgs[(i + 1) * fgStep];
    // Two cells that need one slot in different colours go one at a time.
    if (leftFg != rightFg && PaintedSlot(chars[i], leftFg) == PaintedSlot(chars[i + 1], rightFg)) {
      StoreCell(bottom, PaintedRows(chars[i], leftFg, bg));
      StoreCell(bottom + CellWidth, PaintedRows(chars[i + 1], rightFg, bg));
      continue;
    }
    const uint64_t* leftRows = PaintedRows(chars[i], leftFg, bg);
    StoreCellPair(bottom, leftRows, PaintedRows(chars[i + 1], rightFg, bg));
  }
  if (i < count) StoreCell(bottom, PaintedRows(chars[i], fgs[i * fgStep], bg));
}

#if defined(KALVOR_WIDE_STORES)
// StoreCellsByTwos with four cells of one colour per 32-byte store, for
// processors that have such stores; cells of one colour never share a slot.
__attribute__((target("avx2"))) void StoreCellsByFours(uint8_t* bottom, const uint8_t* chars,
                                                       const uint8_t* fgs, size_t fgStep, uint8_t bg,
                                                       size_t count) {
  size_t i = 0;
  for (; i + 3 < count; i += 4, bottom += 4 * CellWidth) {
    const uint8_t fg = fgs[i * fgStep];
    if (fgs[(i + 1) * fgStep] != fg || fgs[(i + 2) * fgStep] != fg || fgs[(i + 3) * fgStep] != fg) {
      StoreCellsByTwos(bottom, chars + i, fgs + i * fgStep, fgStep, bg, 4);
      continue;
    }
    const uint64_t* first = PaintedRows(chars[i], fg, bg);
    const uint64_t* second = PaintedRows(chars[i + 1], fg, bg);
    const uint64_t* third = PaintedRows(chars[i + 2], fg, bg);
    const uint64_t* fourth = PaintedRows(chars[i + 3], fg, bg);
    static_assert(CellHeight % 4 == 0);
    // Four rows at a time: rows r to r + 3 of each cell in one register;
    // interleaving their quarters gives the four screen rows.
    uint8_t* row = bottom;
    for (int r = CellHeight - 4; r >= 0; r -= 4, row -= 4 * ScreenWidth) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&first[r]));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&second[r]));
      const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&third[r]));
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&fourth[r]));
      const __m256i abEven = _mm256_unpacklo_epi64(a, b);
      const __m256i abOdd = _mm256_unpackhi_epi64(a, b);
      const __m256i cdEven = _mm256_unpacklo_epi64(c, d);
      const __m256i cdOdd = _mm256_unpackhi_epi64(c, d);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row), _mm256_permute2x128_si256(abOdd, cdOdd, 0x31));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row - ScreenWidth),
                          _mm256_permute2x128_si256(abEven, cdEven, 0x31));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row - 2 * ScreenWidth),
                          _mm256_permute2x128_si256(abOdd, cdOdd, 0x20));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(row - 3 * ScreenWidth),
                          _mm256_permute2x128_si256(abEven, cdEven, 0x20));
    }
  }
  StoreCellsByTwos(bottom, chars + i, fgs + i * fgStep, fgStep, bg, count - i);
}

// AVX2 in the processor and its registers saved by the system, asked with
// three CPUID leaves at the first use: the compiler's own feature table would
// be filled by a constructor at every start, with dozens of CPUID calls, each
// of which traps inside a virtual machine.
bool AskWideStores() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  constexpr unsigned OsSavesRegisters = 1u << 27, Avx = 1u << 28;
  if ((ecx & (OsSavesRegisters | Avx)) != (OsSavesRegisters | Avx)) return false;
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  // The SSE and AVX halves of the registers both kept across switches.
  if ((low & 6u) != 6u) return false;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  constexpr unsigned Avx2 = 1u << 5;
  return (ebx & Avx2) != 0;
}

bool WideStoresAvailable() {
  static const bool available = AskWideStores();
  return available;
}
#endif

}  // namespace

void StoreCellsInBank(uint8_t* bottom, const uint8_t* chars, const uint8_t* fgs, size_t fgStep, uint8_t bg,
                      size_t count) {
#if defined(KALVOR_WIDE_STORES)
  if (WideStoresAvailable()) {
    StoreCellsByFours(bottom, chars, fgs, fgStep, bg, count);
    return;
  }
#endif
  StoreCellsByTwos(bottom, chars, fgs, fgStep, bg, count);
}

// The 16 rows of a cell from the bottom up, the bottom row at row.
void StoreCell(uint8_t* row, const uint64_t* rows) {
  for (int r = CellHeight - 1; r >= 0; --r) {
    std::memcpy(row, &rows[r], CellWidth);
    row -= ScreenWidth;
  }
}

// count rows of a cell, the first of them at top and each 640 bytes below
// the one before, stored from the bottom one up without a test per row.
void StoreRowsUp(uint8_t* top, const uint64_t* rows, int count) {
  switch (count) {
    case 16:
      std::memcpy(top + 15 * ScreenWidth, &rows[15], CellWidth);
      [[fallthrough]];
    case 15:
      std::memcpy(top + 14 * ScreenWidth, &rows[14], CellWidth);
      [[fallthrough]];
    case 14:
      std::memcpy(top + 13 * ScreenWidth, &rows[13], CellWidth);
      [[fallthrough]];
    case 13:
      std::memcpy(top + 12 * ScreenWidth, &rows[12], CellWidth);
      [[fallthrough]];
    case 12:
      std::memcpy(top + 11 * ScreenWidth, &rows[11], CellWidth);
      [[fallthrough]];
    case 11:
      std::memcpy(top + 10 * ScreenWidth, &rows[10], CellWidth);
      [[fallthrough]];
    case 10:
      std::memcpy(top + 9 * ScreenWidth, &rows[9], CellWidth);
      [[fallthrough]];
    case 9:
      std::memcpy(top + 8 * ScreenWidth, &rows[8], CellWidth);
      [[fallthrough]];
    case 8:
      std::memcpy(top + 7 * ScreenWidth, &rows[7], CellWidth);
      [[fallthrough]];
    case 7:
      std::memcpy(top + 6 * ScreenWidth, &rows[6], CellWidth);
      [[fallthrough]];
    case 6:
      std::memcpy(top + 5 * ScreenWidth, &rows[5], CellWidth);
      [[fallthrough]];
    case 5:
      std::memcpy(top + 4 * ScreenWidth, &rows[4], CellWidth);
      [[fallthrough]];
    case 4:
      std::memcpy(top + 3 * ScreenWidth, &rows[3], CellWidth);
      [[fallthrough]];
    case 3:
      std::memcpy(top + 2 * ScreenWidth, &rows[2], CellWidth);
      [[fallthrough]];
    case 2:
      std::memcpy(top + 1 * ScreenWidth, &rows[1], CellWidth);
      [[fallthrough]];
    case 1:
      std::memcpy(top + 0 * ScreenWidth, &rows[0], CellWidth);
      [[fallthrough]];
    default:
      break;
  }
}
