#include "reader/bookmarks.h"

#include <string>

#include "archive/directory.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "reader/config.h"
#include "reader/generated_page.h"
#include "reader/history.h"
#include "reader/markup_codes.h"
#include "reader/reader_state.h"

namespace {

constexpr std::string_view PageName = "BOOKMARK.TXT";
constexpr std::string_view ResultsName = "SEARCH.TXT";

constexpr std::string_view PageTitle = "K\x94nyvjelz\x93k";

BookmarkSlot* SlotAt(uint8_t slot) { return slot < BookmarkCount ? &Config.Record.Bookmarks[slot] : nullptr; }

// A slot read from a configuration file may name a text this issue does not
// have; it is treated as empty rather than leading nowhere.
bool SlotUsed(const BookmarkSlot& slot) {
  if (slot.Target.length == 0) return false;
  uint16_t row = FindEntry(slot.Target);
  return row != 0 && ExtOf(slot.Target) == "TXT";
}

// Right-aligned in three columns; a wider number is written whole.
std::string PageField(uint16_t page) {
  std::string digits = std::to_string(page);
  return digits.size() < 3 ? std::string(3 - digits.size(), ' ') + digits : digits;
}

// A title from the configuration file may hold any byte: line ends and the
// markup escape would add lines and links to the page, so they are dropped.
std::string LabelOf(const PString<60>& title) {
  std::string label;
  for (char c : title.view()) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b >= 0x20 && b != MarkupEscape) label += c;
  }
  return label;
}

std::string SlotLine(uint8_t number, const BookmarkSlot& slot) {
  std::string line(Yellow);
  line += " #";
  line += static_cast<char>('0' + number);
  line += ": ";
  line += Normal;
  if (!SlotUsed(slot)) return line;
  std::string page = PageField(slot.Page);
  line += LinkStart;
  line += slot.Target.view();
  line += ":" + page + "'";
  line += LabelOf(slot.Title);
  line += ", " + page + ". OLDAL";
  line += LinkEnd;
  return line;
}

}  // namespace

uint8_t BookmarkSlotOfScan(uint8_t scan) { return static_cast<uint8_t>((scan - keys::Alt1.scan + 1) % 10); }

void StoreBookmark(uint8_t slot) {
  BookmarkSlot* target = SlotAt(slot);
  if (target == nullptr || Reader.Name == ResultsName) return;
  Assign(target->Target, Reader.Name);
  target->Page = Reader.CurrentPage;
  target->Link = Reader.SelectedLink;
  target->Title = Reader.CurrentTitle;
  SaveSettingsNow();
  // Nothing on the screen changes; the host says what was stored.
  const std::string title(target->Title.view());
  platform::ReportBookmarkStored(slot, title.c_str(), target->Page);
}

void RecallBookmark(uint8_t slot) {
  const BookmarkSlot* source = SlotAt(slot);
  if (source == nullptr || !SlotUsed(*source)) return;
  if (Reader.Name == source->Target && Reader.CurrentPage == source->Page) return;
  PushHistory();
  Assign(Reader.NextTarget, source->Target);
  Reader.ReturnPage = source->Page;
  Reader.ReturnLink = source->Link;
  Reader.Leave = true;
}

void OpenBookmarkPage() {
  if (Reader.Name == PageName) return;
  PushHistory();
  BuildBookmarkPage();
  Assign(Reader.NextTarget, PageName);
  Reader.ReturnPage = 0;
  Reader.ReturnLink = 0;
  Reader.Leave = true;
}

void BuildBookmarkPage() {
  BeginGeneratedPage(FindEntry(PageName));
  WriteGeneratedLine(PageTitle);
  WriteGeneratedLine(std::string(31, ' ') + std::string(Yellow) + std::string(PageTitle) +
                     std::string(Normal));
  // With the writer's own line end, three empty lines.
  WriteGeneratedLine("\r\n\r\n");
  for (uint8_t number = 0; number < BookmarkCount; ++number) {
    WriteGeneratedLine(SlotLine(number, Config.Record.Bookmarks[number]));
  }
  FinishGeneratedPage(1);
}
