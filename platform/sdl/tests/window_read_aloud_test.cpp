// Reading aloud in the window, with SDL's dummy audio driver playing in real
// time: Ctrl+R starts reading the page shown and outlines the line being
// heard, Ctrl+R again stops; the reader's PgDn stops it, and with read-on the
// next page is read in its turn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "base/pstring.h"
#include "platform/platform.h"
#include "platform/sdl/read_aloud.h"
#include "platform/sdl/window_presenter.h"
#include "platform/speech/reading.h"
#include "reader/page_render.h"
#include "reader/reader_loop.h"
#include "reader_screen.h"
#include "scoped_environment.h"

namespace {

using Clock = std::chrono::steady_clock;

// Two pages of short sentences.
std::string TwoPages() {
  std::string body;
  for (int n = 1; n <= 30; ++n) body += "Ez a " + std::to_string(n) + ". sor, olvasd fel.\r\n";
  return body;
}

bool Within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
  const Clock::time_point end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

void PushKey(SDL_Keycode key, uint16_t modifiers = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void PushCtrlR() { PushKey(SDLK_r, KMOD_LCTRL); }

// Samples the audio takes while the test waits this long.
uint64_t SamplesOver(std::chrono::milliseconds span) {
  const uint64_t before = read_aloud::SamplesPlayed();
  std::this_thread::sleep_for(span);
  return read_aloud::SamplesPlayed() - before;
}

// Reading, with the audio taking samples (2 000 are some 90 ms).
bool Playing() { return read_aloud::Active() && SamplesOver(std::chrono::milliseconds(200)) > 2000; }

// Stopped, and the audio silent.
bool Silent() {
  if (read_aloud::Active()) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return SamplesOver(std::chrono::milliseconds(300)) == 0;
}

// The colour (RGB) the window's renderer shows at (x, y).
uint32_t WindowPixel(int x, int y) {
  SDL_Renderer* renderer = SDL_GetRenderer(sdl_window::WindowHandle());
  uint32_t argb = 0;
  const SDL_Rect one{x, y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0) << SDL_GetError();
  return argb & 0xFFFFFF;
}

class WindowReadAloud : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_window::Open({1, false})) << SDL_GetError();
    opened_ = true;
    StartReader({{"A.TXT", TextEntry("Felolvasás", TwoPages()), 2}});
    OpenText(MakePString<255>("A.TXT"), 1, 0);
    DrawPage();
    sdl_window::Install();
  }
  void TearDown() override {
    if (opened_) sdl_window::Close();
    speech::UseSettings({});
  }
  // The reader runs here while `steps` drive it from a thread of their own;
  // the window's close ends the reader.
  static void ReadWith(const std::function<void()>& steps) {
    std::thread driver([&] {
      // The reader draws its page before it waits for keys.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      steps();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    try {
      uint16_t page = 1, link = 0;
      RunReader(MakePString<255>("A.TXT"), page, link);
    } catch (const platform::WindowClosed&) {
    }
    driver.join();
  }

  ScopedEnvironment audioDriver_{"SDL_AUDIODRIVER", "dummy"};
  ScopedEnvironment videoDriver_{"SDL_VIDEODRIVER", "dummy"};
  bool opened_ = false;
};

TEST_F(WindowReadAloud, TheKeyStartsTheReadingAndAgainStopsIt) {
  bool started = false, stopped = false;
  ReadWith([&] {
    PushCtrlR();
    started = Within(std::chrono::seconds(3), Playing);
    PushCtrlR();
    stopped = Within(std::chrono::seconds(3), Silent);
  });
  EXPECT_TRUE(started) << "the audio took no samples";
  EXPECT_TRUE(stopped) << "the audio went on after the second press";
}

TEST_F(WindowReadAloud, TurningThePageStopsTheReading) {
  bool started = false, stopped = false;
  ReadWith([&] {
    PushCtrlR();
    started = Within(std::chrono::seconds(3), Playing);
    PushKey(SDLK_PAGEDOWN);
    stopped = Within(std::chrono::seconds(3), Silent);
  });
  EXPECT_TRUE(started);
  EXPECT_TRUE(stopped);
}

TEST_F(WindowReadAloud, WithReadOnTheNextPageIsReadInItsTurn) {
  speech::UseSettings({{"hu", 175}, true});
  const uint64_t before = read_aloud::ReadingsStarted();
  bool first = false, next = false;
  ReadWith([&] {
    PushCtrlR();
    first = Within(std::chrono::seconds(3), Playing) && read_aloud::ReadingsStarted() == before + 1;
    PushKey(SDLK_PAGEDOWN);
    next = Within(std::chrono::seconds(3), [&] { return read_aloud::ReadingsStarted() == before + 2; }) &&
           Within(std::chrono::seconds(3), Playing);
  });
  EXPECT_TRUE(first);
  EXPECT_TRUE(next) << "the next page was not read";
}

// Without the reader: the key's event taken at a poll, the line heard
// outlined in amber over the picture, and the picture back as it was after
// the second press.
TEST_F(WindowReadAloud, TheLineBeingReadIsOutlinedOverThePicture) {
  const std::vector<speech::ShownLine> lines = speech::ReadingOrder(speech::CurrentPage());
  ASSERT_GE(lines.size(), 2u);
  const speech::Box title = lines[0].place;
  ASSERT_GT(title.w, 0);
  const auto poll = [](std::chrono::milliseconds span, const std::function<bool()>& until) {
    return Within(span, [&] {
      platform::KeyWaiting();
      return until();
    });
  };
  // One pixel above the title's cells, at the middle of its width.
  const int x = title.x + title.w / 2, y = title.y - 1;
  const uint32_t picture = WindowPixel(x, y);
  PushCtrlR();
  EXPECT_TRUE(poll(std::chrono::seconds(3), [&] { return WindowPixel(x, y) == 0xFFBF00u; }))
      << "shown: " << std::hex << WindowPixel(x, y);
  // The second line's outline follows once the title has been heard.
  const speech::Box second = lines[1].place;
  EXPECT_TRUE(poll(std::chrono::seconds(8),
                   [&] { return WindowPixel(second.x + second.w / 2, second.y - 1) == 0xFFBF00u; }));
  PushCtrlR();
  EXPECT_TRUE(poll(std::chrono::seconds(2), [&] { return !read_aloud::Active(); }));
  EXPECT_TRUE(poll(std::chrono::seconds(1),
                   [&] { return WindowPixel(second.x + second.w / 2, second.y - 1) != 0xFFBF00u; }));
  EXPECT_EQ(WindowPixel(x, y), picture);
}

}  // namespace
