#include "reader/navigation.h"

#include "archive/directory.h"
#include "graphics/buttons.h"
#include "platform/platform.h"
#include "reader/article_export.h"
#include "reader/history.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"
#include "reader/text_position.h"

namespace {

// Waits that keep a pressed button visible before the screen changes.
constexpr uint16_t ShortDelay = 50;
constexpr uint16_t LongDelay = 100;

void GoTo(std::string_view target) {
  Assign(Reader.NextTarget, target);
  Reader.Leave = true;
}

// Steps back until the byte just seen is an LF, or to the body's start.
void WalkBackOverLineEnd() {
  uint8_t seen = 0xFF;
  while (seen != LF && Reader.AbsPos > Reader.BodyStart) {
    StepTextBack();
    seen = TextByte();
  }
}

// The two commands, or a name the directory has.
bool LeadsSomewhere(const PString<12>& target) {
  if (target.length == 0) return false;
  return target == "_OPTIONS" || target == "_EXIT" || FindEntry(target) != 0;
}

}  // namespace

void ReturnToTopOfHistory() {
  HistoryEntry top{};
  if (TakeHistoryTop(top)) {
    Assign(Reader.NextTarget, top.Name);
    Reader.ReturnPage = top.Page;
    Reader.ReturnLink = top.Link;
  }
  Reader.Leave = true;
}

void NextPage() {
  // DrawPage left the position on the CR that ends line 18, or past the end.
  if (Reader.AbsPos + 1 >= TextSize()) return;
  Reader.SelectedLink = 1;
  Reader.Leave = true;
  StepText();
  StepText();
  ++Reader.CurrentPage;
  platform::DelayMilliseconds(ShortDelay);
}

void PreviousPage() {
  if (Reader.CurrentPage > 2) {
    Reader.SelectLastLink = true;
    // Back over the line ends of this page's lines and the previous page's,
    // to the LF in front of the previous page: this holds for a full page
    // and for a last page that ends with or without CR LF.
    int lineEnds = Reader.LastLine + LinesPerPage - 1;
    for (int i = 0; i < lineEnds; ++i) WalkBackOverLineEnd();
    StepText();
    --Reader.CurrentPage;
    Reader.Leave = true;
    platform::DelayMilliseconds(ShortDelay);
    Reader.SelectedLink = 1;
  } else if (Reader.CurrentPage == 2) {
    SetButton(PreviousPageButton, true);
    Reader.SelectLastLink = true;
    Reader.CurrentPage = 1;
    ReloadTextAt(Reader.BodyStart + 1);
    Reader.Leave = true;
    platform::DelayMilliseconds(ShortDelay);
    SetButton(PreviousPageButton, false);
    Reader.SelectedLink = 1;
  }
}

void FirstPage() {
  if (Reader.CurrentPage == 1) return;
  Reader.CurrentPage = 1;
  ReloadTextAt(Reader.BodyStart + 1);
  platform::DelayMilliseconds(ShortDelay);
  Reader.Leave = true;
  Reader.ReturnLink = 0;
  Reader.SelectedLink = 1;
}

void LastPage() {
  if (Reader.CurrentPage == TextPages()) return;
  GoTo(Reader.Name.view());
  Reader.ReturnPage = TextPages();
  Reader.ReturnLink = 0;
  Reader.SelectedLink = 1;
}

void FollowSelectedLink() {
  if (Reader.LinkCount == 0) return;
  const LinkEntry& link = LinkRow(Reader.SelectedLink);
  // A link without a target, or to a name in no row, leads nowhere; it must
  // not leave a place on the history.
  if (!LeadsSomewhere(link.Target)) return;
  PushHistory();
  // Hits of a search stay coloured in the pages reached from its results.
  if (Reader.Name == "SEARCH.TXT") {
    Reader.HighlightTerm = Reader.LastSearchTerm;
  } else {
    ClearHighlightTerm();
  }
  GoTo(link.Target.view());
  Reader.ReturnPage = link.Page;
  Reader.ReturnLink = 0;
}

void GoBack() {
  if (History.HistoryDepth == 0) return;
  // The button stays pressed until the next page sets it from the history.
  SetButton(BackButton, true);
  ReturnToTopOfHistory();
  platform::DelayMilliseconds(ShortDelay);
}

void OpenHelp() {
  SetButton(MainMenuButton, true);
  PushHistory();
  GoTo("HELP.TXT");
  Reader.ReturnPage = 0;
  Reader.ReturnLink = 0;
}

void OpenMainMenu() {
  SetButton(MainMenuButton, true);
  PushHistory();
  GoTo("FOMENU.TXT");
  Reader.ReturnPage = 0;
  platform::DelayMilliseconds(ShortDelay);
  SetButton(MainMenuButton, false);
  Reader.ReturnLink = 0;
}

void AskExit() {
  SetButton(ExitButton, true);
  PushHistory();
  GoTo("_EXIT");
  platform::DelayMilliseconds(LongDelay);
  SetButton(ExitButton, false);
}

// F2 shows the exit button pressed and O the save button: kept as the
// program always did, though each looks like the other's button.
void OpenOptions() {
  SetButton(SaveButton, true);
  PushHistory();
  GoTo("_OPTIONS");
  platform::DelayMilliseconds(LongDelay);
  SetButton(SaveButton, false);
}

void ExportText() {
  // The exit button shows pressed while the file is written: the export's
  // only sign (see OpenOptions).
  SetButton(ExitButton, true);
  PushHistory();
  ArticleExport(Reader.Name.view());
  // The export used the text window: the page is opened afresh.
  ReturnToTopOfHistory();
  SetButton(ExitButton, false);
}
