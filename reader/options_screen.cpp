/*
 * Runs the options panel as a polling loop that ends once PanelDone is set, by a key, a click or
 * the search field. Its functions share OptionsPanel: the knob's position, the pixels under it,
 * the last pointer position and the search text. The knob is painted over saved pixels, so it
 * moves by restore, new position, save and draw, in that order and with the cursor hidden.
 * Brightness goes to the palette and the settings at once, while a search is reported through
 * SearchRan.
 */
#include "reader/options_screen.h"

#include <string_view>

#include "archive/directory.h"
#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "graphics/text_drawing.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "reader/brightness.h"
#include "reader/config.h"
#include "reader/screen_layout.h"
#include "reader/search.h"

OptionsPanelState OptionsPanel;

namespace {

constexpr std::string_view PanelPicture = "OPTIO.PCX";
constexpr std::string_view KnobPicture = "OPTICSU.PCX";
constexpr uint16_t PanelPictureX = 59;
constexpr uint16_t PanelPictureY = 144;

// Hit areas, both edges included.
constexpr uint16_t KnobHitWidth = 11;
constexpr uint16_t KnobHitBottom = 310;
constexpr uint16_t FieldLeft = 262, FieldRight = 532, FieldTop = 181, FieldBottom = 201;
constexpr uint16_t PanelLeft = 60, PanelRight = 580, PanelTop = 120, PanelBottom = 400;

// What the panel draws in place of a picture that the archive lacks: a
// framed box where the panel picture goes, a frame round the search field,
// the slider's track, and a plain knob.
constexpr uint16_t StandInRight = 580, StandInBottom = 399;
constexpr uint16_t TrackY = 286;
constexpr uint16_t StandInKnobHeight = 36;
constexpr uint8_t StandInColour = 153;

constexpr uint8_t CaretGlyph = 0xFE;
constexpr uint16_t BlinkRetraces = 20;
constexpr std::string_view EmptyField = "                                  ";  // 34 cells

// num / den rounded to the nearest integer, halves away from zero (den > 0).
int32_t RoundedQuotient(int32_t num, int32_t den) {
  // C++ division truncates toward zero, so a negative num is negated, rounded and negated back: -5
  // / 2 gives -((10 + 2) / 4) = -3.
  return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// The area travels with the knob: with KnobX at 300 it takes x 300 to 310.
bool OnKnob(uint16_t x, uint16_t y) {
  return x >= OptionsPanel.KnobX && x <= OptionsPanel.KnobX + KnobHitWidth - 1 && y >= KnobTop &&
         y <= KnobHitBottom;
}

bool InField(uint16_t x, uint16_t y) {
  return x >= FieldLeft && x <= FieldRight && y >= FieldTop && y <= FieldBottom;
}

bool InPanel(uint16_t x, uint16_t y) {
  return x >= PanelLeft && x <= PanelRight && y >= PanelTop && y <= PanelBottom;
}

void FillBox(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint8_t colour) {
  SetWriteBank(0);
  for (uint16_t y = top; y <= bottom; ++y) {
    for (uint16_t x = left; x <= right; ++x) PutPixel(x, y, colour);
  }
}

// FillBox includes both edges, so passing the same row or column twice gives a line one pixel
// thick.
void FrameBox(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint8_t colour) {
  FillBox(left, top, right, top, colour);
  FillBox(left, bottom, right, bottom, colour);
  FillBox(left, top, left, bottom, colour);
  FillBox(right, top, right, bottom, colour);
}

// A row of 0 from FindEntry means that the archive has no such picture.
void ShowPanel() {
  if (FindEntry(PanelPicture) != 0) {
    ShowPictureAt(PanelPicture, PanelPictureX, PanelPictureY, false);
    return;
  }
  FillBox(PanelPictureX, PanelPictureY, StandInRight, StandInBottom, Background);
  FrameBox(PanelPictureX, PanelPictureY, StandInRight, StandInBottom, StandInColour);
  FrameBox(FieldLeft - 2, FieldTop - 2, FieldRight + 2, FieldBottom + 2, StandInColour);
  FillBox(KnobLeftmost, TrackY, KnobRightmost + KnobHitWidth - 1, TrackY + 1, StandInColour);
}

void ShowKnob() {
  if (FindEntry(KnobPicture) != 0) {
    ShowPictureAt(KnobPicture, OptionsPanel.KnobX, KnobTop, false);
    return;
  }
  FillBox(OptionsPanel.KnobX, KnobTop, OptionsPanel.KnobX + KnobHitWidth - 1, KnobTop + StandInKnobHeight - 1,
          StandInColour);
}

// The old background goes back while KnobX still names the old place. Saving must come before
// drawing, or the knob's own pixels would be kept as background and left behind at the next move.
void MoveKnobTo(uint16_t knobX) {
  RestoreUnderKnob();
  OptionsPanel.KnobX = knobX;
  SaveUnderKnob();
  ShowKnob();
}

// Equal red, green and blue make a grey. The stored UI colour, the settings record and the live
// palette entry are set together so that they agree.
void SetTextBrightness(uint8_t b) {
  Pictures.UiColours[0] = RgbTriple{b, b, b};
  Config.Record.TextBrightness = b;
  NoteSettingsChanged();
  SetPaletteEntry(NormalColour, b, b, b);
}

// The place comes from the settings record and is not held to the drag limits: brightness 50 puts
// the knob at 255, left of KnobLeftmost.
void RedrawKnobForBrightness() {
  HideCursor();
  WaitRetrace();
  RestoreUnderKnob();
  OptionsPanel.KnobX = KnobXForBrightness(Config.Record.TextBrightness);
  SaveUnderKnob();
  ShowKnob();
  ShowCursor();
}

void StepBrightness(bool brighter) {
  StepTextBrightness(brighter);
  RedrawKnobForBrightness();
}

// Runs on entry, so that keys typed earlier cannot close the panel, and on exit, so that leftover
// keys do not reach the reader.
void DropWaitingKeys() {
  while (platform::KeyWaiting()) platform::ReadKeyByte();
}

// Without this wait the next poll would take the same press for a new click.
void WaitForLeftRelease() {
  while (LeftButton()) {
  }
}

// Works from the stored pointer position, so PollMouse must update that first.
void ShowPointerShape() {
  const uint16_t x = OptionsPanel.PointerX, y = OptionsPanel.PointerY;
  SetCursorShape(OnKnob(x, y) ? HandShape : InField(x, y) ? TextEntryShape : ArrowShape);
}

// While the left button holds, the knob follows the pointer's x inside its
// travel; a pointer beyond either end is put back on it.
void DragKnob() {
  while (LeftButton()) {
    uint16_t x = MouseX(), y = MouseY();
    if (x == OptionsPanel.PointerX && y == OptionsPanel.PointerY) continue;
    HideCursor();
    // The knob's left edge takes the pointer's x, wherever the knob was grabbed: grabbed at 305
    // with KnobX 300 and moved to 306, it goes to 306.
    uint16_t knobX = x;
    if (x < KnobLeftmost || x > KnobRightmost) {
      knobX = x < KnobLeftmost ? KnobLeftmost : KnobRightmost;
      SetMousePos(knobX, y);
    }
    OptionsPanel.PointerX = knobX;
    OptionsPanel.PointerY = y;
    // A purely vertical move changes the stored pointer but leaves the knob and the brightness
    // alone.
    if (knobX != OptionsPanel.KnobX) {
      WaitRetrace();
      MoveKnobTo(knobX);
      SetTextBrightness(BrightnessForKnobX(knobX));
    }
    ShowCursor();
  }
}

void RedrawField() {
  HideCursor();
  // The 34 blanks cover the longest text, 32 characters, and the caret cell after it, so deleted
  // characters and an old caret vanish before the text is drawn.
  DrawText(FieldLeft, FieldTop, NormalColour, Background, EmptyField);
  DrawText(FieldLeft, FieldTop, NormalColour, Background, OptionsPanel.SearchText.view());
  ShowCursor();
}

void PollMouse(bool& firstPass) {
  uint16_t x = MouseX(), y = MouseY();
  // The first pass counts as a move even when the pointer rests. Otherwise a click could be tested
  // against a position left from an earlier opening.
  if (firstPass || x != OptionsPanel.PointerX || y != OptionsPanel.PointerY) {
    firstPass = false;
    HideCursor();
    ShowCursor();
    OptionsPanel.PointerX = x;
    OptionsPanel.PointerY = y;
    ShowPointerShape();
  }
  if (LeftButton()) {
    if (OnKnob(OptionsPanel.PointerX, OptionsPanel.PointerY)) DragKnob();
    if (InField(OptionsPanel.PointerX, OptionsPanel.PointerY)) SearchField();
    if (!InPanel(OptionsPanel.PointerX, OptionsPanel.PointerY)) OptionsPanel.PanelDone = true;
    WaitForLeftRelease();
  }
  // A right click anywhere closes the panel. The release is awaited so that the reader does not
  // take the same press as its own command.
  if (RightButton()) {
    while (RightButton()) {
    }
    OptionsPanel.PanelDone = true;
  }
}

void TakeKey() {
  uint8_t key = platform::ReadKeyByte();
  switch (key) {
    case 'K':
    case 'k':
      SearchField();
      break;
    case '[':
    case ']':
      StepBrightness(key == ']');
      break;
    case 0:
      // An extended key arrives as 0 and then a scan code. The second byte is read here so that it
      // is not taken for another key.
      platform::ReadKeyByte();
      OptionsPanel.PanelDone = true;
      break;
    default:
      OptionsPanel.PanelDone = true;
      break;
  }
}

}  // namespace

void ResetOptionsScreen() { OptionsPanel = OptionsPanelState{}; }

uint16_t KnobXForBrightness(uint8_t brightness) {
  // Brightness 50 gives 255 and 60 gives 255 + 13 = 268. Below 50 the numerator is negative, which
  // RoundedQuotient allows for.
  return static_cast<uint16_t>(255 + RoundedQuotient((brightness - 50) * 270, 203));
}

uint8_t BrightnessForKnobX(uint16_t knobX) {
  // The origin here is 268, not 255, so dragging to 268 gives 50 and to 525 gives 50 + 193 = 243.
  int32_t b = 50 + RoundedQuotient((static_cast<int32_t>(knobX) - 268) * 203, 270);
  return static_cast<uint8_t>(b < 0 ? 0 : b > 255 ? 255 : b);
}

// Needs KnobX set and the knob not yet drawn there.
void SaveUnderKnob() {
  SetReadBank(0);
  for (uint8_t row = 0; row < KnobBoxHeight; ++row) {
    for (uint8_t column = 0; column < KnobBoxWidth; ++column) {
      OptionsPanel.UnderKnob[row][column] =
          GetPixel(static_cast<uint16_t>(OptionsPanel.KnobX + column), KnobTop + row);
    }
  }
}

// Writes at the current KnobX, so KnobX must not change between a save and its restore.
void RestoreUnderKnob() {
  SetWriteBank(0);
  for (uint8_t row = 0; row < KnobBoxHeight; ++row) {
    for (uint8_t column = 0; column < KnobBoxWidth; ++column) {
      PutPixel(static_cast<uint16_t>(OptionsPanel.KnobX + column), KnobTop + row,
               OptionsPanel.UnderKnob[row][column]);
    }
  }
}

void BlinkCaret(uint16_t x, uint16_t y, uint8_t colour) {
  // Each call waits for one retrace at most, so the caller can poll keys in between. From a
  // countdown of 0 the caret is drawn, 20 calls count down, and the next one erases it.
  if (OptionsPanel.BlinkCountdown > 0) {
    WaitRetrace();
    --OptionsPanel.BlinkCountdown;
    return;
  }
  HideCursor();
  DrawChar(x, y, colour, Background, OptionsPanel.BlinkPhase ? ' ' : CaretGlyph);
  ShowCursor();
  OptionsPanel.BlinkCountdown = BlinkRetraces;
  OptionsPanel.BlinkPhase = !OptionsPanel.BlinkPhase;
}

void SearchField() {
  OptionsPanel.SearchText.length = 0;
  OptionsPanel.BlinkCountdown = 0;
  // The click that opened the field must be over, since a left press inside the loop closes the
  // panel.
  WaitForLeftRelease();
  HideCursor();
  DrawText(FieldLeft, FieldTop, Background, Background, EmptyField);
  ShowCursor();
  // caretX stays at FieldLeft + 8 * length: after three characters it is 262 + 24 = 286.
  uint16_t caretX = FieldLeft;
  platform::ShowPrompt(platform::Prompt::SearchText, SearchFieldLength);
  while (!OptionsPanel.PanelDone) {
    UpdateCursor();
    BlinkCaret(caretX, FieldTop, NormalColour);
    if (LeftButton()) OptionsPanel.PanelDone = true;
    if (!platform::KeyWaiting()) continue;
    uint8_t key = platform::ReadKeyByte();
    PString<SearchFieldLength>& text = OptionsPanel.SearchText;
    if (key == 0) {
      platform::ReadKeyByte();
    } else if (key == keys::Backspace.character) {
      if (text.length > 0) {
        // Only the length shrinks; the next character typed overwrites the old one.
        --text.length;
        caretX = static_cast<uint16_t>(caretX - 8);
      }
    } else if (key == keys::Enter.character) {
      OptionsPanel.SearchRan = true;
      OptionsPanel.PanelDone = true;
      Search(text.view());
    } else if (key == keys::Escape.character) {
      OptionsPanel.PanelDone = true;
    } else if (text.length < SearchFieldLength) {
      Append(text, static_cast<char>(key));
      caretX = static_cast<uint16_t>(caretX + 8);
    }
    RedrawField();
  }
  platform::ShowPrompt(platform::Prompt::None, 0);
  WaitForLeftRelease();
}

bool OptionsScreen() {
  OptionsPanel.SearchRan = false;
  OptionsPanel.PanelDone = false;
  HideCursor();
  ShowPanel();
  // KnobX is set once the panel is drawn and before the save, so UnderKnob holds the panel's
  // pixels at the knob's place.
  OptionsPanel.KnobX = KnobXForBrightness(Config.Record.TextBrightness);
  SaveUnderKnob();
  ShowKnob();
  ShowCursor();
  DropWaitingKeys();
  bool firstPass = true;
  while (!OptionsPanel.PanelDone) {
    if (Mouse.MousePresent) PollMouse(firstPass);
    // A key waiting after a click that closed the panel is still taken in
    // the same pass: a bracket key pressed meanwhile steps the brightness.
    if (platform::KeyWaiting()) TakeKey();
  }
  DropWaitingKeys();
  // The pointer may have been left as a hand or a text shape by the knob or the field.
  SetCursorShape(ArrowShape);
  return OptionsPanel.SearchRan;
}
