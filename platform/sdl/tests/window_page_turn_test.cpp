// A page turn in the window shows whole frames only: the button's feedback
// while the program waits out its delay, then the finished page, and no frame
// of the screen while the page is being drawn (the pointer is read meanwhile).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "base/pstring.h"
#include "platform/capture/screen_image.h"
#include "platform/platform.h"
#include "platform/sdl/window_presenter.h"
#include "reader/navigation.h"
#include "reader/page_render.h"
#include "reader/reader_input.h"
#include "reader/reader_loop.h"
#include "reader/reader_state.h"
#include "reader_screen.h"
#include "scoped_environment.h"

namespace {

class WindowPageTurn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_window::Open({1, false})) << SDL_GetError();
    opened_ = true;
    StartReader({{"A.TXT", TextEntry("Pages", NumberedLines(1, 60)), 4}});
    OpenText(MakePString<255>("A.TXT"), 2, 0);
    DrawPage();
    sdl_window::Install();
    WaitForInputAWhile();
  }
  void TearDown() override {
    if (opened_) sdl_window::Close();
  }

  // The reader's wait for its next command, long enough for any frame due.
  static void WaitForInputAWhile() {
    for (int pass = 0; pass < 5; ++pass) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      platform::KeyWaiting();
      uint16_t buttons = 0, x = 0, y = 0;
      platform::MouseGetStatus(buttons, x, y);
    }
  }
  static void PressKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // True when every pixel the window shows is the screen's.
  static bool WindowShowsTheScreen() {
    const screen::IndexedImage image = screen::CaptureScreen();
    std::vector<uint32_t> shown(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    const SDL_Rect all{0, 0, image.width, image.height};
    if (SDL_RenderReadPixels(SDL_GetRenderer(sdl_window::WindowHandle()), &all, SDL_PIXELFORMAT_ARGB8888,
                             shown.data(), image.width * 4) != 0) {
      return false;
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      const std::array<uint8_t, 3>& rgb = image.palette[image.pixels[i]];
      const uint32_t want = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
      if ((shown[i] & 0xFFFFFF) != want) return false;
    }
    return true;
  }

  ScopedEnvironment videoDriver_{"SDL_VIDEODRIVER", "dummy"};
  bool opened_ = false;
};

TEST_F(WindowPageTurn, ShowsTheButtonsFrameAndThenTheFinishedPageOnly) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    uint8_t scan;
    void (*turn)();
    uint16_t page;    // where the turn lands
    uint64_t frames;  // the button's, if it shows one during the delay, and the page's
  };
  // From page 2: PgDn draws nothing before its delay; PgUp to page 1 shows
  // button 1 pressed during it.
  const Case cases[] = {
      {"PgDn", SDLK_PAGEDOWN, keys::PageDown.scan, NextPage, 3, 1},
      {"PgUp to the first page", SDLK_PAGEUP, keys::PageUp.scan, PreviousPage, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (Reader.CurrentPage != 2) {
      OpenText(MakePString<255>("A.TXT"), 2, 0);
      DrawPage();
      WaitForInputAWhile();
    }
    ASSERT_TRUE(WindowShowsTheScreen());
    const uint64_t before = sdl_window::PresentCount();
    PressKey(c.key);
    uint8_t character = 0;
    ASSERT_EQ(WaitReaderKey(character), c.scan);
    c.turn();
    DrawPage();
    ASSERT_EQ(Reader.CurrentPage, c.page);
    WaitForInputAWhile();
    EXPECT_EQ(sdl_window::PresentCount() - before, c.frames);
    EXPECT_TRUE(WindowShowsTheScreen());
  }
}

}  // namespace
