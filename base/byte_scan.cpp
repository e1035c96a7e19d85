/*
 * Scans sixteen bytes per step where SSE2 is compiled in, then the tail singly; without SSE2 the
 * single-byte loop covers the whole block, with the same result.
 */
#include "base/byte_scan.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

size_t FirstOfThree(const uint8_t* bytes, size_t size, uint8_t a, uint8_t b, uint8_t c) {
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time; a mask bit per byte that is one of the three.
  const __m128i wantA = _mm_set1_epi8(static_cast<char>(a));
  const __m128i wantB = _mm_set1_epi8(static_cast<char>(b));
  const __m128i wantC = _mm_set1_epi8(static_cast<char>(c));
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const __m128i found =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, wantA), _mm_cmpeq_epi8(block, wantB)),
                     _mm_cmpeq_epi8(block, wantC));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    // Bit 0 stands for the lowest address, so the lowest set bit is the first match: mask 0x28 at
    // i = 16 gives 19.
    if (mask != 0) return i + static_cast<size_t>(std::countr_zero(mask));
  }
#endif
  for (; i < size; ++i) {
    if (bytes[i] == a || bytes[i] == b || bytes[i] == c) return i;
  }
  return size;
}
