// The place on screen as the host sees it: where the host asked the program
// to start, places it asks for later, and the places the program reports.
#include <cstring>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

struct PlaceState {
  bool asked = false;
  std::string askedName;
  uint16_t askedPage = 0;
  bool shown = false;
  ShownPlace last;
};

PlaceState& State() {
  static PlaceState state;
  return state;
}

void CopyName(const std::string& from, char name[13]) {
  const size_t length = from.size() < 12 ? from.size() : 12;
  std::memcpy(name, from.data(), length);
  name[length] = '\0';
}

}  // namespace

void AskPlace(const std::string& name, uint16_t page) {
  State().asked = true;
  State().askedName = name;
  State().askedPage = page;
}

bool TakeShownPlace(ShownPlace& place) {
  PlaceState& s = State();
  if (!s.shown) return false;
  place = s.last;
  s.shown = false;
  s.last.historySteps = 0;
  return true;
}

namespace detail {
void ResetPlace() { State() = PlaceState{}; }
}  // namespace detail

}  // namespace pc

namespace platform {

bool HostStartPlace(char name[13], uint16_t& page) {
  const pc::MachineConfig& config = pc::Config();
  if (!config.openAsked) return false;
  pc::CopyName(config.openName, name);
  page = config.openPage;
  return true;
}

bool HostAskedPlace(char name[13], uint16_t& page) {
  pc::PlaceState& s = pc::State();
  if (!s.asked) return false;
  s.asked = false;
  pc::CopyName(s.askedName, name);
  page = s.askedPage;
  return true;
}

void ShowPlace(const char* name, uint16_t page, int historySteps) {
  pc::PlaceState& s = pc::State();
  s.shown = true;
  s.last.name = name == nullptr ? "" : name;
  s.last.page = page;
  s.last.historySteps += historySteps;
}

bool KeepSettingsAtOnce() { return pc::Config().keepSettingsAtOnce; }

}  // namespace platform
