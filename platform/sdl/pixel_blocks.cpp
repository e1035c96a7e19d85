#include "platform/sdl/pixel_blocks.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl_frame {
namespace {

// One row of pixels as blocks: the first surface row stored, the others copied from it.
void StoreRow(const uint8_t* in, int columns, const uint32_t (&colours)[256], uint8_t* out, size_t pitch,
              int scale) {
  auto* row = reinterpret_cast<uint32_t*>(out);
  for (int x = 0; x < columns; ++x) {
    const uint32_t colour = colours[in[x]];
    for (int k = 0; k < scale; ++k) row[x * scale + k] = colour;
  }
  for (int k = 1; k < scale; ++k) {
    std::memcpy(out + static_cast<size_t>(k) * pitch, out,
                static_cast<size_t>(columns) * 4 * static_cast<size_t>(scale));
  }
}

#if defined(__SSE2__)
// A row of pixels at scale 2, both surface rows stored from registers with
// streaming stores, 16 bytes (two pixels' blocks) at a time. Writing a frame
// through the cache first fetched each line from the display server's side,
// which had just read it: that took longer than the conversion itself.
void StreamRowAtScale2(const uint8_t* in, int columns, const uint32_t (&colours)[256], uint8_t* out,
                       size_t pitch) {
  auto* upper = reinterpret_cast<uint32_t*>(out);
  auto* lower = reinterpret_cast<uint32_t*>(out + pitch);
  const auto single = [&](int x) {
    const uint32_t colour = colours[in[x]];
    upper[2 * x] = upper[2 * x + 1] = lower[2 * x] = lower[2 * x + 1] = colour;
  };
  int x = 0;
  // One pixel's block is 8 bytes: at most one before the stores are aligned.
  if ((reinterpret_cast<uintptr_t>(upper) & 15) != 0 && x < columns) single(x++);
  for (; x + 4 <= columns; x += 4) {
    const __m128i four =
        _mm_set_epi32(static_cast<int>(colours[in[x + 3]]), static_cast<int>(colours[in[x + 2]]),
                      static_cast<int>(colours[in[x + 1]]), static_cast<int>(colours[in[x]]));
    const __m128i first = _mm_unpacklo_epi32(four, four);
    const __m128i second = _mm_unpackhi_epi32(four, four);
    _mm_stream_si128(reinterpret_cast<__m128i*>(upper + 2 * x), first);
    _mm_stream_si128(reinterpret_cast<__m128i*>(upper + 2 * x + 4), second);
    _mm_stream_si128(reinterpret_cast<__m128i*>(lower + 2 * x), first);
    _mm_stream_si128(reinterpret_cast<__m128i*>(lower + 2 * x + 4), second);
  }
  for (; x < columns; ++x) single(x);
}
#endif

}  // namespace

void StoreBlocks(const uint8_t* in, size_t inPitch, int columns, int rows, const uint32_t (&colours)[256],
                 uint8_t* out, size_t pitch, int scale) {
#if defined(__SSE2__)
  // The streaming stores need both surface rows 8-byte aligned alike.
  if (scale == 2 && (reinterpret_cast<uintptr_t>(out) & 7) == 0 && pitch % 16 == 0) {
    for (size_t y = 0; y < static_cast<size_t>(rows); ++y)
      StreamRowAtScale2(in + y * inPitch, columns, colours, out + 2 * y * pitch, pitch);
    // Streaming stores are not ordered with later ones: all are out before the server is told.
    _mm_sfence();
    return;
  }
#endif
  for (size_t y = 0; y < static_cast<size_t>(rows); ++y) {
    StoreRow(in + y * inPitch, columns, colours, out + y * static_cast<size_t>(scale) * pitch, pitch, scale);
  }
}

}  // namespace sdl_frame
