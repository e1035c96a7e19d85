// The options panel: the brightness slider with its knob, the bracket keys,
// the ways of closing it, and the search field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "graphics/cursor.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "pcx_writer.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/config.h"
#include "reader/generated_page.h"
#include "reader/options_screen.h"
#include "reader/reader_input.h"
#include "reader/reader_state.h"
#include "reader/search.h"
#include "reader_screen.h"
#include "screen_fixture.h"
#include "shell/main_loop.h"

namespace {

// These palette indexes differ from one another and from 0, the black of the emptied field, so
// that a single pixel tells which part of the panel is drawn there.
constexpr uint8_t PanelColour = 30;
constexpr uint8_t KnobColour = 31;
constexpr uint8_t StandInColour = 153;

// Video memory is read as one byte per pixel in rows of 640, so pixel (59, 144) is byte 144 * 640
// + 59 = 92219.
uint8_t Pixel(int x, int y) { return VideoByte(static_cast<uint32_t>(y) * 640 + static_cast<uint32_t>(x)); }

// A page text, the two panel pictures (unless left out) and the search
// slot; the text brightness as the start-up leaves it, and the pointer
// inside the panel, on nothing.
void StartPanel(bool pictures = true, uint8_t brightness = 180, pc::MachineConfig config = {}) {
  std::vector<FixtureEntry> entries = {{"A.TXT", TextEntry("Alma", "alma\r\n"), 1}};
  if (pictures) {
    entries.push_back({"OPTIO.PCX", EncodePcx(SolidPcxImage(522, 256, PanelColour))});
    entries.push_back({"OPTICSU.PCX", EncodePcx(SolidPcxImage(11, 36, KnobColour))});
  }
  entries.push_back({"SEARCH.TXT", "Keres\r\n", 1});
  StartScreenFixture(entries, config);
  // The reader, the search and the panel keep their state in globals that outlive a test.
  // Resetting them here lets a test, or a loop over cases, start a fresh panel with another
  // StartPanel call.
  ResetShell();
  ResetReader();
  ResetSearch();
  ResetGeneratedPage();
  ResetConfig();
  ResetOptionsScreen();
  // The brightness is written after ResetConfig, so that the reset cannot replace it. The colour
  // table gets the same value three times, a grey, and RestoreUiColours must follow so that the
  // DAC agrees with the table before the panel opens.
  Config.Record.TextBrightness = brightness;
  Pictures.UiColours[0] = RgbTriple{brightness, brightness, brightness};
  RestoreUiColours();
  pc::SetMouseFromHost(100, 350);
}

struct PanelRun {
  bool returned = false;  // false: the panel was still open when the input ran out
  // The result of OptionsScreen. It stays false when the panel did not return, so read it together
  // with returned.
  bool searched = false;
};

// Plays the events into a real OptionsScreen call. When they run out, the wait for input ends in
// WindowClosed. The catch turns that into returned == false, which is how a test proves that the
// panel stayed open.
PanelRun RunPanel(std::vector<InputEvent> events, uint32_t spacing = 40) {
  PanelRun run;
  ScopedInputFeed feed(std::move(events), spacing);
  try {
    run.searched = OptionsScreen();
    run.returned = true;
  } catch (const platform::WindowClosed&) {
  }
  return run;
}

// The text colour in the table and in the DAC (6 bits).
void ExpectTextColour(uint8_t b) {
  EXPECT_EQ(Config.Record.TextBrightness, b);
  EXPECT_EQ(Pictures.UiColours[0].Red, b);
  EXPECT_EQ(Pictures.UiColours[0].Green, b);
  EXPECT_EQ(Pictures.UiColours[0].Blue, b);
  // The DAC holds 6 bits per component, so the two low bits of the table value are lost: 180
  // becomes 45.
  for (int component = 0; component < 3; ++component) EXPECT_EQ(DacComponent(147, component), b >> 2);
}

// The knob picture stands with its left edge at x, the panel beside it.
void ExpectKnobAt(int x) {
  // The knob picture is 11 by 36 pixels with its top at 268. At x = 428 it covers columns 428 to
  // 438 and rows 268 to 303. The pixels at 427 and 439 must be panel, which catches a knob drawn
  // too wide or left behind at a neighbouring place.
  EXPECT_EQ(OptionsPanel.KnobX, x);
  EXPECT_EQ(Pixel(x, 268), KnobColour);
  EXPECT_EQ(Pixel(x + 10, 303), KnobColour);
  EXPECT_EQ(Pixel(x - 1, 268), PanelColour);
  EXPECT_EQ(Pixel(x + 11, 268), PanelColour);
}

// Presses the left button at y = 280, inside the knob's rows, then moves with the button held.
// fromX has to lie on the knob or nothing is grabbed. The release is the last event, so callers
// insert at end() - 1 to act while the drag is still going on.
std::vector<InputEvent> Drag(int fromX, std::vector<int> toX) {
  std::vector<InputEvent> events = {MoveEvent(fromX, 280), ButtonsEvent(true, false)};
  for (int x : toX) events.push_back(MoveEvent(x, 285));
  events.push_back(ButtonsEvent(false, false));
  return events;
}

TEST(OptionsPanelKnob, PlaceAndBrightnessAreRoundedToTheNearestInteger) {
  struct Case {
    uint8_t brightness;
    uint16_t knobX;
  };
  for (const Case& c : {Case{50, 255}, Case{180, 428}, Case{253, 525}, Case{170, 415}, Case{0, 188}}) {
    EXPECT_EQ(KnobXForBrightness(c.brightness), c.knobX) << int{c.brightness};
  }
  // These four pairs fit 50 + (x - 268) * 3 / 4, rounded: 525 gives 242.75 and so 243. The way
  // back differs from the way there: brightness 180 puts the knob at 428, but a knob at 428 means
  // 170.
  for (const Case& c : {Case{50, 268}, Case{243, 525}, Case{170, 428}, Case{74, 300}}) {
    EXPECT_EQ(BrightnessForKnobX(c.knobX), c.brightness) << c.knobX;
  }
}

TEST(OptionsPanel, OpensOverThePageWithTheKnobAtTheBrightness) {
  StartPanel();
  const uint8_t pageBelow = Pixel(20, 20);
  // Expectations inside a check event run only if the event is played. The flag makes the test
  // fail if the panel closes before that.
  bool sawPanel = false;
  PanelRun run = RunPanel({CheckEvent([&] {
                             // Opposite corners of the 522 by 256 picture with its top left at
                             // (59, 144): 59 + 521 = 580 and 144 + 255 = 399.
                             EXPECT_EQ(Pixel(59, 144), PanelColour);
                             EXPECT_EQ(Pixel(580, 399), PanelColour);
                             ExpectKnobAt(428);
                             sawPanel = true;
                           }),
                           KeyEvent('x')});
  EXPECT_TRUE(sawPanel);
  EXPECT_TRUE(run.returned);
  EXPECT_FALSE(run.searched);
  // Nothing is put back under the panel: the next page covers it.
  EXPECT_EQ(Pixel(59, 144), PanelColour);
  EXPECT_EQ(Pixel(20, 20), pageBelow);
  ExpectTextColour(180);
}

TEST(OptionsPanel, DraggingTheKnobSetsTheBrightnessAsItMoves) {
  StartPanel();
  // The knob at 180 covers 428 to 438, so 432 grabs it four pixels from its left edge. That offset
  // is not kept: the left edge goes to the pointer's own x, 300, which gives 50 + 32 * 3 / 4 = 74.
  std::vector<InputEvent> events = Drag(432, {300});
  events.insert(events.end() - 1, CheckEvent([] {
                  ExpectKnobAt(300);
                  ExpectTextColour(74);
                  // The old place shows the panel again.
                  EXPECT_EQ(Pixel(428, 268), PanelColour);
                }));
  // Going back to 428 does not bring back 180. The brightness is now worked out from the place,
  // which gives 170.
  events.insert(events.end() - 1, MoveEvent(428, 285));
  events.push_back(KeyEvent('x'));
  EXPECT_TRUE(RunPanel(events).returned);
  ExpectKnobAt(428);
  ExpectTextColour(170);
  // The two formulas are not inverse: the next opening shows 170 at 415.
  RunPanel({CheckEvent([] { ExpectKnobAt(415); }), KeyEvent('x')});
  EXPECT_EQ(Pixel(428, 268), PanelColour);
}

TEST(OptionsPanel, TheKnobStopsAtTheEndsOfItsTravelAndSoDoesThePointer) {
  struct Case {
    int toX;
    uint16_t knobX;
    uint8_t brightness;
  };
  // The travel is 268 to 525, that is brightness 50 to 243. A drag past either end must give the
  // same result as one that stops exactly there.
  for (const Case& c : {Case{600, 525, 243}, Case{100, 268, 50}, Case{525, 525, 243}}) {
    SCOPED_TRACE(c.toX);
    StartPanel();
    std::vector<InputEvent> events = Drag(430, {c.toX});
    uint16_t pointerX = 0, pointerY = 0;
    // The pointer is read before the release, while the drag still confines it. Its x is pulled
    // back to the knob's, and its y keeps the 285 of the move.
    events.insert(events.end() - 1, CheckEvent([&] {
                    pointerX = MouseX();
                    pointerY = MouseY();
                  }));
    events.push_back(KeyEvent('x'));
    RunPanel(events);
    ExpectKnobAt(c.knobX);
    ExpectTextColour(c.brightness);
    EXPECT_EQ(pointerX, c.knobX);
    EXPECT_EQ(pointerY, 285);
  }
}

TEST(OptionsPanel, BracketKeysStepTheBrightnessByTwoWithinItsLimits) {
  struct Case {
    uint8_t from;
    char key;
    uint8_t to;
  };
  // The limit is tested on the value before the step, not after it. From 51 a step down is still
  // made and lands on 49, and from 252 a step up lands on 254, while 50 and 253 stay as they are.
  const Case cases[] = {{180, '[', 178}, {180, ']', 182}, {50, '[', 50}, {52, '[', 50},
                        {252, ']', 254}, {253, ']', 253}, {51, '[', 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.from} << c.key);
    StartPanel(true, c.from);
    PanelRun run = RunPanel({KeyEvent(static_cast<uint8_t>(c.key))});
    // The bracket keys leave the panel open.
    EXPECT_FALSE(run.returned);
    ExpectTextColour(c.to);
    ExpectKnobAt(KnobXForBrightness(c.to));
  }
}

TEST(OptionsPanel, ClosesOnAnyOtherKeyARightClickOrALeftClickOutside) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    bool closes;
  };
  const Case cases[] = {
      {"a letter", {KeyEvent('x')}, true},
      {"Esc", {KeyEvent(0x1B)}, true},
      {"an extended key", {ExtendedKeyEvent(keys::F1.scan)}, true},
      {"a right click inside the panel", ClickEvents(false), true},
      {"a left click outside the panel", std::vector<InputEvent>{MoveEvent(30, 300)} + ClickEvents(true),
       true},
      {"a left click beneath the panel", std::vector<InputEvent>{MoveEvent(300, 401)} + ClickEvents(true),
       true},
      {"a left click inside the panel on nothing",
       std::vector<InputEvent>{MoveEvent(580, 400)} + ClickEvents(true), false},
  };
  // The two clicks near the lower edge pin down the hit area. The picture's last row is 399, yet a
  // click at y = 400 still counts as inside and leaves the panel open, and one at 401 closes it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartPanel();
    PanelRun run = RunPanel(c.events);
    EXPECT_EQ(run.returned, c.closes);
    EXPECT_FALSE(run.searched);
    ExpectTextColour(180);
    EXPECT_EQ(Reader.LastSearchTerm.length, 0);
  }
}

TEST(OptionsPanel, AKeyPressedDuringTheClosingClickIsStillTaken) {
  struct Case {
    const char* what;
    bool left;  // else the right button
    int x, y;   // where the button goes down
    uint8_t key;
    uint8_t brightness;
  };
  // The key must have its usual effect although the click already closes the panel, so ] gives 182
  // and [ gives 178. An 'x' changes nothing.
  const Case cases[] = {
      {"] during a right click", false, 100, 350, ']', 182},
      {"[ during a left click outside", true, 30, 300, '[', 178},
      {"another key during a right click", false, 100, 350, 'x', 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartPanel();
    // The key is put into the keyboard queue between press and release, while the panel is
    // handling the click. The queue must be empty afterwards, or the key would reach whatever
    // reads the keyboard next.
    PanelRun run = RunPanel({MoveEvent(c.x, c.y), ButtonsEvent(c.left, !c.left),
                             CheckEvent([&] { pc::PushKey(c.key, 0); }), ButtonsEvent(false, false)});
    EXPECT_TRUE(run.returned);
    EXPECT_FALSE(run.searched);
    ExpectTextColour(c.brightness);
    EXPECT_FALSE(platform::KeyWaiting());
  }
}

TEST(OptionsPanel, KeysTypedBeforeItOpensAreDropped) {
  StartPanel();
  // One plain key and one extended key, whose character is 0. Either would close the panel if it
  // were still queued, so a panel that stays open with no further input proves that both were
  // dropped.
  pc::PushKey('x', 0x2D);
  pc::PushKey(0, keys::F1.scan);
  EXPECT_FALSE(RunPanel({}).returned);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST(OptionsPanel, ThePointerShowsWhatAClickWouldDo) {
  StartPanel();
  std::vector<uint8_t> shapes;
  auto note = [&] { return CheckEvent([&] { shapes.push_back(Cursor.CursorShape); }); };
  RunPanel({MoveEvent(433, 300), note(), MoveEvent(400, 190), note(), MoveEvent(100, 190), note(),
            MoveEvent(439, 300), note(), KeyEvent('x')});
  // Shape 2 belongs to the knob, 3 to the search field and 1 to the rest. The last move, to x =
  // 439, is one pixel right of the knob's last column 438 and must give 1 again.
  EXPECT_EQ(shapes, (std::vector<uint8_t>{2, 3, 1, 1}));
  EXPECT_EQ(Cursor.CursorShape, 1);
}

struct FieldCase {
  const char* what;
  std::vector<InputEvent> events;
  bool searched;
  std::string text;  // what was searched for
};

TEST(SearchField, EnterSearchesForTheTextAndEveryOtherWayOutClosesThePanel) {
  const std::vector<InputEvent> clickField = std::vector<InputEvent>{MoveEvent(400, 190)} + ClickEvents(true);
  std::vector<InputEvent> longText = {KeyEvent('k')};
  // The k that opens the field is not part of the text. Of the 40 letters that follow, 32 fit: a
  // to z, then a to f.
  for (int i = 0; i < 40; ++i) longText.push_back(KeyEvent(static_cast<uint8_t>('a' + i % 26)));
  longText.push_back(KeyEvent(0x0D));
  // The fourth character of a case such as "kab\b" is an editing key, but 0x01 is stored like a
  // letter and an extended key is ignored. What is left there is a, 0x01 and c.
  const FieldCase cases[] = {
      {"a click into the field, then Enter", clickField + TypeEvents("alma\r"), true, "alma"},
      {"K, then Enter", TypeEvents("Kalma\r"), true, "alma"},
      {"k, then Enter", TypeEvents("kalma\r"), true, "alma"},
      {"Enter on nothing typed", TypeEvents("k\r"), true, ""},
      {"Backspace, an extended key and a control character",
       TypeEvents("kab\b") + std::vector<InputEvent>{ExtendedKeyEvent(keys::Right.scan), KeyEvent(0x01)} +
           TypeEvents("c\r"),
       true,
       "a\x01"
       "c"},
      {"the 33rd character is dropped", longText, true, "abcdefghijklmnopqrstuvwxyzabcdef"},
      {"Esc", TypeEvents("kalma\x1b"), false, ""},
      {"a left click", TypeEvents("kalma") + ClickEvents(true), false, ""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartPanel();
    // A search writes its result into the SEARCH.TXT slot, so a changed size shows that it ran.
    // Leaving the field any other way must keep both the size and the empty last term.
    const int32_t slotSize = DirRow(FindEntry("SEARCH.TXT")).Size;
    PanelRun run = RunPanel(c.events, 20);
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.searched, c.searched);
    EXPECT_EQ(Reader.LastSearchTerm.view(), c.text);
    if (c.searched) {
      EXPECT_EQ(Reader.HighlightTerm.view(), c.text);
      EXPECT_NE(DirRow(FindEntry("SEARCH.TXT")).Size, slotSize);
    } else {
      EXPECT_EQ(DirRow(FindEntry("SEARCH.TXT")).Size, slotSize);
    }
  }
}

// The host hears that the field reads a search text of up to 32 characters.
TEST(SearchField, TellsTheHostThatItReadsASearchText) {
  StartPanel();
  // Filled while the field is open, because the prompt is back to None once Esc has closed the
  // panel. Both states are checked below.
  pc::ShownPrompt typing;
  RunPanel(TypeEvents("ka") + std::vector<InputEvent>{CheckEvent([&] { typing = pc::CurrentPrompt(); })} +
               TypeEvents("\x1b"),
           20);
  EXPECT_EQ(typing.prompt, platform::Prompt::SearchText);
  EXPECT_EQ(typing.maxLength, 32);
  EXPECT_EQ(pc::CurrentPrompt().prompt, platform::Prompt::None);
}

TEST(SearchField, ShowsTheTextWithABlinkingCaretBehindIt) {
  StartPanel();
  std::vector<InputEvent> events = std::vector<InputEvent>{MoveEvent(400, 190)} + ClickEvents(true);
  bool cleared = false;
  // Checked before any letter is typed. The cleared area ends at column 532, and 533 must still be
  // panel.
  events.push_back(CheckEvent([&] {
    // Entering the field empties it in black.
    cleared = Pixel(261, 185) == 0 && Pixel(532, 195) == 0 && Pixel(533, 185) == PanelColour;
  }));
  events = events + TypeEvents("ab");
  std::string text, colours;
  std::vector<std::string> caret;
  events.push_back(CheckEvent([&] {
    text = CellsText(262, 181, 2);
    colours = CellsColours(262, 181, 2);
  }));
  // Characters are 8 pixels wide, so after "ab" from x = 262 the caret stands at 262 + 2 * 8 =
  // 278. Forty samples in a row are taken so that both phases of the blinking are met, the block
  // and the blank.
  for (int i = 0; i < 40; ++i) events.push_back(CheckEvent([&] { caret.push_back(CellsText(278, 181, 1)); }));
  events.push_back(KeyEvent(0x1B));
  EXPECT_TRUE(RunPanel(events).returned);
  EXPECT_TRUE(cleared);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(colours, "nn");
  EXPECT_NE(std::find(caret.begin(), caret.end(), "\xFE"), caret.end());
  EXPECT_NE(std::find(caret.begin(), caret.end(), " "), caret.end());
  EXPECT_EQ(CellsColours(278, 181, 1), ".");
}

TEST(OptionsPanelWithoutPictures, DrawsAPlainPanelThatWorksTheSame) {
  StartPanel(false);
  bool drawn = false;
  PanelRun run = RunPanel({CheckEvent([&] {
                             drawn = Pixel(59, 144) == StandInColour && Pixel(580, 399) == StandInColour &&
                                     Pixel(100, 350) == 0 && Pixel(428, 268) == StandInColour &&
                                     Pixel(438, 303) == StandInColour && Pixel(439, 268) == 0;
                           }),
                           KeyEvent(']'), KeyEvent(']'), KeyEvent('x')});
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(run.returned);
  ExpectTextColour(184);
  EXPECT_EQ(OptionsPanel.KnobX, 433);
  EXPECT_EQ(Pixel(433, 268), StandInColour);
  EXPECT_EQ(Pixel(428, 268), 0);
  // Its search field searches too.
  StartPanel(false);
  EXPECT_TRUE(RunPanel(TypeEvents("kalma\r"), 20).searched);
  EXPECT_EQ(Reader.LastSearchTerm.view(), "alma");
}

TEST(OptionsPanelWithoutMouse, TheKeysStillWork) {
  pc::MachineConfig config;
  // The machine is set up by StartPanel from this configuration, so the mouse has to be removed
  // before that call. The keys then take 180 to 182, 180 and 178.
  config.mousePresent = false;
  StartPanel(true, 180, config);
  PanelRun run = RunPanel({KeyEvent(']'), KeyEvent('['), KeyEvent('['), KeyEvent('x')});
  EXPECT_TRUE(run.returned);
  ExpectTextColour(178);
  StartPanel(true, 180, config);
  EXPECT_TRUE(RunPanel(TypeEvents("kalma\r"), 20).searched);
}

}  // namespace
