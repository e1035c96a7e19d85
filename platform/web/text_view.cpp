/*
 * Hands the words of the screen to the page as JSON, but only when there is news. Update compares
 * the machine's text version and display mode with those last sent, kept in one static View, and
 * Reset clears that record.
 */
#include "platform/web/text_view.h"

#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "platform/web/page_bridge.h"
#include "platform/web/text_json.h"

namespace web_text {
namespace {

// Without `sent`, version 0 in 80x25 text mode would look as if it had been sent already.
struct View {
  bool sent = false;
  uint64_t version = 0;
  pc::DisplayMode mode = pc::DisplayMode::Text80x25;
};

View& V() {
  static View view;
  return view;
}

// The frame the canvas shows in each mode; the text screen is drawn 640x400.
void FrameSize(pc::DisplayMode mode, int& width, int& height) {
  width = mode == pc::DisplayMode::Vga320x200 ? 320 : 640;
  height = mode == pc::DisplayMode::Vga320x200 ? 200 : mode == pc::DisplayMode::Text80x25 ? 400 : 480;
}

}  // namespace

void Reset() { V() = View{}; }

void Update() {
  View& v = V();
  const uint64_t version = pc::ScreenTextVersion();
  const pc::DisplayMode mode = pc::CurrentDisplayMode();
  // The mode counts as well as the version, because it sets the frame size sent along with the
  // positions.
  if (v.sent && version == v.version && mode == v.mode) return;
  v.sent = true;
  v.version = version;
  v.mode = mode;
  int width = 0, height = 0;
  FrameSize(mode, width, height);
  web_page::ShowText(ScreenTextJson(pc::CurrentScreenText(), width, height));
}

}  // namespace web_text
