// Pixels of an indexed picture stored into a 32-bit surface, each as a block
// of scale x scale surface pixels in its colour.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sdl_frame {

// Rows of `columns` pixels from `in` (`inPitch` bytes apart) into `out`, the
// surface pixel of the first block's top left corner (`pitch` bytes a row).
// At scale 2 the blocks are stored past the processor's caches: the display
// server, not this process, reads them next.
void StoreBlocks(const uint8_t* in, size_t inPitch, int columns, int rows, const uint32_t (&colours)[256],
                 uint8_t* out, size_t pitch, int scale);

}  // namespace sdl_frame
