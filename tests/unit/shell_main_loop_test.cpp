// The main loop's pieces: the intro's wait, the history pop, and the passes
// that show a picture or copy an entry and then return to the page before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "input/mouse.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/generated_page.h"
#include "reader/history.h"
#include "reader/options_screen.h"
#include "reader/search.h"
#include "shell/main_loop.h"
#include "tests/support/fixture_archive.h"
#include "tests/support/input_feed.h"
#include "tests/support/pcx_writer.h"
#include "tests/support/reader_screen.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/test_presenter.h"

namespace {

// Handed to the presenter by the tests of the wait, where many polls can pass with no input at
// all.
constexpr uint32_t NeverIdleOut = 100000000;
// 18.2 ticks make a second. The integer division drops the fraction, so a tick counts as 54945
// microseconds here.
constexpr uint64_t MicrosecondsPerTick = 10000000 / 182;

// Multiplies before it divides, so the fraction is cut once, at the end: one second gives 1000000
// * 182 / 10000000 = 18 ticks.
uint32_t TicksNow() { return static_cast<uint32_t>(pc::NowMicroseconds() * 182 / 10000000); }

// The machine has to be configured first, because MouseReset then asks it for a mouse. Its answer
// is stored last, after ResetMouse has put the mouse state back.
void StartMachine(bool mouse) {
  pc::MachineConfig config;
  config.mousePresent = mouse;
  pc::ResetMachine(config);
  ResetMouse();
  Mouse.MousePresent = MouseReset();
}

TEST(WaitOrInput, WaitsTheSecondsInWholeTicksRoundedToTheNearest) {
  struct Case {
    uint8_t seconds;
    uint32_t ticks;
  };
  // The expected counts are seconds * 18.2 rounded: 2 s is 36.4 and gives 36, 3 s is 54.6 and
  // gives 55, and 5 s is exactly 91.
  const Case cases[] = {{1, 18}, {2, 36}, {3, 55}, {5, 91}, {10, 182}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.seconds));
    StartMachine(true);
    ScopedTestPresenter presenter({}, NeverIdleOut);
    // Not at 0, so that the wait has to count from where it began.
    AdvanceTestClock(1234 * MicrosecondsPerTick + 777);
    // The advance above is 1234 * 54945 + 777 = 67802907 microseconds, which is 1234 ticks and a
    // small part of the next one.
    const uint32_t start = TicksNow();
    WaitOrInput(c.seconds);
    EXPECT_EQ(TicksNow() - start, c.ticks);
  }
}

TEST(WaitOrInput, AKeyOrAButtonDuringTheWaitEndsIt) {
  struct Case {
    const char* what;
    bool mouse;
    int character;  // -1: no key
    uint8_t scan;
    bool button;
    bool endsEarly;
  };
  const Case cases[] = {
      {"an ordinary key", true, 'a', 0x1E, false, true},
      {"an extended key", true, 0, 0x3C, false, true},
      {"the left button", true, -1, 0, true, true},
      {"a button without a mouse driver", false, -1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartMachine(c.mouse);
    ScopedTestPresenter presenter(
        [&](pc::PollKind kind, uint32_t poll) {
          // The input arrives once, at poll 200, when the wait is already under way. Keys that
          // were there before it began are thrown away, so they could not end it.
          if (poll != 200) return;
          if (c.character >= 0) pc::PushKey(static_cast<uint8_t>(c.character), c.scan);
          // The button goes down whether or not the case has a mouse. With MousePresent false the
          // press must not count, and the wait runs its full 91 ticks.
          if (c.button) pc::SetMouseButtons(true, false);
          (void)kind;
        },
        NeverIdleOut);
    const uint32_t start = TicksNow();
    WaitOrInput(5);
    const uint32_t waited = TicksNow() - start;
    if (c.endsEarly) {
      // Without the input this would be 91 ticks; the limit leaves room for one tick edge to pass
      // before poll 200.
      EXPECT_LT(waited, 2u);
    } else {
      EXPECT_EQ(waited, 91u);
    }
    // The key that ended the wait is consumed, both bytes of an extended one.
    pc::SetMouseButtons(false, false);
    EXPECT_FALSE(platform::KeyWaiting());
  }
}

TEST(WaitOrInput, KeysWaitingBeforeItStartsAreDiscarded) {
  StartMachine(true);
  pc::PushKey('a', 0x1E);
  pc::PushKey(0, 0x3B);
  pc::PushKey(0x0D, 0x1C);
  ScopedTestPresenter presenter({}, NeverIdleOut);
  const uint32_t start = TicksNow();
  WaitOrInput(5);
  // The full 5 * 18.2 = 91 ticks show that none of the three keys, the two-byte one included, cut
  // the wait short.
  EXPECT_EQ(TicksNow() - start, 91u);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST(WaitOrInput, OnlyTheKeyThatEndedItIsRead) {
  StartMachine(true);
  ScopedTestPresenter presenter(
      [](pc::PollKind, uint32_t poll) {
        // Both keys arrive within one poll, so the second is already queued when the wait reads
        // the first.
        if (poll != 50) return;
        pc::PushKey(0, 0x3B);
        pc::PushKey('z', 0x2C);
      },
      NeverIdleOut);
  WaitOrInput(5);
  ASSERT_TRUE(platform::KeyWaiting());
  // The extended key takes two reads, 0 and then 0x3B. If the wait had read one byte, 0x3B would
  // come out here; if it had emptied the queue, the assertion above would fail.
  EXPECT_EQ(platform::ReadKeyByte(), 'z');
}

// Puts a place on top of the history. HistoryDepth is both the number of places and the index of
// the next free one, so the first push after a reset fills Places[0].
void Push(const char* name, uint16_t page, uint8_t link) {
  HistoryEntry& entry = History.Places[History.HistoryDepth++];
  Assign(entry.Name, name);
  entry.Page = page;
  entry.Link = link;
}

TEST(PopHistory, TakesTheTopPlaceAndLeavesAnEmptyHistoryAlone) {
  ResetShell();
  Push("FOMENU.TXT", 0, 4);
  Push("KAL02-05.TXT", 7, 2);
  PopHistory();
  EXPECT_EQ(Shell.NextTarget.view(), "KAL02-05.TXT");
  EXPECT_EQ(Shell.TargetPage, 7);
  EXPECT_EQ(Shell.TargetLink, 2);
  EXPECT_EQ(History.HistoryDepth, 1);
  PopHistory();
  EXPECT_EQ(Shell.NextTarget.view(), "FOMENU.TXT");
  EXPECT_EQ(Shell.TargetPage, 0);
  EXPECT_EQ(Shell.TargetLink, 4);
  EXPECT_EQ(History.HistoryDepth, 0);
  // The history is empty now. The pop must keep the target, page and link of the pop before it and
  // must not take the depth below 0.
  PopHistory();
  EXPECT_EQ(Shell.NextTarget.view(), "FOMENU.TXT");
  EXPECT_EQ(Shell.TargetPage, 0);
  EXPECT_EQ(Shell.TargetLink, 4);
  EXPECT_EQ(History.HistoryDepth, 0);
}

// Differs from the 7 that fills PIC.PCX, so one byte of video memory tells which of the two
// pictures is on the screen.
constexpr uint8_t MenuColour = 9;
// The length is given because of the zero byte: 5 letters and 3 bytes make 8, while a plain
// literal would end after "notes". The copy therefore has to keep bytes that text handling could
// cut or change.
const std::string NotesBytes = std::string("notes\x00\x1A\xFF", 8);

std::vector<FixtureEntry> LoopIssue() {
  return {{"MENUKEP.PCX", EncodePcx(SolidPcxImage(640, 480, MenuColour))},
          {"PIC.PCX", EncodePcx(SolidPcxImage(100, 50, 7))},
          {"NOTES.DOC", NotesBytes}};
}

TEST(MainLoopPass, APictureOrACopiedEntryLeadsBackToThePlaceBefore) {
  struct Case {
    const char* target;
    bool picture;
  };
  const Case cases[] = {{"PIC.PCX", true}, {"NOTES.DOC", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Fixture fixture = StartScreenFixture(LoopIssue());
    ResetShell();
    ResetButtonStates();
    // Set beforehand so that the picture case can see the pass release it.
    Buttons.ButtonPressed[2] = true;
    Push("FOMENU.TXT", 0, 1);
    // Pushed in small letters and expected back in capitals, so the pass must also capitalise the
    // name it takes from the history. The place below it stays, which leaves a depth of 1.
    Push("kal02-01.txt", 3, 2);
    Assign(Shell.CurrentTarget, c.target);
    // The picture page ends with a key pressed while it waits.
    bool pictureWaited = false;
    uint32_t keyboardPolls = 0;
    ScopedTestPresenter presenter([&](pc::PollKind kind, uint32_t) {
      // Counts keyboard polls alone and acts on the fifth. The display mode is sampled before the
      // key is pushed, while the picture page is still up.
      if (kind != pc::PollKind::Keyboard || ++keyboardPolls != 5) return;
      pictureWaited = pc::CurrentDisplayMode() == pc::DisplayMode::Vga320x200;
      pc::PushKey('x', 0x2D);
    });
    MainLoopPass();
    EXPECT_EQ(pictureWaited, c.picture);
    EXPECT_EQ(Shell.CurrentTarget.view(), "KAL02-01.TXT");
    EXPECT_EQ(Shell.TargetPage, 3);
    EXPECT_EQ(Shell.TargetLink, 2);
    EXPECT_EQ(History.HistoryDepth, 1);
    // A picture is shown without anything being copied; the other entry must reach the host folder
    // byte for byte.
    EXPECT_EQ(ReadHostFile(fixture.folder + "/NOTES.DOC"), c.picture ? "" : NotesBytes);
    if (c.picture) {
      // Back in 640x480 on the menu picture, the buttons released, the cursor up.
      EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Vesa640x480);
      EXPECT_EQ(VideoByte(0), MenuColour);
      EXPECT_EQ(VideoByte(640 * 480 - 1), MenuColour);
      EXPECT_FALSE(Buttons.ButtonPressed[2]);
      EXPECT_TRUE(Cursor.CursorVisible);
    }
  }
}

TEST(MainLoopPass, TheOptionsPanelAndTheExitQuestionLeadOnOrBack) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    const char* target;
    uint16_t page;
    uint16_t link;
    uint8_t depth;  // the reader pushed the page it showed
  };
  // The first key opens the panel or the exit question, and the next ones answer it. Where the
  // user backs out, page 2 and link 1 return and nothing is pushed. A search starts its result
  // page at 0 and 0 with A.TXT left in the history; a confirmed exit changes the target but leaves
  // page and link as they were.
  const Case cases[] = {
      {"the panel closed by a key", TypeEvents("ox"), "A.TXT", 2, 1, 0},
      {"the panel ran a search", TypeEvents("okalma\r"), "SEARCH.TXT", 0, 0, 1},
      {"the exit refused", TypeEvents("\x1bn"), "A.TXT", 2, 1, 0},
      {"the exit confirmed", TypeEvents("\x1bi"), "_EXIT", 2, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartReader({{"A.TXT", TextEntry("Alma", NumberedLines(1, 40) + "alma\r\n"), 3},
                 {"SEARCH.TXT", "Keres\r\n", 1},
                 {"BIZTOS.PCX", EncodePcx(SolidPcxImage(200, 80, 12))}});
    // These modules keep their state in globals, so the search of one case would otherwise still
    // be there in the next.
    ResetSearch();
    ResetGeneratedPage();
    ResetOptionsScreen();
    Assign(Shell.CurrentTarget, "A.TXT");
    // Page and link are both set to something other than 0, so that coming back to this place can
    // be told from a page opened at its start.
    Shell.TargetPage = 2;
    Shell.TargetLink = 1;
    ScopedInputFeed feed(c.events);
    MainLoopPass();
    EXPECT_EQ(Shell.CurrentTarget.view(), c.target);
    EXPECT_EQ(Shell.TargetPage, c.page);
    EXPECT_EQ(Shell.TargetLink, c.link);
    EXPECT_EQ(History.HistoryDepth, c.depth);
  }
}

}  // namespace
