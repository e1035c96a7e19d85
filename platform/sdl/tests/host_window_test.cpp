// The window presenter: its pure pieces (where the picture lies, pointer
// positions, key mapping), and the presenter itself on SDL's dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>

#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "platform/sdl/drawable_size.h"
#include "platform/sdl/event_wait.h"
#include "platform/sdl/frame_painter.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/view_geometry.h"
#include "platform/sdl/window_presenter.h"
#include "scoped_environment.h"

namespace {

namespace fs = std::filesystem;
using view::Layout;
using view::Point;
using view::Rect;

// The scale is the largest whole number that fits both ways, and the rest is split evenly. For
// 640x480 in 1920x1080 the width allows 3 and the height 2, so 2 is taken: 1280x960, with (1920 -
// 1280) / 2 = 320 on the left and (1080 - 960) / 2 = 60 on top. Below scale 1 fractions are
// allowed: 500x300 gives 300 / 480 = 0.625, so 400x300. An output of no size gives an empty
// rectangle.
TEST(WindowGeometry, ThePictureSitsCentredAtTheLargestWholeScale) {
  struct Case {
    int outputW, outputH, pictureW, pictureH;
    Rect expected;
  };
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {1280, 960, 640, 480, {0, 0, 1280, 960}},
      {1920, 1080, 640, 480, {320, 60, 1280, 960}},  // fullscreen: bars left and right
      {1280, 960, 320, 200, {0, 80, 1280, 800}},     // 320x200 in the same window
      {1280, 960, 640, 400, {0, 80, 1280, 800}},     // the text screen
      {1300, 1000, 640, 480, {10, 20, 1280, 960}},
      {500, 300, 640, 480, {50, 0, 400, 300}},  // too small: scaled down, aspect kept
      {320, 400, 640, 480, {0, 80, 320, 240}},
      {0, 0, 640, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view::FitPicture(c.outputW, c.outputH, c.pictureW, c.pictureH), c.expected)
        << c.outputW << "x" << c.outputH << " " << c.pictureW << "x" << c.pictureH;
  }
}

// The scale counts whole 640x480 frames in both directions: 1920x1032 has room for 3 across but 2
// down, so 2. One missing row is enough to lose a step, as 1280x959 shows, and a screen smaller
// than the frame still gets 1.
TEST(WindowGeometry, TheWindowScaleFitsTheScreen) {
  struct Case {
    int w, h, scale;
  };
  const Case cases[] = {{1920, 1032, 2}, {1366, 720, 1}, {600, 400, 1}, {3840, 2112, 4}, {1280, 959, 1}};
  for (const Case& c : cases) EXPECT_EQ(view::WindowScaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

// Positions are reported in a 640x480 frame whatever the picture's own size, and points outside
// the picture are moved to its nearest edge.
TEST(WindowGeometry, WindowPointsBecomeFramePositions) {
  struct Case {
    Layout layout;
    double x, y;
    Point expected;
  };
  // A layout holds the window's size in points, the output's size in pixels and the picture's
  // size, in that order.
  const Layout scaled{1280, 960, 1280, 960, 640, 480};
  // Point 320.5 is pixel 641, which at scale 2 is frame column 320.
  const Layout hiDpi{640, 480, 1280, 960, 640, 480};  // two pixels per point
  // The picture is drawn at scale 4, 1280x800 from row 80. Window row 480 is 400 rows into those
  // 800, which is row 240 of the frame's 480.
  const Layout low{1280, 960, 1280, 960, 320, 200};
  // The picture starts at row 40, so window row 240 is 200 of 400 rows down, and that is frame row
  // 240.
  const Layout text{640, 480, 640, 480, 640, 400};
  // The picture covers columns 320 to 1599 from row 60 down, so (100, 500) lies in the left bar:
  // column 0, row (500 - 60) / 2 = 220.
  const Layout full{1920, 1080, 1920, 1080, 640, 480};
  const Case cases[] = {
      {scaled, 0, 0, {0, 0}},
      {scaled, 1279, 959, {639, 479}},
      {scaled, 641, 3, {320, 1}},
      {hiDpi, 320.5, 240.25, {320, 240}},
      {hiDpi, 639.9, 479.9, {639, 479}},
      {low, 0, 80, {0, 0}},  // 320x200 still reports the 640x480 frame
      {low, 640, 480, {320, 240}},
      {low, 1279, 879, {639, 479}},
      {low, 5, 10, {2, 0}},  // above the picture: its top edge
      {low, 5, 950, {2, 479}},
      {text, 320, 240, {320, 240}},
      {text, 100, 20, {100, 0}},
      {full, 100, 500, {0, 220}},  // in the bar beside the picture
      {full, 1900, 60, {639, 0}},
      {scaled, -30, 2000, {0, 479}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view::WindowToFrame(c.x, c.y, c.layout), c.expected) << c.x << "," << c.y;
  }
}

// Going to the window and back must not drift, or a pointer the program places would seem to move
// by itself. The hard layouts are those where 480 frame rows lie on 800 pixel rows: a row is then
// 1.67 pixels high, and the whole-numbered window point still has to fall inside it.
TEST(WindowGeometry, AWarpedPointerReadsBackAsTheSamePosition) {
  for (const Layout& layout :
       {Layout{1280, 960, 1280, 960, 640, 480}, Layout{640, 480, 1280, 960, 640, 480},
        Layout{1280, 960, 1280, 960, 320, 200}, Layout{1920, 1080, 1920, 1080, 640, 400}}) {
    // Steps of 7 and 5 sample the frame, so different remainders of the scaling come up without
    // trying every position.
    for (int y = 0; y < 480; y += 7) {
      for (int x = 0; x < 640; x += 5) {
        const Point window = view::FrameToWindow(x, y, layout);
        ASSERT_EQ(view::WindowToFrame(window.x, window.y, layout), (Point{x, y}))
            << layout.windowW << "x" << layout.windowH << " picture " << layout.pictureW << "x"
            << layout.pictureH;
      }
    }
  }
}

TEST(WindowKeys, KeyEventsBecomeBiosPairsOrWindowActions) {
  using sdl_keys::Action;
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    Action action;
    uint8_t character, scan;
  };
  const Case cases[] = {
      {SDLK_RETURN, 0, Action::Key, 0x0D, 0x1C},
      {SDLK_KP_ENTER, 0, Action::Key, 0x0D, 0x1C},
      {SDLK_ESCAPE, 0, Action::Key, 0x1B, 0x01},
      {SDLK_BACKSPACE, 0, Action::Key, 0x08, 0x0E},
      {SDLK_TAB, 0, Action::Key, 0x09, 0x0F},
      {SDLK_UP, 0, Action::Key, 0, 0x48},
      {SDLK_DOWN, KMOD_LSHIFT, Action::Key, 0, 0x50},
      {SDLK_LEFT, 0, Action::Key, 0, 0x4B},
      {SDLK_RIGHT, 0, Action::Key, 0, 0x4D},
      {SDLK_PAGEUP, 0, Action::Key, 0, 0x49},
      {SDLK_PAGEDOWN, 0, Action::Key, 0, 0x51},
      {SDLK_HOME, 0, Action::Key, 0, 0x47},
      {SDLK_END, 0, Action::Key, 0, 0x4F},
      {SDLK_F1, 0, Action::Key, 0, 0x3B},
      {SDLK_F2, 0, Action::Key, 0, 0x3C},
      {SDLK_F10, 0, Action::Key, 0, 0x44},
      {SDLK_1, KMOD_LALT, Action::Key, 0, 0x78},
      {SDLK_9, KMOD_LALT, Action::Key, 0, 0x80},
      {SDLK_0, KMOD_LALT, Action::Key, 0, 0x81},
      {SDLK_q, KMOD_LALT, Action::Key, 0, 0x10},
      {SDLK_q, KMOD_LALT | KMOD_LSHIFT, Action::Key, 0, 0x10},
      {SDLK_a, KMOD_LCTRL, Action::Key, 0x01, 0x1E},
      {SDLK_KP_8, 0, Action::Key, 0, 0x48},
      {SDLK_KP_3, 0, Action::Key, 0, 0x51},
      {SDLK_RETURN, KMOD_LALT, Action::ToggleFullscreen, 0, 0},
      {SDLK_RETURN, KMOD_RALT, Action::ToggleFullscreen, 0, 0},
      {SDLK_F12, 0, Action::Screenshot, 0, 0},
      {SDLK_c, KMOD_LCTRL, Action::CopyText, 0, 0},
      {SDLK_c, KMOD_RCTRL | KMOD_LSHIFT, Action::CopyText, 0, 0},
      {SDLK_c, KMOD_LCTRL | KMOD_LALT, Action::None, 0, 0},
      {SDLK_r, KMOD_LCTRL, Action::ReadAloud, 0, 0},
      {SDLK_r, KMOD_RCTRL | KMOD_LSHIFT, Action::ReadAloud, 0, 0},
      {SDLK_r, KMOD_LCTRL | KMOD_LALT, Action::None, 0, 0},
      // Characters come as text input; AltGr types characters.
      {SDLK_a, 0, Action::None, 0, 0},
      {SDLK_1, 0, Action::None, 0, 0},
      {SDLK_q, KMOD_RALT, Action::None, 0, 0},
      {SDLK_1, KMOD_RALT, Action::None, 0, 0},
      {SDLK_KP_8, KMOD_NUM, Action::None, 0, 0},
      {SDLK_LSHIFT, KMOD_LSHIFT, Action::None, 0, 0},
  };
  for (const Case& c : cases) {
    const sdl_keys::KeyDown got = sdl_keys::MapKeyDown(c.key, c.modifiers);
    EXPECT_EQ(got.action, c.action) << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
    if (c.action == Action::Key) {
      EXPECT_EQ(got.key, (keys::BiosKey{c.character, c.scan}))
          << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
    }
  }
}

// Four characters go in and three pairs come out, in their order: the one without a code leaves no
// gap or substitute.
TEST(WindowKeys, TextInputBecomesTheProgramsCodes) {
  // "aő€Ű": the euro sign is not in the program's set.
  const std::vector<keys::BiosKey> got = sdl_keys::MapTextInput("a\xC5\x91\xE2\x82\xAC\xC5\xB0");
  const std::vector<keys::BiosKey> expected = {{'a', 0x1E}, {0x93, 0x1A}, {0x98, 0x2B}};
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(sdl_keys::MapTextInput("").empty());
  EXPECT_EQ(sdl_keys::MapWheel(1), keys::PageUp);
  // The size of the turn does not count: two notches in one event are still a single PageDown.
  EXPECT_EQ(sdl_keys::MapWheel(-2), keys::PageDown);
}

// ---- The presenter on the dummy driver, which needs no screen and, unlike the
// offscreen one, loads no OpenGL libraries ---------------------------------------

class DummyDriverWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_window::Open({1, false})) << SDL_GetError();
    opened_ = true;
    pc::ResetMachine(pc::MachineConfig{});
    sdl_window::Install();
  }
  void TearDown() override {
    if (opened_) sdl_window::Close();
  }

  // SDL_PushEvent copies the event into SDL's queue, so the local one may go. Nothing reaches the
  // program until a later platform call takes the queue.
  static void Key(SDL_Keycode key, uint16_t modifiers = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  static void Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds the text in a fixed array; SDL_strlcpy cuts what does not fit and still ends
    // it with a zero.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    SDL_PushEvent(&event);
  }
  static void Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }
  // Press and release differ in the event type; the button's state field stays 0.
  static void Button(uint8_t button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  // Every key in the BIOS buffer, as the program reads them.
  static std::string Drain() {
    // A key with a character gives one byte, and a key without one gives two, 0 and then its scan
    // code, so Up adds 00 48.
    std::string got;
    while (platform::KeyWaiting()) got.push_back(static_cast<char>(platform::ReadKeyByte()));
    return got;
  }

  ScopedEnvironment videoDriver_{"SDL_VIDEODRIVER", "dummy"};
  bool opened_ = false;
};

// The colour (RGB) the window's renderer shows at (x, y).
uint32_t WindowPixel(int x, int y) {
  SDL_Renderer* renderer = SDL_GetRenderer(sdl_window::WindowHandle());
  uint32_t argb = 0;
  const SDL_Rect one{x, y, 1, 1};
  EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0) << SDL_GetError();
  // Drops the alpha byte, so the tests compare plain 0xRRGGBB values.
  return argb & 0xFFFFFF;
}

// Key events and text events share one queue and must come out in the order they went in. The 1
// after Alt+1 and the key event before "a" add nothing, which leaves six bytes.
TEST_F(DummyDriverWindow, KeysAndTextReachTheBiosBuffer) {
  Key(SDLK_UP);
  Text("\xC5\x91");  // o double acute
  Key(SDLK_1, KMOD_LALT);
  Text("1");  // the text of the same key press is not a second key
  Key(SDLK_a);
  Text("a");
  // The length is given because the bytes contain zeros, and "a" stands in a literal of its own
  // because it would otherwise be read as a further hex digit of \x78.
  EXPECT_EQ(Drain(), std::string("\x00\x48\x93\x00\x78"
                                 "a",
                                 6));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Negative is towards the user, so this pages down: 0 and scan code 0x51.
  wheel.wheel.y = -1;
  SDL_PushEvent(&wheel);
  EXPECT_EQ(Drain(), std::string("\x00\x51", 2));
}

// The BIOS buffer has 16 places, one of which stays free to tell full from empty, so 15 of the 20
// characters are kept and the last five are lost rather than delayed.
TEST_F(DummyDriverWindow, AFullKeyboardBufferDropsFurtherKeys) {
  for (int i = 0; i < 20; ++i) Text("x");
  EXPECT_EQ(Drain(), std::string(15, 'x'));
}

TEST_F(DummyDriverWindow, AScaleThatDoesNotFitIsCutToTheLargestThatDoesWithANote) {
  // The fixture's window goes first, as this test opens one with a scale of its own.
  sdl_window::Close();
  SDL_Rect usable;
  // The display can be asked for its bounds only while SDL's video part runs, and closing the
  // window may have ended it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // The expected scale is worked out from the display the test finds, with 48 rows held back from
  // the usable height, so the test does not depend on one screen size.
  const int fitting = view::WindowScaleFor(usable.w, usable.h - 48);
  testing::internal::CaptureStderr();
  // Stored in the fixture's flag so that TearDown closes this second window.
  opened_ = sdl_window::Open({16, false});
  const std::string message = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(opened_);
  EXPECT_NE(
      message.find("scale 16 does not fit the screen; the window opens at scale " + std::to_string(fitting)),
      std::string::npos)
      << message;
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl_window::WindowHandle(), &w, &h);
  EXPECT_EQ(w, 640 * fitting);
  EXPECT_EQ(h, 480 * fitting);
  // The smallest size is half the frame each way, whatever scale the window opened at.
  SDL_GetWindowMinimumSize(sdl_window::WindowHandle(), &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  // Pairs with the SDL_InitSubSystem above, as SDL counts the starts of each subsystem.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The program's files and the window's screenshots go into the program's
// folder, and the window says what it wrote where.
class WindowInProgramFolder : public DummyDriverWindow {
 protected:
  // The machine is reset a second time, now with the folder as its current directory; the base
  // class has already opened and installed the window. The process number in the name keeps runs
  // at the same time apart, and remove_all clears what an earlier run left.
  void SetUp() override {
    DummyDriverWindow::SetUp();
    dir_ = fs::temp_directory_path() / ("host_window_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    pc::MachineConfig config;
    config.currentDirectory = dir_.string();
    pc::ResetMachine(config);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    DummyDriverWindow::TearDown();
  }
  static std::string Caption() { return SDL_GetWindowTitle(sdl_window::WindowHandle()); }

  fs::path dir_;
};

TEST_F(WindowInProgramFolder, F12SavesAScreenshotThereInsteadOfReachingTheProgram) {
  testing::internal::CaptureStderr();
  Key(SDLK_F12);
  // The key is handled while Drain polls, so this call both takes the screenshot and shows that no
  // byte came through.
  const std::string got = Drain();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(got, "");
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    // Other files in the folder do not count; both the ending and the start of the name have to
    // match.
    if (entry.path().extension() == ".png" && entry.path().filename().string().starts_with("kalvor02-"))
      ++pictures;
  }
  EXPECT_EQ(pictures, 1) << message;
  EXPECT_NE(message.find("screenshot saved as " + dir_.string() + "/kalvor02-"), std::string::npos)
      << message;
  // The notice goes to the window's title as well as to standard error.
  EXPECT_NE(Caption().find("screenshot saved as " + dir_.string()), std::string::npos) << Caption();
}

// Both files are finished before the first poll, so one notice names the two of them in the order
// they were made.
TEST_F(WindowInProgramFolder, TheProgramsNewFilesAreNamedWithTheirFolder) {
  platform::DosHandle handle;
  ASSERT_EQ(platform::DosCreate("KAL02-01.TXT", 0, handle), 0);
  platform::DosClose(handle);
  ASSERT_EQ(platform::DosCreate("PLAZMA.PCX", 0, handle), 0);
  platform::DosClose(handle);
  testing::internal::CaptureStderr();
  // No key is waiting here; the call is made for its poll, during which the notice is written.
  Drain();
  const std::string message = testing::internal::GetCapturedStderr();
  const std::string expected = "wrote KAL02-01.TXT, PLAZMA.PCX in " + dir_.string();
  EXPECT_NE(message.find("kalvor02: " + expected + "\n"), std::string::npos) << message;
  // The title carries the same words without the program's name in front.
  EXPECT_EQ(Caption(), expected);
  // A caption the program sets meanwhile waits for the notice to end.
  platform::SetCaption("FOMENU");
  EXPECT_EQ(Caption(), expected);
  testing::internal::CaptureStderr();
  Drain();
  // A further poll writes nothing, so the same files are not announced twice.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(WindowInProgramFolder, AStoredBookmarkIsNamedInTheCaption) {
  platform::SetCaption("FOMENU");
  platform::ReportBookmarkStored(3, "   Bek\x94sz\x94nt\x93   ", 2);
  testing::internal::CaptureStderr();
  Drain();
  const std::string message = testing::internal::GetCapturedStderr();
  const std::string expected = "bookmark 3: Bek\xC3\xB6sz\xC3\xB6nt\xC5\x91, page 2";
  EXPECT_NE(message.find("kalvor02: " + expected + "\n"), std::string::npos) << message;
  EXPECT_EQ(Caption(), expected);
}

// Mode 0x101 is 640x480, so at scale 1 window and frame positions are the same; 0x004F is the VESA
// answer for success and 0xFFFF the mouse driver's answer that it is there.
TEST_F(DummyDriverWindow, ThePointerIsReportedInTheFrameOfTheMode) {
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  ASSERT_EQ(platform::MouseResetDriver(), 0xFFFF);
  struct Status {
    uint16_t buttons, x, y;
  };
  // Mouse changes reach the driver one at a time: the status after a few
  // passes of a loop that polls the keyboard and the mouse.
  const auto settled = [] {
    Status s{};
    for (int pass = 0; pass < 10; ++pass) {
      platform::KeyWaiting();
      platform::MouseGetStatus(s.buttons, s.x, s.y);
    }
    return s;
  };
  Motion(100, 50);
  Status s = settled();
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.y, 50);
  Button(SDL_BUTTON_LEFT, true, 101, 51);
  s = settled();
  // Bit 0 is the left button and bit 1 the right one.
  EXPECT_EQ(s.buttons, 1);
  EXPECT_EQ(s.x, 101);
  Button(SDL_BUTTON_RIGHT, true, 101, 51);
  Button(SDL_BUTTON_LEFT, false, 101, 51);
  // Right goes down before left comes up, which takes the state from 1 through 3 to 2.
  EXPECT_EQ(settled().buttons, 2);

  // 320x200 fills 640x400 of the 640x480 window, 40 pixels below its top.
  platform::BiosSetVideoMode(0x13);
  // Row 240 is 200 rows into the picture's 400, and 200 * 480 / 400 is 240 again.
  Motion(320, 240);
  s = settled();
  EXPECT_EQ(s.x, 320);
  EXPECT_EQ(s.y, 240);
  // One row below the picture's top: 1 * 480 / 400 = 1.2, cut to 1.
  Motion(10, 41);
  s = settled();
  EXPECT_EQ(s.x, 10);
  EXPECT_EQ(s.y, 1);
}

TEST_F(DummyDriverWindow, AFrameIsShownOnlyWhenTheScreenChanged) {
  const auto poll = [] {
    // A frame may follow at most once per display refresh.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    platform::KeyWaiting();
  };
  // Shows whatever the setup left to draw, so the count below starts from a settled screen.
  poll();
  const uint64_t start = sdl_window::PresentCount();
  poll();
  poll();
  EXPECT_EQ(sdl_window::PresentCount(), start);
  // From here on each kind of change is made once and must add exactly one frame: text, a new
  // mode, a store into video memory and a palette write.
  platform::ConsoleWrite("x", 1);
  poll();
  EXPECT_EQ(sdl_window::PresentCount(), start + 1);
  poll();
  EXPECT_EQ(sdl_window::PresentCount(), start + 1);
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  poll();
  EXPECT_EQ(sdl_window::PresentCount(), start + 2);
  // A plain store through the pointer, with no call to tell that the screen changed; it has to be
  // noticed all the same.
  platform::VideoWriteWindow()[1000] = 7;
  poll();
  EXPECT_EQ(sdl_window::PresentCount(), start + 3);
  platform::PortOut(0x3C8, 7);
  // One component of colour 7 is enough to count as a change, before the other two are written.
  platform::PortOut(0x3C9, 63);
  poll();
  EXPECT_EQ(sdl_window::PresentCount(), start + 4);
  poll();
  EXPECT_EQ(sdl_window::PresentCount(), start + 4);
}

// The store window stays marked while it is out, since the program may store
// through it at any time; once a frame has looked at it with nothing drawn
// since, no frame is waiting to be shown, so a waiting program need not wake
// for one.
TEST_F(DummyDriverWindow, AShownStoreWindowLeavesNoFrameWaiting) {
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  const auto shown = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    platform::KeyWaiting();
  };
  shown();
  platform::VideoWriteWindow()[2000] = 9;
  EXPECT_TRUE(sdl_frame::ChangesWaiting());
  const uint64_t before = sdl_window::PresentCount();
  shown();
  EXPECT_EQ(sdl_window::PresentCount(), before + 1);
  EXPECT_FALSE(sdl_frame::ChangesWaiting());
  platform::KeyWaiting();
  EXPECT_FALSE(sdl_frame::ChangesWaiting());
  platform::VideoWriteWindow()[2001] = 9;
  EXPECT_TRUE(sdl_frame::ChangesWaiting());
}

// A program found waiting that answers a pointer move by redrawing its
// pointer is still waiting: it goes on blocking after one last timed sleep,
// where a key, which may set it working, starts the short sleeps again.
TEST_F(DummyDriverWindow, AWaitGoesOnAfterAPointerMoveButStartsShortAfterAKey) {
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  ASSERT_EQ(platform::MouseResetDriver(), 0xFFFF);
  // Polls as the reader's input loop does until the pointer is at x, or until
  // a key came when x is 0, then draws as the answer.
  const auto waitFor = [](uint16_t x) {
    uint16_t buttons = 0, at = 0, y = 0;
    for (;;) {
      if (platform::KeyWaiting()) {
        platform::ReadKeyByte();
        if (x == 0) break;
      }
      platform::MouseGetStatus(buttons, at, y);
      if (x != 0 && at == x) break;
    }
    platform::VideoWriteWindow()[at] = static_cast<uint8_t>(at);
    return sdl_window::TimedWaits();
  };
  // Each input comes long after the sleeps of a wait have grown to blocking.
  std::thread hand([] {
    const auto later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
    later();
    Motion(100, 100);
    later();
    Motion(200, 100);
    later();
    Key(SDLK_UP);
    later();
    Motion(300, 100);
  });
  waitFor(100);
  const uint64_t afterFirstMove = sdl_window::TimedWaits();
  const uint64_t afterSecondMove = waitFor(200);
  const uint64_t afterKey = waitFor(0);
  const uint64_t afterThirdMove = waitFor(300);
  hand.join();
  EXPECT_LE(afterSecondMove - afterFirstMove, 1u);
  EXPECT_GE(afterThirdMove - afterKey, 4u);
}

// After a whole frame, a store into one row shows on the next frame, and
// the rows not stored into keep what the whole frame showed.
TEST_F(DummyDriverWindow, AChangedRowIsShownAndTheOthersKeepTheirPixels) {
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  // Port 0x3C8 picks the first palette entry and 0x3C9 takes red, green and blue, moving on after
  // three values: entry 1 becomes red and entry 2 green.
  platform::PortOut(0x3C8, 1);
  for (const uint8_t v : std::initializer_list<uint8_t>{63, 0, 0, 0, 63, 0}) platform::PortOut(0x3C9, v);
  platform::VideoWriteWindow()[10 * 640 + 5] = 1;
  // Polls until the count moves, for at most 20 * 20 = 400 ms, so a slow machine gets time and a
  // quick one does not wait.
  const auto nextFrame = [] {
    const uint64_t before = sdl_window::PresentCount();
    for (int i = 0; i < 20 && sdl_window::PresentCount() == before; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      platform::KeyWaiting();
    }
    return sdl_window::PresentCount() > before;
  };
  // The first frame has to be out before the next store, or both changes would be shown together
  // and nothing would be proved about kept rows.
  ASSERT_TRUE(nextFrame());
  platform::VesaSetWindow(0, 3);
  platform::VideoWriteWindow()[300 * 640 + 7 - 3 * 65536] = 2;
  ASSERT_TRUE(nextFrame());
  // Row 10 was not stored into again, so its red pixel comes from the first frame.
  EXPECT_EQ(WindowPixel(5, 10), 0xFF0000u);
  EXPECT_EQ(WindowPixel(7, 300), 0x00FF00u);
  // The neighbour in the changed row stays at colour 0, so the row was converted pixel by pixel.
  EXPECT_EQ(WindowPixel(8, 300), 0x000000u);
}

// Stores into the first and the last pixel of the 320x200 screen, so an error in scale or offset
// shows at one corner or the other.
TEST_F(DummyDriverWindow, TheFrameShowsTheScreenScaledWithItsColours) {
  platform::BiosSetVideoMode(0x13);
  platform::VideoWriteWindow()[0] = 4;
  platform::VideoWriteWindow()[199 * 320 + 319] = 5;
  platform::PortOut(0x3C8, 4);
  // Palette levels run from 0 to 63 and are stretched to a byte: 63 becomes 0xFF and 32 becomes
  // 0x82.
  for (const uint8_t v : std::initializer_list<uint8_t>{63, 0, 0, 0, 32, 63}) platform::PortOut(0x3C9, v);
  const uint64_t before = sdl_window::PresentCount();
  for (int i = 0; i < 20 && sdl_window::PresentCount() == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    platform::KeyWaiting();
  }
  ASSERT_GT(sdl_window::PresentCount(), before);
  // 320x200 doubled into the 640x480 window, 40 rows of black above and below.
  EXPECT_EQ(WindowPixel(0, 39), 0x000000u);
  EXPECT_EQ(WindowPixel(0, 40), 0xFF0000u);
  // Still the first pixel, which covers columns 0 and 1 of rows 40 and 41; column 2 already
  // belongs to its neighbour.
  EXPECT_EQ(WindowPixel(1, 41), 0xFF0000u);
  EXPECT_EQ(WindowPixel(2, 40), 0x000000u);
  // The last pixel, (319, 199), starts at column 638 and row 40 + 398 = 438, so its block ends
  // here.
  EXPECT_EQ(WindowPixel(639, 439), 0x0082FFu);
  EXPECT_EQ(WindowPixel(639, 440), 0x000000u);
}

// The program gives captions in its own character set and SDL wants UTF-8: byte 0x8F has to arrive
// as the two bytes C3 81. The literals are split because the b would be read as part of the hex
// number.
TEST_F(DummyDriverWindow, TheCaptionFollowsTheProgram) {
  EXPECT_STREQ(SDL_GetWindowTitle(sdl_window::WindowHandle()), "%[kal-vor]% #02");
  platform::SetCaption(
      "\x8F"
      "bra");
  EXPECT_STREQ(SDL_GetWindowTitle(sdl_window::WindowHandle()),
               "\xC3\x81"
               "bra");
}

TEST_F(WindowInProgramFolder, CtrlCPutsThePagesTextOnTheClipboardInsteadOfReachingTheProgram) {
  ASSERT_EQ(platform::VesaSetMode(0x101), 0x004F);
  platform::DeclareTextPlace(platform::TextPlace::Title, 30, 71, 60, 1);
  platform::DeclareTextPlace(platform::TextPlace::Body, 12, 116, 80, 18);
  const uint8_t colour = 147;
  const std::string title =
                        "  F\x93"
                        "c\x8Dm  ",
                    first = "Els\x93 sor", third = "  harmadik";
  const auto draw = [&](uint16_t x, uint16_t y, const std::string& bytes) {
    platform::TextCellsDrawn(x, y, reinterpret_cast<const uint8_t*>(bytes.data()), &colour, 0, 0,
                             bytes.size());
  };
  draw(30, 71, title);
  draw(12, 116, first);
  draw(12, 148, third);
  SDL_SetClipboardText("");
  testing::internal::CaptureStderr();
  Key(SDLK_c, KMOD_LCTRL);
  const std::string got = Drain();
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(got, "");
  char* clipboard = SDL_GetClipboardText();
  EXPECT_STREQ(clipboard,
               "F\xC5\x91"
               "c\xC3\x8Dm\nEls\xC5\x91 sor\n\n  harmadik\n");
  SDL_free(clipboard);
  EXPECT_NE(message.find("kalvor02: the page's text is on the clipboard"), std::string::npos) << message;
  EXPECT_EQ(Caption(), "the page's text is on the clipboard");
}

TEST_F(WindowInProgramFolder, ACopyNoticeIsBriefWhileABookmarkNoticeStaysToBeRead) {
  const auto captionAfter = [](std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      Drain();
      SDL_Delay(10);
    }
    Drain();
    return Caption();
  };
  platform::SetCaption("FOMENU");
  testing::internal::CaptureStderr();
  Key(SDLK_c, KMOD_LCTRL);
  Drain();
  ASSERT_EQ(Caption(), "the page's text is on the clipboard");
  EXPECT_EQ(captionAfter(std::chrono::milliseconds(1300)), "FOMENU");
  platform::ReportBookmarkStored(3, "Cikk", 2);
  Drain();
  EXPECT_EQ(captionAfter(std::chrono::milliseconds(1300)), "bookmark 3: Cikk, page 2");
  testing::internal::GetCapturedStderr();
}

// A read that waits for a key has to be broken off by the exception, or it would wait for a window
// that is gone. After that one throw, polling the keyboard and the mouse works quietly, so the
// program can still run its way out.
TEST_F(DummyDriverWindow, ClosingTheWindowEndsTheWaitOnce) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_THROW(platform::ReadKeyByte(), platform::WindowClosed);
  EXPECT_FALSE(platform::KeyWaiting());
  uint16_t buttons, x, y;
  EXPECT_NO_THROW(platform::MouseGetStatus(buttons, x, y));
}

TEST_F(DummyDriverWindow, DelaysTakeRealTime) {
  const auto before = std::chrono::steady_clock::now();
  platform::DelayMilliseconds(30);
  const auto took = std::chrono::steady_clock::now() - before;
  // Only the lower limit is checked, since a busy system may wake the thread late.
  EXPECT_GE(took, std::chrono::milliseconds(30));
  // The machine's own clock has to show the time too: 30 ms are 30000 microseconds.
  EXPECT_GE(pc::NowMicroseconds(), 30000u);
}

// On a display of the tests' own (tests/with_xvfb.sh), which has no window
// manager and so keeps every window's size as the window managers that
// refuse fullscreen do.
class OwnXDisplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("KALVOR_XVFB") == nullptr) GTEST_SKIP() << "needs the display of tests/with_xvfb.sh";
    // Software drawing: Mesa's GL driver keeps a little memory for the
    // process's life and is unloaded at exit, which the leak checker then
    // reports from a module it cannot name (so no suppression can). The
    // window's size does not depend on how it is drawn.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Also runs after a skip, when no window was opened. Hints hold for the whole process, so they
  // are put back for the tests that follow.
  void TearDown() override {
    if (opened_) sdl_window::Close();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  // Polls as the program does, for long enough that the window manager
  // would have answered.
  static void Settle() {
    // Answers of a window manager come later and not from the call that asked, so the time is
    // spent polling, with short sleeps between.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (std::chrono::steady_clock::now() < end) {
      platform::KeyWaiting();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Compares three sizes: what SDL believes, what the window really has and what the test expects.
  // SDL's figure alone could repeat the size that was asked for.
  static void ExpectSdlSizeIsTheRealOne(int w, int h) {
    int realW = 0, realH = 0, sdlW = 0, sdlH = 0;
    ASSERT_TRUE(sdl_window::RealDrawableSize(sdl_window::WindowHandle(), realW, realH));
    SDL_GetWindowSize(sdl_window::WindowHandle(), &sdlW, &sdlH);
    EXPECT_EQ(sdlW, realW);
    EXPECT_EQ(sdlH, realH);
    EXPECT_EQ(realW, w);
    EXPECT_EQ(realH, h);
  }
  bool opened_ = false;
};

TEST_F(OwnXDisplayWindow, AFullscreenTheWindowManagerKeepsFromTheWindowLeavesAWindowLaidOutByItsRealSize) {
  testing::internal::CaptureStderr();
  // Asks for fullscreen from the start; the window must settle at its plain 640x480 and not report
  // itself as fullscreen.
  opened_ = sdl_window::Open({1, true});
  ASSERT_TRUE(opened_);
  pc::ResetMachine(pc::MachineConfig{});
  sdl_window::Install();
  Settle();
  ExpectSdlSizeIsTheRealOne(640, 480);
  EXPECT_FALSE(sdl_window::IsFullscreen());

  // Alt+Enter the same way.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_RETURN;
  event.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&event);
  Settle();
  // The capture began before Open, so it covers both attempts.
  const std::string message = testing::internal::GetCapturedStderr();
  ExpectSdlSizeIsTheRealOne(640, 480);
  EXPECT_FALSE(sdl_window::IsFullscreen());
  EXPECT_NE(message.find("the window manager keeps the window's size"), std::string::npos) << message;
}

// Times this thread gave up the processor of its own accord: each sleep is one.
long Sleeps() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// On X11 the window waits on its display connection itself: a delay with
// nothing arriving is one sleep to its end, and a signal handled on another
// thread still ends a wait that has no deadline.
TEST_F(OwnXDisplayWindow, ADelayIsOneSleepAndASignalEndsAWaitWithoutDeadline) {
  opened_ = sdl_window::Open({1, false});
  ASSERT_TRUE(opened_);
  pc::ResetMachine(pc::MachineConfig{});
  sdl_window::Install();
  Settle();
  const long before = Sleeps();
  const uint64_t start = sdl_window::TimedWaits();
  platform::DelayMilliseconds(30);
  EXPECT_EQ(sdl_window::TimedWaits() - start, 1u);
  EXPECT_EQ(Sleeps() - before, 1);

  pc::CloseOnHostSignals();
  std::atomic<bool> closed{false}, nudged{false};
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::raise(SIGTERM);  // handled on this thread, not on the waiting one
    for (int i = 0; i < 30 && !closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // A wait the signal did not end is ended here, so that the test fails
    // instead of hanging.
    if (closed) return;
    nudged = true;
    sdl_wait::Wake();
  });
  try {
    for (;;) platform::KeyWaiting();
  } catch (const platform::WindowClosed&) {
    closed = true;
  }
  signaller.join();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(nudged) << "the signal did not end the wait";
}

// Real pointer input through the X server (xdotool's XTest), with the window
// focused as a window manager would: a press inside the window takes no
// hold of the mouse; a drag that leaves the window is still followed,
// and the release lets go.
TEST_F(OwnXDisplayWindow, TheMouseIsHeldOnlyWhileADragIsOutsideTheWindow) {
  ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0)
      << "xdotool is not installed (make test installs it)";
  opened_ = sdl_window::Open({1, false});
  ASSERT_TRUE(opened_);
  pc::ResetMachine(pc::MachineConfig{});
  ASSERT_EQ(platform::MouseResetDriver(), 0xFFFF);
  sdl_window::Install();
  SDL_Window* window = sdl_window::WindowHandle();
  SDL_SetWindowInputFocus(window);
  Settle();
  ASSERT_EQ(SDL_GetKeyboardFocus(), window);
  const auto pointer = [&](const std::string& actions) {
    const std::string command = "xdotool search --name kal-vor " + actions + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Settle();
  };
  const auto held = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_CAPTURE) != 0; };
  uint16_t buttons = 0, x = 0, y = 0;

  // Where a pointer 300 pixels down the window is in the frame of the mode.
  pointer("mousemove --window %1 100 300");
  platform::MouseGetStatus(buttons, x, y);
  const uint16_t lower = y;

  pointer("mousemove --window %1 100 100 mousedown 1");
  platform::MouseGetStatus(buttons, x, y);
  EXPECT_EQ(buttons, 1);
  EXPECT_FALSE(held()) << "a press inside the window";

  // Out past the right edge, then down along it: the driver follows at the edge.
  pointer("mousemove --window %1 700 100");
  EXPECT_TRUE(held()) << "dragged out of the window";
  pointer("mousemove --window %1 700 300");
  platform::MouseGetStatus(buttons, x, y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, lower);

  pointer("mouseup 1");
  platform::MouseGetStatus(buttons, x, y);
  EXPECT_EQ(buttons, 0);
  EXPECT_FALSE(held()) << "released";
}

TEST(WindowDisplay, SdlsOwnFallbackToOffscreenCountsAsNoDisplay) {
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  Saved saved[] = {{"SDL_VIDEODRIVER", false, ""},
                   {"DISPLAY", false, ""},
                   {"WAYLAND_DISPLAY", false, ""},
                   {"XDG_RUNTIME_DIR", false, ""}};
  for (Saved& s : saved) {
    const char* v = std::getenv(s.name);
    s.had = v != nullptr;
    s.value = v == nullptr ? "" : v;
    ::unsetenv(s.name);
  }
  // Nor does the search for a display say anything on stderr.
  testing::internal::CaptureStderr();
  const bool opened = sdl_window::Open({1, false});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const std::string driver = opened && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (opened) sdl_window::Close();
  for (const Saved& s : saved) {
    if (s.had) ::setenv(s.name, s.value.c_str(), 1);
  }
  if (opened) GTEST_SKIP() << "this machine has a display without X11 or Wayland: " << driver;
  EXPECT_FALSE(opened);
}

}  // namespace
