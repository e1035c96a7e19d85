// Opening a text, and the loop of drawing a page and taking commands.
#include "reader/reader_loop.h"

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "platform/platform.h"
#include "reader/bookmarks.h"
#include "reader/boss_key.h"
#include "reader/navigation.h"
#include "reader/page_jump.h"
#include "reader/page_render.h"
#include "reader/place.h"
#include "reader/reader_input.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/search.h"
#include "reader/text_position.h"

namespace {

// Leaves the position just after the CR and the one byte that follows it. The end test comes
// first, so a last line without a CR ends the loop too.
void SkipLine() {
  while (!PastTextEnd() && TextByte() != CR) StepText();
  StepText();
  StepText();
}

// Runs from position 1 and leaves the reading position on the first body line, from which
// SkipToPage counts its lines.
void ReadTitleLine() {
  Reader.TitleLine.length = 0;
  while (!PastTextEnd() && TextByte() != CR) {
    Append(Reader.TitleLine, static_cast<char>(TextByte()));
    StepText();
  }
  StepText();
  StepText();
  // With a title of 5 characters the CR is byte 6 and the byte after it 7; the position is then 8
  // and BodyStart 7.
  Reader.BodyStart = Reader.AbsPos - 1;
}

// A page beyond the text's last opens the last; the lines skipped are not
// parsed, so the page begins in the normal colour.
void SkipToPage(uint16_t page) {
  // A page count of 0 sets no limit here; the end test in the loop below then stops the skipping.
  const uint16_t pages = TextPages();
  if (pages >= 1 && page > pages) page = pages;
  if (page <= 1) {
    Reader.CurrentPage = 1;
    return;
  }
  // Page 3 skips 2 * 18 = 36 lines. The product is taken in 32 bits because a high page number
  // times 18 does not fit in 16.
  for (uint32_t line = 0; line < uint32_t{page - 1u} * LinesPerPage && !PastTextEnd(); ++line) SkipLine();
  Reader.CurrentPage = page;
}

// A link number from outside (the history, a bookmark) that this page does
// not have selects its last link.
void KeepSelectionOnPage() {
  // On a page without links the selection stays as it is.
  if (Reader.LinkCount > 0 && (Reader.SelectedLink < 1 || Reader.SelectedLink > Reader.LinkCount)) {
    Reader.SelectedLink = Reader.LinkCount;
  }
}

bool Showing(std::string_view name) { return Reader.Name == name; }

// Sets no flag itself: a key that matches nothing leaves Reader.Leave false, and RunReader waits
// for the next one.
void ExtendedKey(uint8_t scan) {
  switch (scan) {
    case keys::PageDown.scan:
    case keys::Right.scan:
      NextPage();
      break;
    case keys::PageUp.scan:
    case keys::Left.scan:
      PreviousPage();
      break;
    case keys::Home.scan:
      FirstPage();
      break;
    case keys::End.scan:
      LastPage();
      break;
    case keys::F1.scan:
      if (!Showing("HELP.TXT")) OpenHelp();
      break;
    case keys::F2.scan:
      ExportText();
      break;
    case keys::F10.scan:
      BossKey();
      break;
    case AskedPlaceCommand.scan:
      OpenAskedPlace();
      break;
    default:
      // Alt0 is the upper end of the range, so this one test takes in all the Alt and digit keys.
      if (scan >= keys::Alt1.scan && scan <= keys::Alt0.scan) StoreBookmark(BookmarkSlotOfScan(scan));
      break;
  }
}

void CharacterKey(uint8_t character) {
  switch (character) {
    case '?':
      if (!Showing("HELP.TXT")) OpenHelp();
      break;
    case keys::Backspace.character:
      GoBack();
      break;
    case keys::Enter.character:
      FollowSelectedLink();
      break;
    case keys::Escape.character:
      AskExit();
      break;
    case 'O':
    case 'o':
      OpenOptions();
      break;
    case 'U':
    case 'u':
      if (TextPages() > 1) PageJump();
      break;
    case 'F':
    case 'f':
      if (!Showing("FOMENU.TXT")) OpenMainMenu();
      break;
    case 'K':
    case 'k':
      SearchPrompt();
      break;
    case '`':
      OpenBookmarkPage();
      break;
    default:
      if (character >= '0' && character <= '9') RecallBookmark(static_cast<uint8_t>(character - '0'));
      break;
  }
}

}  // namespace

void OpenText(const String255& name, uint16_t page, uint16_t link) {
  Reader.Name = name;
  // The highlight and the colours carry over from page to page, so a new text has to reset them.
  Reader.HighlightCountdown = -1;
  // The bookmark page shows the slots as they are now, however it is reached.
  if (name == "BOOKMARK.TXT") BuildBookmarkPage();
  SetButton(MainMenuButton, name == "FOMENU.TXT");
  Reader.SelectLastLink = false;
  Reader.CurrentColour = NormalColour;
  Reader.SavedColour = NormalColour;
  Reader.SelectedLink = 1;
  Reader.Entry = FindEntry(name);
  LoadEntryHead(Reader.Entry);
  // Both positions name the same byte and must be set together, before ReadTitleLine starts
  // stepping.
  Reader.AbsPos = 1;
  Reader.BufPos = 1;
  Reader.LinkCount = 0;
  ReadTitleLine();
  HideCursor();
  ShowTitle(Reader.TitleLine.view(), true);
  SkipToPage(page);
  // A link of 0 keeps the first link, set above. The number is checked against the page only after
  // drawing, in KeepSelectionOnPage.
  if (link > 0) Reader.SelectedLink = static_cast<uint8_t>(link);
  // A target left from the previous text would end RunReader's loop before a page is drawn.
  Reader.NextTarget.length = 0;
  Reader.ReturnPage = page;
  Reader.ReturnLink = link;
}

// Each pass of the outer loop draws one page; the inner loop takes keys until a command sets
// Leave.
String255 RunReader(const String255& name, uint16_t& page, uint16_t& link) {
  OpenText(name, page, link);
  while (Reader.NextTarget.length == 0) {
    DrawPage();
    KeepSelectionOnPage();
    TellPlaceShown();
    // Still set from the last command, it would skip the key loop and draw the page over and over.
    Reader.Leave = false;
    while (!Reader.Leave) {
      uint8_t character = 0;
      uint8_t scan = WaitReaderKey(character);
      if (character == 0) {
        ExtendedKey(scan);
      } else {
        CharacterKey(character);
      }
    }
  }
  page = Reader.ReturnPage;
  link = Reader.ReturnLink;
  return Reader.NextTarget;
}
