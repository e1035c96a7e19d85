// Pixels stored as blocks at the window's scale: every block in its colour,
// wherever the first one starts and however many there are (the fast path
// takes four pixels at a time from an aligned place), and nothing stored
// beside them.
#include "platform/sdl/pixel_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(PixelBlocks, EveryPixelBecomesABlockOfItsColourAndNothingElseChanges) {
  uint32_t colours[256];
  for (uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | i * 0x010203u;
  constexpr int PictureWidth = 40, Rows = 3;
  std::vector<uint8_t> picture(PictureWidth * Rows);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 37 + 11);
  constexpr uint32_t Untouched = 0x12345678;
  struct Case {
    int scale, columns, firstSurfaceColumn, surfaceWidth;
  };
  const Case cases[] = {
      {1, 13, 3, 64}, {2, 1, 0, 64},  {2, 4, 0, 64}, {2, 13, 1, 64},
      {2, 16, 2, 64}, {2, 15, 3, 64}, {2, 7, 2, 61},  // a pitch the fast path cannot take
      {3, 9, 1, 64},  {4, 5, 2, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", " + std::to_string(c.columns) + " columns from " +
                 std::to_string(c.firstSurfaceColumn) + ", surface width " + std::to_string(c.surfaceWidth));
    const int surfaceRows = Rows * c.scale + 2;
    // 16-byte aligned rows, as a window surface has.
    std::vector<uint32_t> surface(static_cast<size_t>(c.surfaceWidth * surfaceRows) + 4, Untouched);
    uint32_t* origin = surface.data();
    while (reinterpret_cast<uintptr_t>(origin) % 16 != 0) ++origin;
    const size_t pitch = static_cast<size_t>(c.surfaceWidth) * 4;
    const int top = 1;
    auto* corner = reinterpret_cast<uint8_t*>(origin + top * c.surfaceWidth + c.firstSurfaceColumn);
    sdl_frame::StoreBlocks(picture.data() + 2, PictureWidth, c.columns, Rows, colours, corner, pitch,
                           c.scale);
    for (int y = 0; y < surfaceRows; ++y) {
      for (int x = 0; x < c.surfaceWidth; ++x) {
        const int row = (y - top) / c.scale, column = (x - c.firstSurfaceColumn) / c.scale;
        const bool inside = y >= top && row < Rows && x >= c.firstSurfaceColumn && column < c.columns;
        const uint32_t want =
            inside ? colours[picture[static_cast<size_t>(row * PictureWidth + 2 + column)]] : Untouched;
        ASSERT_EQ(origin[y * c.surfaceWidth + x], want) << "at " << x << "," << y;
      }
    }
  }
}

}  // namespace
