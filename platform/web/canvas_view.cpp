#include "platform/web/canvas_view.h"

#include "platform/capture/screen_image.h"
#include "platform/capture/screen_watch.h"
#include "platform/web/frame_painter.h"
#include "platform/web/page_bridge.h"
#include "platform/web/text_view.h"

namespace web_canvas {
namespace {

struct View {
  web_frame::FramePainter painter;
  screen::ScreenCopy shown;  // what the painter was given last
  bool stale = true;
};

View& V() {
  static View view;
  return view;
}

}  // namespace

void Reset() {
  V() = View{};
  web_text::Reset();
}

bool Present(bool withPointer) {
  View& v = V();
  // The text layer follows the canvas, also where only the words changed.
  web_text::Update();
  // The copy is a cheap test; the picture is made only when it fails.
  if (!v.stale && screen::ScreenMatches(v.shown)) return false;
  v.stale = false;
  screen::TakeCopy(v.shown);
  const screen::IndexedImage image =
      withPointer ? screen::CaptureScreen() : screen::CaptureScreenWithoutPointer();
  const web_frame::Rect changed = web_frame::Paint(v.painter, image);
  if (!changed.Empty()) {
    web_page::ShowFrame(image.width, image.height, v.painter.rgba.data(), changed.x, changed.y, changed.w,
                        changed.h);
  }
  return true;
}

}  // namespace web_canvas
