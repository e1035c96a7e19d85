/*
 * Paints indexed frames one after another into the same painter and checks which rectangle each
 * call reports as redone. The painter keeps the last frame it was shown, so every result depends
 * on the calls before it. The helpers build a frame, change single pixels and read the RGBA result
 * back.
 */
#include "platform/web/frame_painter.h"

#include <gtest/gtest.h>

namespace {

screen::IndexedImage Image(int w, int h) {
  screen::IndexedImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<size_t>(w) * h, 0);
  image.palette.resize(256);
  // Red equals the index and blue is 255 minus it, so a painted colour tells which index it came
  // from: 7 gives 7, 0x40, 248.
  for (int i = 0; i < 256; ++i)
    image.palette[i] = {static_cast<uint8_t>(i), 0x40, static_cast<uint8_t>(255 - i)};
  return image;
}

void Put(screen::IndexedImage& image, int x, int y, uint8_t index) {
  image.pixels[static_cast<size_t>(y) * image.width + x] = index;
}

// The RGBA bytes of one pixel of the painter.
std::array<uint8_t, 4> At(const web_frame::FramePainter& p, int x, int y) {
  const uint8_t* px = p.rgba.data() + (static_cast<size_t>(y) * p.shown.width + x) * 4;
  return {px[0], px[1], px[2], px[3]};
}

TEST(FramePainter, OnlyTheChangedRectangleIsRedone) {
  web_frame::FramePainter painter;
  screen::IndexedImage image = Image(640, 480);
  EXPECT_EQ(web_frame::Paint(painter, image), (web_frame::Rect{0, 0, 640, 480}))
      << "the first frame is whole";
  EXPECT_TRUE(web_frame::Paint(painter, image).Empty()) << "nothing changed";

  Put(image, 100, 50, 7);
  Put(image, 30, 60, 9);
  Put(image, 639, 479, 3);
  // One rectangle encloses all three pixels: x from 30 to 639 is 610 wide, y from 50 to 479 is 430
  // high.
  EXPECT_EQ(web_frame::Paint(painter, image), (web_frame::Rect{30, 50, 610, 430}));
  EXPECT_EQ(At(painter, 100, 50), (std::array<uint8_t, 4>{7, 0x40, 248, 0xFF}));
  EXPECT_EQ(At(painter, 639, 479), (std::array<uint8_t, 4>{3, 0x40, 252, 0xFF}));
  EXPECT_EQ(At(painter, 101, 50), (std::array<uint8_t, 4>{0, 0x40, 255, 0xFF}));

  Put(image, 5, 6, 1);
  // A single pixel is reported, so the three earlier changes must have been taken over by the last
  // call.
  EXPECT_EQ(web_frame::Paint(painter, image), (web_frame::Rect{5, 6, 1, 1}));
}

TEST(FramePainter, ANewPaletteOrSizeRedoesEverything) {
  web_frame::FramePainter painter;
  screen::IndexedImage image = Image(640, 480);
  Put(image, 10, 10, 2);
  web_frame::Paint(painter, image);

  // Only one palette entry changes and no pixel does, yet the whole frame must be redone.
  image.palette[2] = {0xFF, 0xFF, 0xFF};
  EXPECT_EQ(web_frame::Paint(painter, image), (web_frame::Rect{0, 0, 640, 480}));
  EXPECT_EQ(At(painter, 10, 10), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));

  const screen::IndexedImage text = Image(640, 400);
  EXPECT_EQ(web_frame::Paint(painter, text), (web_frame::Rect{0, 0, 640, 400}));
  // The buffer must shrink with the frame, with no rows left from the taller one.
  EXPECT_EQ(painter.rgba.size(), 640u * 400 * 4);
}

}  // namespace
