/*
 * Pastes the screen buttons and runs the exit dialog on a simulated machine, then judges both by
 * the bytes left in video memory. Each test starts from a fresh machine whose pictures are solid
 * blocks of distinct colours. Dialog tests queue keys or set the mouse first, then keep a
 * ScopedTestPresenter alive around ConfirmExit; its hook runs at the dialog's polls and can change
 * the input while the call is still waiting. Poll counts therefore serve as the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/exit_dialog.h"
#include "input/mouse.h"
#include "pcx_writer.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "test_presenter.h"

namespace {

// Differs from every picture colour, pressed 11 to 16, released 21 to 26 and dialog 77, so a
// surviving mark proves that nothing was pasted over it.
constexpr uint8_t Untouched = 0x01;
constexpr uint8_t DialogColour = 77;

uint8_t PressedColour(int n) { return static_cast<uint8_t>(10 + n); }
uint8_t ReleasedColour(int n) { return static_cast<uint8_t>(20 + n); }

// One colour fills each picture, so a single pixel tells which one was pasted. A button of 8 by 4
// pixels has its last pixel at +7, +3, the corner that the tests probe.
std::vector<FixtureEntry> ButtonPictures() {
  std::vector<FixtureEntry> entries;
  for (int n = 1; n <= 6; ++n) {
    entries.push_back(
        {"GOMB" + std::to_string(n) + "BE.PCX", EncodePcx(SolidPcxImage(8, 4, PressedColour(n)))});
    entries.push_back(
        {"GOMB" + std::to_string(n) + "KI.PCX", EncodePcx(SolidPcxImage(8, 4, ReleasedColour(n)))});
  }
  entries.push_back({"BIZTOS.PCX", EncodePcx(SolidPcxImage(40, 20, DialogColour))});
  return entries;
}

// One byte per pixel and 640 per row: (558, 413) gives 413 * 640 + 558 = 264878. Neither
// coordinate may be negative.
uint32_t Offset(int x, int y) { return static_cast<uint32_t>(y) * 640 + x; }

// The mouse away from the buttons and the dialog, so that the cursor covers neither.
void StartButtons() {
  StartScreenFixture(ButtonPictures());
  pc::SetMouseFromHost(10, 10);
}

// Marks the first and last pixel of the button's area directly in video memory, so SetButton's
// record of the look is not touched. Buttons count from 1, the table from 0.
void MarkButtonPlace(int n) {
  const ButtonPlace& place = ButtonTable[n - 1];
  pc::MutableVideoMemory()[Offset(place.X, place.Y)] = Untouched;
  pc::MutableVideoMemory()[Offset(place.X + 7, place.Y + 3)] = Untouched;
}

TEST(SetButton, DrawsAPictureOnlyWhenTheLookChanges) {
  struct Step {
    uint8_t n;
    bool pressed;
    char drawn;  // 'B' the pressed picture, 'K' the released one, '-' nothing
  };
  // Every sequence starts on a fresh machine. Button 3 shows that a button counts as released from
  // the start, without having been drawn; the mixed sequences show that each button keeps its own
  // state.
  const std::vector<std::vector<Step>> sequences = {
      {{1, true, 'B'}, {1, true, '-'}, {1, false, 'K'}, {1, false, '-'}},
      {{3, false, '-'}},
      {{2, false, '-'}, {2, true, 'B'}, {4, true, 'B'}, {2, false, 'K'}, {4, true, '-'}},
      {{5, true, 'B'}, {6, true, 'B'}, {5, false, 'K'}, {6, false, 'K'}},
  };
  for (const std::vector<Step>& sequence : sequences) {
    StartButtons();
    for (const Step& step : sequence) {
      MarkButtonPlace(step.n);
      SetButton(step.n, step.pressed);
      const ButtonPlace& place = ButtonTable[step.n - 1];
      uint8_t expected = step.drawn == 'B'   ? PressedColour(step.n)
                         : step.drawn == 'K' ? ReleasedColour(step.n)
                                             : Untouched;
      EXPECT_EQ(VideoByte(Offset(place.X, place.Y)), expected)
          << "button " << int(step.n) << " " << step.pressed;
      EXPECT_EQ(VideoByte(Offset(place.X + 7, place.Y + 3)), expected);
      // The pixel left of the place must not take the picture's colour, which would mean a paste
      // one column too early.
      EXPECT_NE(VideoByte(Offset(place.X - 1, place.Y)), expected);
      EXPECT_EQ(Buttons.ButtonPressed[step.n - 1], step.pressed);
    }
  }
}

TEST(SetButton, PastesEachButtonAtItsPlace) {
  struct Place {
    int x, y;
  };
  // The top-left pixels where the screen picture leaves room for the buttons.
  const Place places[6] = {{558, 413}, {607, 414}, {525, 430}, {580, 430}, {520, 451}, {597, 453}};
  StartButtons();
  for (int n = 1; n <= 6; ++n) {
    SetButton(static_cast<uint8_t>(n), true);
    EXPECT_EQ(VideoByte(Offset(places[n - 1].x, places[n - 1].y)), PressedColour(n)) << n;
    EXPECT_EQ(VideoByte(Offset(places[n - 1].x + 7, places[n - 1].y + 3)), PressedColour(n)) << n;
    // The picture covers rows y to y + 3, so y + 4 and y - 1 are the nearest rows outside it and
    // keep the cleared screen's 0.
    EXPECT_EQ(VideoByte(Offset(places[n - 1].x + 7, places[n - 1].y + 4)), 0) << n;
    EXPECT_EQ(VideoByte(Offset(places[n - 1].x, places[n - 1].y - 1)), 0) << n;
  }
}

TEST(SetButton, LeavesTheCursorDrawnAlsoWhenItWasHidden) {
  StartButtons();
  ASSERT_FALSE(Cursor.CursorVisible);
  // Button 2 is already released, so no picture is due, yet the call still ends with the cursor
  // shown.
  SetButton(2, false);
  EXPECT_TRUE(Cursor.CursorVisible);
  EXPECT_EQ(VideoByte(Offset(11, 11)), CursorOutline);  // the arrow's tip
}

TEST(SetButton, IgnoresNumbersThatAreNoButton) {
  StartButtons();
  // The cursor is hidden at this point, so equal snapshots also rule out that an ignored number
  // draws it.
  std::vector<uint8_t> before = ScreenSnapshot();
  SetButton(0, true);
  SetButton(7, true);
  EXPECT_EQ(ScreenSnapshot(), before);
  for (bool pressed : Buttons.ButtonPressed) EXPECT_FALSE(pressed);
}

// A left or right click: the button goes down at one mouse poll and up a few
// polls later.
PollHook ClickAt(bool left, uint32_t downAt = 6) {
  // The hook keeps its settings by value, since it outlives this call. Keyboard polls are skipped
  // so that only mouse polls count: with the default the button goes down at poll 6 and up at poll
  // 12.
  return [left, downAt](pc::PollKind kind, uint32_t) {
    if (kind != pc::PollKind::Mouse) return;
    uint32_t polls = PollCount(pc::PollKind::Mouse);
    if (polls == downAt) pc::SetMouseButtons(left, !left);
    if (polls == downAt + 6) pc::SetMouseButtons(false, false);
  };
}

TEST(ConfirmExit, AnswersFromTheKeyboard) {
  struct Case {
    uint8_t character;
    uint8_t scan;
    bool yes;
  };
  const Case cases[] = {
      {'i', 0x17, true},  {'I', 0x17, true},  {13, 0x1C, false},  {27, 0x01, false},
      {'n', 0x31, false}, {'N', 0x31, false}, {'x', 0x2D, false}, {0xA1, 0x17, false},  // an accented i
  };
  for (const Case& c : cases) {
    StartButtons();
    pc::PushKey(c.character, c.scan);
    ScopedTestPresenter presenter;
    EXPECT_EQ(ConfirmExit(), c.yes) << int(c.character);
    // The picture of 40 by 20 pixels has its corners at (169, 202) and (169 + 39, 202 + 19) =
    // (208, 221). It is still on the screen after the answer.
    EXPECT_EQ(VideoByte(Offset(169, 202)), DialogColour);
    EXPECT_EQ(VideoByte(Offset(208, 221)), DialogColour);
    EXPECT_FALSE(Cursor.CursorVisible);
  }
}

// The host hears that the dialog waits for a yes or no, and that it no longer does.
TEST(ConfirmExit, TellsTheHostThatItAsksYesOrNo) {
  StartButtons();
  pc::PushKey('n', 0x31);
  platform::Prompt asked = platform::Prompt::None;
  {
    // The hook samples the prompt while ConfirmExit is waiting; after the return it would already
    // be None. The variable lives outside the block because the hook writes to it by reference.
    ScopedTestPresenter presenter([&](pc::PollKind, uint32_t) { asked = pc::CurrentPrompt().prompt; });
    EXPECT_FALSE(ConfirmExit());
  }
  EXPECT_EQ(asked, platform::Prompt::YesOrNo);
  EXPECT_EQ(pc::CurrentPrompt().prompt, platform::Prompt::None);
}

TEST(ConfirmExit, IgnoresExtendedKeys) {
  StartButtons();
  pc::PushKey(0, 0x3B);  // F1
  {
    ScopedTestPresenter presenter;
    // F1 gives no answer, so the dialog goes on waiting until the presenter's WindowClosed ends
    // it.
    EXPECT_THROW(ConfirmExit(), platform::WindowClosed);
  }
  StartButtons();
  pc::PushKey(0, 0x3B);
  pc::PushKey(0, 0x17);  // Alt+I: its scan code is dropped, not taken for an answer
  pc::PushKey('i', 0x17);
  ScopedTestPresenter presenter;
  EXPECT_TRUE(ConfirmExit());
  // Both halves of each extended key were taken, so no scan code is left behind for a later
  // reader.
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST(ConfirmExit, ALeftClickAnswersYesOnlyInTheYesArea) {
  struct Case {
    int x;
    int y;
    bool yes;
  };
  // The yes area spans x 365 to 380 and y 220 to 256, ends included. The points at 364, 381, 219
  // and 257 lie one pixel outside and answer no, as does a click far from the dialog.
  const Case cases[] = {
      {365, 220, true},  {380, 256, true},  {372, 240, true},  {364, 220, false}, {381, 240, false},
      {400, 240, false}, {372, 219, false}, {372, 257, false}, {10, 10, false},
  };
  for (const Case& c : cases) {
    StartButtons();
    pc::SetMouseFromHost(c.x, c.y);
    ScopedTestPresenter presenter(ClickAt(true));
    EXPECT_EQ(ConfirmExit(), c.yes) << c.x << ", " << c.y;
    EXPECT_FALSE(Cursor.CursorVisible);
    // The answer counts once the button is up again.
    EXPECT_GE(PollCount(pc::PollKind::Mouse), 12u);
  }
}

TEST(ConfirmExit, ARightClickAnswersNoAnywhere) {
  // The three points lie in the yes area, over the other answer and outside the dialog.
  for (auto [x, y] : {std::pair{372, 240}, std::pair{400, 240}, std::pair{10, 10}}) {
    StartButtons();
    pc::SetMouseFromHost(x, y);
    ScopedTestPresenter presenter(ClickAt(false));
    EXPECT_FALSE(ConfirmExit()) << x << ", " << y;
    EXPECT_GE(PollCount(pc::PollKind::Mouse), 12u);
  }
}

TEST(ConfirmExit, AButtonInTheSamePassWinsOverAKey) {
  StartButtons();
  pc::SetMouseFromHost(372, 240);
  pc::PushKey('i', 0x17);
  pc::SetMouseButtons(false, true);
  // The key alone would answer yes, so the expected no can only come from the right button. The
  // hook lets it go at poll 10, because a held button does not complete the answer.
  ScopedTestPresenter presenter([](pc::PollKind kind, uint32_t) {
    if (kind == pc::PollKind::Mouse && PollCount(pc::PollKind::Mouse) == 10)
      pc::SetMouseButtons(false, false);
  });
  EXPECT_FALSE(ConfirmExit());
}

TEST(ConfirmExit, ShowsTheHandOverEitherAnswer) {
  struct Case {
    int x;
    int y;
    uint8_t shape;
  };
  // The hand shows from x 390 to 420 for the second answer, while 385, between the two areas, and
  // 421, just past the end, keep the arrow.
  const Case cases[] = {{400, 240, 2}, {370, 230, 2}, {390, 220, 2}, {420, 256, 2},
                        {385, 240, 1}, {421, 240, 1}, {100, 100, 1}};
  for (const Case& c : cases) {
    StartButtons();
    pc::SetMouseFromHost(100, 100);
    std::vector<uint8_t> shapes;
    ScopedTestPresenter presenter([&](pc::PollKind kind, uint32_t) {
      if (kind != pc::PollKind::Mouse) return;
      uint32_t polls = PollCount(pc::PollKind::Mouse);
      // The pointer moves at poll 5 and the shape is sampled at poll 30, which gives the dialog
      // time to react. It then moves away, and the second sample at poll 60 must be the arrow
      // again. The key pushed there lets ConfirmExit return.
      if (polls == 5) pc::SetMouseFromHost(c.x, c.y);
      if (polls == 30) {
        shapes.push_back(Cursor.CursorShape);
        pc::SetMouseFromHost(100, 100);
      }
      if (polls == 60) {
        shapes.push_back(Cursor.CursorShape);
        pc::PushKey('n', 0x31);
      }
    });
    EXPECT_FALSE(ConfirmExit());
    EXPECT_EQ(shapes, (std::vector<uint8_t>{c.shape, 1})) << c.x << ", " << c.y;
  }
}

TEST(ConfirmExit, RunsOnTheKeyboardAloneWithoutAMouse) {
  StartButtons();
  // Only the flag is cleared; the simulated mouse still reports both buttons held. Any look at it
  // would show in the poll count or answer before the key arrives at keyboard poll 20.
  Mouse.MousePresent = false;
  pc::SetMouseButtons(true, true);
  ScopedTestPresenter presenter([](pc::PollKind kind, uint32_t) {
    if (kind == pc::PollKind::Keyboard && PollCount(pc::PollKind::Keyboard) == 20) pc::PushKey('I', 0x17);
  });
  EXPECT_TRUE(ConfirmExit());
  EXPECT_EQ(PollCount(pc::PollKind::Mouse), 0u);
  EXPECT_EQ(VideoByte(Offset(169, 202)), DialogColour);
}

}  // namespace
