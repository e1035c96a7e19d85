/*
 * Checks that canvas positions scale to a 640 by 480 frame, stay inside it when the pointer is
 * outside the canvas, and give 0,0 for a box without size.
 */
#include "platform/web/canvas_place.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasPlace, CanvasPositionsBecomeFramePlaces) {
  struct Place {
    double x, y, w, h;
    web_input::FramePlace want;
  };
  // The 640 by 400 box is stretched in height only: y 200 becomes 200 * 480 / 400 = 240.
  const Place places[] = {
      {0, 0, 1280, 960, {0, 0}},
      {640, 480, 1280, 960, {320, 240}},
      {1279.9, 959.9, 1280, 960, {639, 479}},
      {-30, -1, 1280, 960, {0, 0}},
      {2000, 1000, 1280, 960, {639, 479}},
      {320, 200, 640, 400, {320, 240}},  // the text screen's box
      {10, 10, 0, 0, {0, 0}},            // no box yet
  };
  for (const Place& p : places) {
    EXPECT_EQ(web_input::CanvasToFrame(p.x, p.y, p.w, p.h), p.want) << p.x << "," << p.y << " in " << p.w;
  }
}

}  // namespace
