/*
 * Reads a page number key by key, showing it in the page indicator, until it is accepted or
 * cancelled. Reader.CurrentPage holds the number typed so far, so the real page is saved first and
 * put back on cancel. An accepted number is not drawn here: it goes into the reader's next target,
 * and Leave hands control back.
 */
#include "reader/page_jump.h"

#include "graphics/cursor.h"
#include "graphics/text_drawing.h"
#include "platform/platform.h"
#include "reader/page_render.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/text_position.h"

namespace {

// "Which page shall I jump to?", over the whole title bar.
constexpr std::string_view JumpQuestion = "                  H\xA0nyadik oldalra ugorjak?                 ";
constexpr uint8_t MaxDigits = 3;

// The entry right-aligned in three columns: the value decides the blanks.
void ShowEntry(const PString<3>& entry, uint16_t value) {
  // An empty entry has value 0 and gets three blanks, 7 gets two and 45 gets one. This fits only
  // because leading zeros are refused, so the value tells the entry's length.
  PString<6> field;
  if (value < 100) Append(field, ' ');
  if (value < 10) Append(field, ' ');
  if (value == 0) Append(field, ' ');
  Append(field, entry.view());
  HideCursor();
  DrawText(IndicatorX, IndicatorY, TitleColour, Background, field.view());
}

// One key; an extended key comes whole and counts as no digit.
uint8_t ReadKey() {
  uint8_t character = platform::ReadKeyByte();
  if (character == 0) platform::ReadKeyByte();
  return character;
}

// An empty entry gives 0, and three digits reach 999 at most.
uint16_t ValueOf(const PString<3>& entry) {
  uint16_t value = 0;
  for (char c : entry.view()) value = static_cast<uint16_t>(value * 10 + (c - '0'));
  return value;
}

}  // namespace

void PageJump() {
  HideCursor();
  DrawText(TitleX, TitleY, TitleColour, Background, JumpQuestion);
  PString<3> entry;
  const uint16_t savedPage = Reader.CurrentPage;
  Reader.CurrentPage = 0;
  uint16_t value = 0;
  bool cancelled = false;
  bool accepted = false;
  platform::ShowPrompt(platform::Prompt::PageNumber, MaxDigits);
  while (!accepted && !cancelled) {
    ShowEntry(entry, Reader.CurrentPage);
    uint8_t key = ReadKey();
    // Leading zeros are never entered.
    while (entry.length == 0 && key == '0') key = ReadKey();
    if (key >= '0' && key <= '9') {
      if (entry.length < MaxDigits) Append(entry, static_cast<char>(key));
    } else if (key == keys::Backspace.character) {
      if (entry.length > 0) --entry.length;
    } else if (key == keys::Enter.character) {
      // value was computed at the end of the previous pass, so it matches the entry on screen. In
      // a text of 12 pages, 45 clears the entry and the question stays open.
      if (value > TextPages()) {
        entry.length = 0;
        platform::ShowPrompt(platform::Prompt::PageNumber, MaxDigits);
      } else if (Reader.CurrentPage == savedPage) {
        cancelled = true;
      } else {
        accepted = true;
        Assign(Reader.NextTarget, Reader.Name);
        // The place left behind is not pushed on the history here.
        Reader.ReturnPage = Reader.CurrentPage;
        Reader.ReturnLink = 0;
        Reader.Leave = true;
      }
    } else if (key == keys::Escape.character) {
      cancelled = true;
    }
    value = ValueOf(entry);
    Reader.CurrentPage = value;
  }
  // Only a cancelled jump redraws, because the question still covers the title of a page that
  // stays on screen.
  if (cancelled) {
    Reader.CurrentPage = savedPage;
    DrawText(TitleX, TitleY, TitleColour, Background, Reader.CurrentTitle.view());
    DrawPageIndicator();
  }
  platform::ShowPrompt(platform::Prompt::None, 0);
  while (platform::KeyWaiting()) ReadKey();
  ShowCursor();
}
