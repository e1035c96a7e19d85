// The marks the emulated card keeps of what the program changed on the
// display, which the window takes instead of comparing frames.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/capture/screen_watch.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

struct Expected {
  bool mode, palette, text;
  uint32_t videoFirst, videoEnd;
};

void ExpectMarks(const pc::DisplayChanges& got, const Expected& want, const std::string& what) {
  EXPECT_EQ(got.mode, want.mode) << what;
  EXPECT_EQ(got.palette, want.palette) << what;
  EXPECT_EQ(got.text, want.text) << what;
  const bool empty = got.videoFirst >= got.videoEnd;
  EXPECT_EQ(empty, want.videoFirst >= want.videoEnd) << what;
  if (!empty && want.videoFirst < want.videoEnd) {
    EXPECT_EQ(got.videoFirst, want.videoFirst) << what;
    EXPECT_EQ(got.videoEnd, want.videoEnd) << what;
  }
}

// 640x480 set, its marks taken, and the window moved away from any handed out.
void StartGraphics() {
  pc::ResetMachine(pc::MachineConfig{});
  platform::VesaSetMode(0x101);
  platform::VesaSetWindow(0, 0);
  pc::TakeDisplayChanges();
  pc::TakeDisplayChanges();
}

TEST(DisplayChanges, MarkWhatEachKindOfChangeTouches) {
  struct Case {
    const char* what;
    std::function<void()> change;
    Expected marks;
    bool drawing;  // counts as drawing, so a poll after it is no idle wait
  };
  const Case cases[] = {
      {"nothing", [] {}, {false, false, false, 0, 0}, false},
      {"a store window in bank 2",
       [] {
         platform::VesaSetWindow(0, 2);
         platform::VideoWriteWindow()[5] = 1;
       },
       {false, false, false, 2 * 65536, 3 * 65536},
       true},
      {"a store window in bank 0",
       [] { platform::VideoWriteWindow(); },
       {false, false, false, 0, 65536},
       true},
      {"a DAC write",
       [] {
         platform::PortOut(0x3C8, 9);
         platform::PortOut(0x3C9, 20);
       },
       {false, true, false, 0, 0},
       true},
      {"the DAC index alone", [] { platform::PortOut(0x3C8, 9); }, {false, false, false, 0, 0}, false},
      {"a mode set", [] { platform::VesaSetMode(0x101); }, {true, false, false, 0, 0}, true},
      {"text written", [] { platform::ConsoleWrite("a", 1); }, {false, false, true, 0, 0}, true},
      {"reading the screen", [] { platform::VideoReadWindow(); }, {false, false, false, 0, 0}, false},
      {"polling the keyboard and the mouse",
       [] {
         uint16_t buttons = 0, x = 0, y = 0;
         platform::KeyWaiting();
         platform::MouseGetStatus(buttons, x, y);
       },
       {false, false, false, 0, 0},
       false},
  };
  for (const Case& c : cases) {
    StartGraphics();
    const uint64_t before = pc::DisplayActivity();
    c.change();
    ExpectMarks(pc::TakeDisplayChanges(), c.marks, c.what);
    EXPECT_EQ(pc::DisplayActivity() != before, c.drawing) << c.what;
  }
}

// The program may go on storing through a window it was handed, so the window
// stays marked until it moves or the mode changes.
TEST(DisplayChanges, TheWindowHandedOutStaysMarkedUntilItMoves) {
  StartGraphics();
  platform::VesaSetWindow(0, 1);
  platform::VideoWriteWindow();
  pc::TakeDisplayChanges();
  ExpectMarks(pc::TakeDisplayChanges(), {false, false, false, 65536, 2 * 65536}, "still handed out");
  platform::VesaSetWindow(0, 3);
  pc::TakeDisplayChanges();
  ExpectMarks(pc::TakeDisplayChanges(), {false, false, false, 0, 0}, "after the window moved");
  platform::VideoWriteWindow();
  platform::VesaSetMode(0x101);
  pc::TakeDisplayChanges();
  ExpectMarks(pc::TakeDisplayChanges(), {false, false, false, 0, 0}, "after a mode set");
  platform::VideoWriteWindow();
  ExpectMarks(pc::TakeDisplayChanges(), {false, false, false, 0, 65536},
              "asked for again after the mode set");
  platform::VesaSetWindow(0, 1);
  platform::VideoWriteWindow();
  platform::VesaSetWindow(0, 2);
  platform::VesaSetWindow(0, 1);
  pc::TakeDisplayChanges();
  platform::VideoWriteWindow();
  ExpectMarks(pc::TakeDisplayChanges(), {false, false, false, 65536, 2 * 65536},
              "asked for again after moving away and back");
}

// What the program may have stored since a moment, which a screen copy
// compares instead of the whole screen: each change is made after the moment
// and after a copy, and the copy must match exactly when the visible bytes
// are the same as when it was taken.
TEST(DisplayChanges, TellWhatMayHaveBeenStoredSinceAMoment) {
  constexpr uint32_t Bank = 65536;
  // A window the program keeps storing through without asking for it again.
  static uint8_t* held = nullptr;
  struct Case {
    const char* what;
    std::function<void()> before;  // ahead of the moment
    std::function<void()> change;
    uint32_t first, end;
  };
  const Case cases[] = {
      {"nothing", [] {}, [] {}, 0, 0},
      {"a store window handed out", [] {},
       [] {
         platform::VesaSetWindow(0, 2);
         platform::VideoWriteWindow()[7] = 3;
       },
       2 * Bank, 3 * Bank},
      {"the same byte stored again", [] { platform::VideoWriteWindow()[9] = 4; },
       [] { platform::VideoWriteWindow()[9] = 4; }, 0, Bank},
      {"stored through a window out since before, then moved away",
       [] {
         platform::VesaSetWindow(0, 1);
         held = platform::VideoWriteWindow();
       },
       [] {
         held[100] = 5;
         platform::VesaSetWindow(0, 3);
       },
       Bank, 2 * Bank},
      {"a window out since before, unmoved", [] { platform::VideoWriteWindow(); }, [] {}, 0, Bank},
      {"a window moved away before the moment",
       [] {
         platform::VesaSetWindow(0, 4);
         platform::VideoWriteWindow();
         platform::VesaSetWindow(0, 0);
       },
       [] {}, 0, 0},
      {"two windows", [] {},
       [] {
         platform::VesaSetWindow(0, 1);
         platform::VideoWriteWindow()[1] = 1;
         platform::VesaSetWindow(0, 3);
         platform::VideoWriteWindow()[1] = 1;
       },
       Bank, 4 * Bank},
      {"reading the screen", [] {}, [] { (void)platform::VideoReadWindow()[3]; }, 0, 0},
      {"a DAC write", [] {},
       [] {
         platform::PortOut(0x3C8, 9);
         platform::PortOut(0x3C9, 20);
       },
       0, 0},
      {"a mode set", [] { platform::VideoWriteWindow()[50] = 8; }, [] { platform::VesaSetMode(0x101); }, 0,
       pc::VideoMemoryBytes},
      {"a reset", [] {},
       [] {
         pc::ResetMachine(pc::MachineConfig{});
         platform::VesaSetMode(0x101);
       },
       0, pc::VideoMemoryBytes},
      {"video memory written by a test", [] {}, [] { pc::MutableVideoMemory()[640 * 479] = 2; }, 0,
       pc::VideoMemoryBytes},
  };
  for (const Case& c : cases) {
    StartGraphics();
    c.before();
    screen::ScreenCopy copy;
    screen::TakeCopy(copy);
    const uint64_t moment = pc::DisplayMoment();
    c.change();
    const pc::VideoSpan span = pc::VideoStoredSince(moment);
    EXPECT_EQ(span.first >= span.end, c.first >= c.end) << c.what;
    if (span.first < span.end && c.first < c.end) {
      EXPECT_EQ(span.first, c.first) << c.what;
      EXPECT_EQ(span.end, c.end) << c.what;
    }
    const bool same = pc::CurrentDisplayMode() == copy.mode &&
                      std::memcmp(copy.Video(), pc::VideoMemory(), copy.videoBytes) == 0 &&
                      std::memcmp(copy.dac, pc::DacPalette(), sizeof copy.dac) == 0;
    EXPECT_EQ(screen::ScreenMatches(copy), same) << c.what;
  }
}

}  // namespace

namespace {

// The machine lends its room for a screen copy to one copy at a time; others
// keep their bytes themselves, and each still tells its own screen apart.
TEST(ScreenCopies, CopiesHeldAtOnceEachKeepTheScreenTheyWereTakenOf) {
  StartGraphics();
  pc::MutableVideoMemory()[640 * 100 + 5] = 3;
  screen::ScreenCopy first;
  screen::TakeCopy(first);
  pc::MutableVideoMemory()[640 * 100 + 5] = 4;
  screen::ScreenCopy second;
  screen::TakeCopy(second);
  EXPECT_FALSE(screen::ScreenMatches(first));
  EXPECT_TRUE(screen::ScreenMatches(second));
  pc::MutableVideoMemory()[640 * 100 + 5] = 3;
  EXPECT_TRUE(screen::ScreenMatches(first));
  EXPECT_FALSE(screen::ScreenMatches(second));
}

// A copy taken again copies only what may have changed since it was taken:
// each way of changing the screen must reach it.
TEST(ScreenCopies, ACopyTakenAgainHoldsTheScreenAsItIsThen) {
  struct Case {
    const char* what;
    std::function<void(uint8_t)> draw;
  };
  const Case cases[] = {
      {"through a window moved there",
       [](uint8_t colour) {
         platform::VesaSetWindow(0, 3);
         platform::VideoWriteWindow()[77] = colour;
       }},
      {"through the window out since the last take",
       [](uint8_t colour) { platform::VideoWriteWindow()[77] = colour; }},
      {"by the machine's own hand", [](uint8_t colour) { pc::MutableVideoMemory()[640 * 479 + 3] = colour; }},
  };
  for (const Case& c : cases) {
    StartGraphics();
    c.draw(1);
    screen::ScreenCopy copy;
    screen::TakeCopy(copy);
    c.draw(2);
    screen::TakeCopy(copy);
    EXPECT_TRUE(screen::ScreenMatches(copy)) << c.what;
    c.draw(1);
    EXPECT_FALSE(screen::ScreenMatches(copy)) << c.what;
  }
}

TEST(ScreenCopies, TheRoomIsLentOnceAndComesBackWithTheCopy) {
  StartGraphics();
  {
    screen::ScreenCopy copy;
    screen::TakeCopy(copy);
    EXPECT_EQ(pc::TakeScreenCopyRoom(), nullptr);
    // Taken again, the copy keeps its room.
    screen::TakeCopy(copy);
    EXPECT_TRUE(screen::ScreenMatches(copy));
  }
  uint8_t* room = pc::TakeScreenCopyRoom();
  EXPECT_NE(room, nullptr);
  pc::ReturnScreenCopyRoom(room);
}

}  // namespace
