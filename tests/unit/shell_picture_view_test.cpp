/*
 * Drives the picture page on a simulated PC and checks what it leaves in video memory, the
 * palette, the keyboard buffer and the mouse state. Each test builds a small archive with
 * StartScreenFixture, then installs a ScopedTestPresenter, usually with a hook that runs on polls
 * and feeds keys or button states at chosen poll counts. The page blocks while it waits, so the
 * presenter has to be in place before ViewPicture or WaitAfterPicture is called. ViewPicture is
 * tested for mode, position and colours, WaitAfterPicture for what ends the wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/pictures.h"
#include "input/mouse.h"
#include "pcx_writer.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "shell/picture_view.h"
#include "test_presenter.h"

namespace {

// Lies outside both 0 and the values Numbered produces, so clearing the screen or drawing a pixel
// over it shows up in a comparison.
constexpr uint8_t Background = 0xEE;

// Pixels run 1, 2 ... 191 and start again at 1: index 190 gives 191, index 191 gives 1. No pixel
// is 0, so picture and cleared screen stay distinct, and a row drawn at the wrong offset does not
// match.
PcxImage Numbered(uint16_t width, uint16_t height) {
  PcxImage image = SolidPcxImage(width, height, 0);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(1 + i % 191);
  return image;
}

// What was on the display while the picture page waited for the user.
struct Seen {
  // Stays false if the page never polled the keyboard; the other fields then hold just their
  // defaults, so tests assert this one first.
  bool waited = false;
  pc::DisplayMode mode = pc::DisplayMode::Text80x25;
  std::vector<uint8_t> memory;
  uint8_t dac[256][3] = {};
};

// Records the display at the page's first keyboard poll, then ends the page
// with a click of the left button (down at one mouse poll, up at the next).
PollHook RecordThenClick(Seen& seen) {
  // The hook keeps a reference, so the Seen object must outlive the presenter that holds the hook.
  return [&seen](pc::PollKind kind, uint32_t) {
    static bool pressed = false;
    // The static is shared by every hook made here. Left true by an earlier case, it would make
    // the first mouse poll release the button instead of pressing it, and no click would ever
    // come.
    if (!seen.waited) pressed = false;
    if (kind == pc::PollKind::Keyboard && !seen.waited) {
      seen.waited = true;
      seen.mode = pc::CurrentDisplayMode();
      seen.memory = ScreenSnapshot();
      for (int k = 0; k < 256; ++k) {
        for (int c = 0; c < 3; ++c) seen.dac[k][c] = DacComponent(k, c);
      }
    }
    if (kind == pc::PollKind::Mouse && seen.waited) {
      pc::SetMouseButtons(!pressed, false);
      pressed = true;
    }
  };
}

TEST(ViewPicture, ChoosesTheModeAndCentresThePicture) {
  struct Case {
    uint16_t width;
    uint16_t height;
    pc::DisplayMode mode;
    uint16_t x;  // top-left pixel, in the row length of the mode
    uint16_t y;
  };
  using M = pc::DisplayMode;
  // A picture that fits 320x200 in both directions gets that mode, otherwise 640x480. The margin
  // is halved and rounded down: 321x200 gives x = (640 - 321) / 2 = 159 and y = (480 - 200) / 2 =
  // 140.
  const Case cases[] = {
      {200, 100, M::Vga320x200, 60, 50},    {600, 400, M::Vesa640x480, 20, 40},
      {320, 200, M::Vga320x200, 0, 0},      {640, 480, M::Vesa640x480, 0, 0},
      {320, 201, M::Vesa640x480, 160, 139}, {321, 200, M::Vesa640x480, 159, 140},
      {320, 199, M::Vga320x200, 0, 0},      {319, 200, M::Vga320x200, 0, 0},
      {1, 1, M::Vga320x200, 159, 99},
  };
  for (const Case& c : cases) {
    PcxImage image = Numbered(c.width, c.height);
    StartScreenFixture({{"PIC.PCX", EncodePcx(image)}});
    Seen seen;
    {
      ScopedTestPresenter presenter(RecordThenClick(seen));
      // The archive row is PIC.PCX, so this call also checks that the name is found regardless of
      // case.
      ViewPicture("pic.pcx");
    }
    ASSERT_TRUE(seen.waited) << c.width << "x" << c.height;
    EXPECT_EQ(seen.mode, c.mode) << c.width << "x" << c.height;
    uint32_t rowLength = c.mode == M::Vga320x200 ? 320 : 640;
    // Covers the full 640x480 bytes in both modes, so anything outside the picture, including
    // memory past the visible 320x200, must be 0.
    std::vector<uint8_t> expected(640 * 480, 0);
    for (uint32_t i = 0; i < image.pixels.size(); ++i) {
      // For the 200x100 case, pixel 201 is row 1, column 1 of the picture and lands at (50 + 1) *
      // 320 + 60 + 1 = 16381.
      expected[(c.y + i / c.width) * rowLength + c.x + i % c.width] = image.pixels[i];
    }
    EXPECT_EQ(seen.memory, expected) << c.width << "x" << c.height;
    for (int k = 0; k < 256; ++k) {
      // The palette in the file has 8 bits a component and the VGA DAC 6, so 255 becomes 63.
      for (int rgb = 0; rgb < 3; ++rgb) ASSERT_EQ(seen.dac[k][rgb], image.palette[3 * k + rgb] >> 2) << k;
    }
    // The page must return in 640x480 even when the picture was shown in 320x200.
    EXPECT_EQ(pc::CurrentDisplayMode(), M::Vesa640x480);
  }
}

TEST(ViewPicture, ShowsNothingNewForAPictureLargerThanTheScreenButLoadsItsColours) {
  // Each size exceeds the screen by one pixel in one direction, so either direction alone must
  // prevent drawing.
  for (auto [width, height] : {std::pair<uint16_t, uint16_t>{641, 10}, {10, 481}}) {
    PcxImage image = Numbered(width, height);
    StartScreenFixture({{"PIC.PCX", EncodePcx(image)}});
    std::fill(pc::MutableVideoMemory(), pc::MutableVideoMemory() + 640 * 480, Background);
    Seen seen;
    {
      ScopedTestPresenter presenter(RecordThenClick(seen));
      ViewPicture("PIC.PCX");
    }
    ASSERT_TRUE(seen.waited);
    EXPECT_EQ(seen.mode, pc::DisplayMode::Vesa640x480);
    EXPECT_EQ(seen.memory, std::vector<uint8_t>(640 * 480, Background));
    // Byte 601 is 3 * 200 + 1, the green component of colour 200.
    EXPECT_EQ(seen.dac[200][1], image.palette[601] >> 2);
  }
}

TEST(ViewPicture, ReturnsAtOnceWhenThePictureIsNotThere) {
  StartScreenFixture({{"SHORT.PCX", std::string(100, '\x01')}});
  std::fill(pc::MutableVideoMemory(), pc::MutableVideoMemory() + 640 * 480, Background);
  ScopedTestPresenter presenter;
  for (const char* name : {"MISSING.PCX", "SHORT.PCX"}) {
    ViewPicture(name);
    // A count of 0 shows that the page did not start to wait. SHORT.PCX has 100 bytes, fewer than
    // the 128 of a PCX header.
    EXPECT_EQ(PollCount(pc::PollKind::Keyboard), 0u) << name;
    EXPECT_EQ(ScreenSnapshot(), std::vector<uint8_t>(640 * 480, Background)) << name;
  }
}

// How the picture page is ended, applied at the page's first mouse poll (the
// keyboard buffer has been emptied by then).
struct Ending {
  const char* what;
  // A character of 0 with a scan code is how the BIOS reports keys without a character, such as
  // F1. Both fields are used only when neither button flag is set.
  uint8_t character;
  uint8_t scan;
  bool left;
  bool right;
};

TEST(WaitAfterPicture, EndsOnAKeyOtherThanF2OrAMouseButton) {
  const Ending endings[] = {
      {"an ordinary key", 'x', 0x2D, false, false},
      {"Enter", 13, 0x1C, false, false},
      {"F1", 0, 0x3B, false, false},
      {"Esc", 27, 0x01, false, false},
      {"the left button", 0, 0, true, false},
      {"the right button", 0, 0, false, true},
  };
  for (const Ending& e : endings) {
    StartScreenFixture({{"PIC.PCX", EncodePcx(Numbered(4, 4))}});
    ScopedTestPresenter presenter([&e](pc::PollKind kind, uint32_t) {
      if (kind != pc::PollKind::Mouse) return;
      if (PollCount(pc::PollKind::Mouse) == 1) {
        if (e.left || e.right) {
          pc::SetMouseButtons(e.left, e.right);
        } else {
          pc::PushKey(e.character, e.scan);
        }
      } else if (PollCount(pc::PollKind::Mouse) >= 4) {
        // Released once the page has had a pass to see it down (two button
        // queries a pass).
        pc::SetMouseButtons(false, false);
      }
    });
    // An ending the page did not recognise would leave it waiting until the presenter closes the
    // window, which arrives here as an exception.
    EXPECT_NO_THROW(WaitAfterPicture("PIC.PCX")) << e.what;
  }
}

TEST(WaitAfterPicture, AClickEndsThePageOnlyWhenTheButtonIsReleased) {
  StartScreenFixture({{"PIC.PCX", EncodePcx(Numbered(4, 4))}});
  // Must stay a compile-time constant: the hook has no captures and can use it only as a constant.
  constexpr uint32_t releaseAt = 6;
  ScopedTestPresenter presenter([](pc::PollKind kind, uint32_t) {
    if (kind != pc::PollKind::Mouse) return;
    uint32_t polls = PollCount(pc::PollKind::Mouse);
    if (polls == 1) pc::SetMouseButtons(true, false);
    if (polls == releaseAt) pc::SetMouseButtons(false, false);
  });
  WaitAfterPicture("PIC.PCX");
  // The page that follows must not see the button still down.
  EXPECT_GE(PollCount(pc::PollKind::Mouse), releaseAt);
  // Starts at 1 so that the 0 expected below has to come from the query.
  uint16_t buttons = 1, x = 0, y = 0;
  platform::MouseGetStatus(buttons, x, y);
  EXPECT_EQ(buttons, 0);
}

TEST(WaitAfterPicture, KeepsWaitingWithoutInput) {
  StartScreenFixture({{"PIC.PCX", EncodePcx(Numbered(4, 4))}});
  ScopedTestPresenter presenter;
  // With no hook there is no input, so closing the window is the one way out of the wait.
  EXPECT_THROW(WaitAfterPicture("PIC.PCX"), platform::WindowClosed);
}

TEST(WaitAfterPicture, F2SavesThePictureAndTheWaitGoesOn) {
  const std::string file = EncodePcx(Numbered(5, 3));
  Fixture fixture = StartScreenFixture({{"PIC.PCX", file}});
  ScopedTestPresenter presenter([](pc::PollKind kind, uint32_t) {
    if (kind != pc::PollKind::Mouse) return;
    // F2 comes at the first mouse poll and the ending key at the twentieth, which leaves the page
    // several passes in which it could wrongly end on F2.
    if (PollCount(pc::PollKind::Mouse) == 1) pc::PushKey(0, 0x3C);
    if (PollCount(pc::PollKind::Mouse) == 20) pc::PushKey('q', 0x10);
  });
  WaitAfterPicture("PIC.PCX");
  // The saved file must equal the archived PCX byte for byte, not a re-encoded picture.
  EXPECT_EQ(ReadHostFile(fixture.folder + "/PIC.PCX"), file);
  // Only the later key ended the page.
  EXPECT_GE(PollCount(pc::PollKind::Mouse), 20u);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST(WaitAfterPicture, DropsKeysPressedBeforeThePage) {
  Fixture fixture = StartScreenFixture({{"PIC.PCX", EncodePcx(Numbered(5, 3))}});
  pc::PushKey(0, 0x3C);
  ScopedTestPresenter presenter([](pc::PollKind kind, uint32_t) {
    if (kind == pc::PollKind::Mouse && PollCount(pc::PollKind::Mouse) == 1) pc::PushKey('x', 0x2D);
  });
  WaitAfterPicture("PIC.PCX");
  // Had the early F2 survived, it would have saved the picture under this name.
  EXPECT_EQ(ReadHostFile(fixture.folder + "/PIC.PCX"), "");
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST(WaitAfterPicture, IgnoresTheButtonsWithoutAMouse) {
  StartScreenFixture({{"PIC.PCX", EncodePcx(Numbered(4, 4))}});
  Mouse.MousePresent = false;
  pc::SetMouseButtons(true, true);
  ScopedTestPresenter presenter([](pc::PollKind kind, uint32_t) {
    // The key is timed by keyboard polls because no mouse poll is expected to happen here. Both
    // buttons are held down all along, so a page that looked at them could end before the fifth
    // poll.
    if (kind == pc::PollKind::Keyboard && PollCount(pc::PollKind::Keyboard) == 5) pc::PushKey('x', 0x2D);
  });
  WaitAfterPicture("PIC.PCX");
  EXPECT_EQ(PollCount(pc::PollKind::Mouse), 0u);
  EXPECT_GE(PollCount(pc::PollKind::Keyboard), 5u);
}

}  // namespace
