// Clicks in the window reach the reader whole: a press and its release that
// arrive in one batch of events, a move that comes with its press, and two
// quick clicks each give exactly one command, at the place they were made.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/pstring.h"
#include "platform/platform.h"
#include "platform/sdl/window_presenter.h"
#include "reader/page_render.h"
#include "reader/reader_input.h"
#include "reader/reader_loop.h"
#include "reader_screen.h"
#include "scoped_environment.h"

namespace {

// Page 1 of two, with one link in columns 4 to 6 of its second line.
std::string TwoPagesWithALink() { return "intro\r\n    \xEF'B.TXT'one\xEF\xEF\r\n" + NumberedLines(3, 30); }

struct Command {
  uint8_t character, scan;
  bool operator==(const Command&) const = default;
};

// Pointer positions on the window at scale 1, which are frame positions.
struct Place {
  const char* name;
  int x, y;
  Command command;
};
const Place Places[] = {
    {"a link", 12 + 8 * 5 + 3, 100 + 16 * 2 + 7, {0x0D, 0}},
    {"button 2", 615, 420, {0, keys::PageDown.scan}},
    {"the right margin", 620, 250, {0, keys::PageDown.scan}},
};

enum class Batch { MoveDownUp, DownUp, TwoClicks };

class WindowClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_window::Open({1, false})) << SDL_GetError();
    opened_ = true;
    StartReader({{"A.TXT", TextEntry("Clicks", TwoPagesWithALink()), 2}});
    OpenText(MakePString<255>("A.TXT"), 1, 0);
    DrawPage();
    sdl_window::Install();
  }
  void TearDown() override {
    if (opened_) sdl_window::Close();
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  }
  static void ButtonEvent(uint8_t button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  static void Left(bool down, int x, int y) { ButtonEvent(SDL_BUTTON_LEFT, down, x, y); }
  static void Right(bool down, int x, int y) { ButtonEvent(SDL_BUTTON_RIGHT, down, x, y); }
  // A typed key after the clicks: the command that comes once they are all taken.
  static void Sentinel() {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, "x", sizeof event.text.text);
    Push(event);
  }
  // The driver takes the move, outside the reader's wait; the reader sees
  // it as a move at its next pass.
  static void MoveAndSettle(int x, int y) {
    Motion(x, y);
    uint16_t buttons = 0, gotX = 0, gotY = 0;
    for (int pass = 0; pass < 10; ++pass) {
      platform::KeyWaiting();
      platform::MouseGetStatus(buttons, gotX, gotY);
    }
    ASSERT_EQ(gotX, x);
    ASSERT_EQ(gotY, y);
  }
  static Command Next() {
    Command command{};
    command.scan = WaitReaderKey(command.character);
    return command;
  }

  ScopedEnvironment videoDriver_{"SDL_VIDEODRIVER", "dummy"};
  bool opened_ = false;
};

TEST_F(WindowClicks, EveryClickInOneBatchOfEventsGivesExactlyOneCommand) {
  struct Case {
    const char* name;
    Batch batch;
    int clicks;
  };
  const Case cases[] = {
      {"move, press and release", Batch::MoveDownUp, 1},
      {"press and release where the pointer is", Batch::DownUp, 1},
      {"two quick clicks", Batch::TwoClicks, 2},
  };
  // The reader hands back a character's scan code as 0.
  const Command sentinel{'x', 0};
  for (const Place& place : Places) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on " + place.name);
      // Each batch starts with the pointer away from the place, as the
      // program has seen it.
      MoveAndSettle(300, 300);
      Motion(place.x, place.y);
      if (c.batch == Batch::DownUp) {
        // The pointer arrives in an earlier batch, which a right click ends
        // (the reader goes back, or to the last page on button 2).
        Right(true, place.x, place.y);
        Right(false, place.x, place.y);
        const Command back = Next();
        EXPECT_NE(back, sentinel);
        EXPECT_NE(back, place.command);
      }
      for (int n = 0; n < c.clicks; ++n) {
        Left(true, place.x, place.y);
        Left(false, place.x, place.y);
      }
      Sentinel();
      for (int n = 0; n < c.clicks; ++n) EXPECT_EQ(Next(), place.command) << "click " << n + 1;
      EXPECT_EQ(Next(), sentinel);
    }
  }
}

// Times this thread gave up the processor of its own accord: each sleep is one.
long Sleeps() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// The status calls that follow the release of a click, while the program
// goes on to act on it, do not sleep: only a loop that has had the release
// for a while, and still only reads the mouse, is idle.
TEST_F(WindowClicks, ThePollsThatTakeAReleaseDoNotSleep) {
  MoveAndSettle(300, 300);
  uint16_t buttons = 0, x = 0, y = 0;
  Left(true, 300, 300);
  Left(false, 300, 300);
  for (int pass = 0; pass < 100000 && (buttons & 1) == 0; ++pass) {
    platform::KeyWaiting();
    platform::MouseGetStatus(buttons, x, y);
  }
  ASSERT_EQ(buttons & 1, 1);
  // The loop that waits for the release reads only the mouse.
  for (int call = 0; call < 100000 && (buttons & 1) != 0; ++call) platform::MouseGetStatus(buttons, x, y);
  ASSERT_EQ(buttons & 1, 0);
  const long before = Sleeps();
  for (int call = 0; call < 4; ++call) platform::MouseGetStatus(buttons, x, y);
  EXPECT_EQ(Sleeps() - before, 0);
}

}  // namespace
