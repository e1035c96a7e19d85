// The marks the emulated card keeps of what the program changed on the
// display, which the window takes instead of comparing frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
