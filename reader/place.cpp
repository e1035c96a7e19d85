/*
 * Passes places between the host and the reader. A request from the host is checked against the
 * directory and held in AskedPlace until OpenAskedPlace turns it into the reader's next target. A
 * non-empty name marks a held request.
 */
#include "reader/place.h"

#include "archive/directory.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "reader/history.h"
#include "reader/reader_state.h"
#include "reader/text_position.h"

namespace {

struct AskedPlaceState {
  String255 Name;  // empty: none asked
  uint16_t Page;
};
AskedPlaceState AskedPlace;

// The search results exist only after a search in this run; every other text
// of the directory can be opened by name.
bool OpensAsText(const String255& name) {
  if (name.length == 0 || !(ExtOf(name) == "TXT") || name == "SEARCH.TXT") return false;
  const uint16_t row = FindEntry(name);
  return row != 0 && DirRow(row).Size > 0;
}

// Upper case comes first, since the checks compare with upper-case names. An empty result means no
// text can be opened.
String255 TextNamed(const char* hostName) {
  String255 name = MakePString<255>(hostName);
  UpcaseText(name);
  if (!OpensAsText(name)) name.length = 0;
  return name;
}

}  // namespace

bool AskedStartPlace(String255& name, uint16_t& page) {
  char hostName[13] = {};
  page = 0;
  if (!platform::HostStartPlace(hostName, page)) return false;
  name = TextNamed(hostName);
  return true;
}

void TellPlaceShown() {
  const std::string name = ToCString(Reader.Name);
  platform::ShowPlace(name.c_str(), Reader.CurrentPage, TakeHistorySteps());
}

bool PlaceAsked() {
  // A held request is reported without asking the host again, so polling cannot replace it.
  if (AskedPlace.Name.length > 0) return true;
  char hostName[13] = {};
  uint16_t page = 0;
  if (!platform::HostAskedPlace(hostName, page)) return false;
  AskedPlace.Name = TextNamed(hostName);
  if (AskedPlace.Name.length == 0) Assign(AskedPlace.Name, "FOMENU.TXT");
  AskedPlace.Page = page;
  return true;
}

void OpenAskedPlace() {
  if (!PlaceAsked()) return;
  const AskedPlaceState asked = AskedPlace;
  // Cleared before the comparison below, so a request for the place on screen is used up too.
  AskedPlace.Name.length = 0;
  const uint16_t page = asked.Page == 0 ? 1 : asked.Page;
  // With page 12 of 12 on screen, a request for page 40 counts as already shown.
  const bool pageOnScreen =
      page == Reader.CurrentPage || (page > TextPages() && Reader.CurrentPage == TextPages());
  if (asked.Name == Reader.Name && pageOnScreen) return;
  PushHistory();
  ClearHighlightTerm();
  Reader.NextTarget = asked.Name;
  Reader.ReturnPage = asked.Page;
  Reader.ReturnLink = 0;
  Reader.Leave = true;
}
