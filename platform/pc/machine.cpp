// The machine as a whole: its configuration and the reset of every device.
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

// What the program last reported, kept for presenters to read later; ResetMachine replaces the
// configuration and empties the rest.
struct MachineState {
  MachineConfig config;
  std::string caption;
  std::vector<StoredBookmark> storedBookmarks;
  std::vector<CoveredPixel> pointerCover;
};

// Built on first use, so Config() before any reset gives the defaults of MachineConfig.
MachineState& State() {
  static MachineState state;
  return state;
}

}  // namespace

void UseSplitWindows(MachineConfig& config) {
  // Bit 0 is supported, bit 1 readable, bit 2 writeable: 0x05 is 1 + 4, 0x03 is 1 + 2.
  config.windowAAttributes = 0x05;  // supported, writeable
  config.windowBAttributes = 0x03;  // supported, readable
}

void ResetMachine(const MachineConfig& config) {
  MachineState& s = State();
  s.config = config;
  s.caption.clear();
  s.storedBookmarks.clear();
  s.pointerCover.clear();
  detail::ResetClock();
  detail::ResetDisplayMarks();
  detail::ResetVideo(config);
  detail::ResetVga();
  detail::ResetText();
  detail::ResetKeyboard();
  detail::ResetMouse(config);
  detail::ResetHostInput();
  detail::ResetProgramWait();
  detail::ResetMemory(config);
  detail::ResetXms(config);
  detail::ResetDos(config);
  detail::ResetScreenText();
  detail::ResetPlace();
  detail::ResetPrompt();
}

const MachineConfig& Config() { return State().config; }

const std::string& Caption() { return State().caption; }

// The exchange leaves an empty list behind, so each bookmark is handed out once.
std::vector<StoredBookmark> TakeStoredBookmarks() { return std::exchange(State().storedBookmarks, {}); }

// A reference to the live list: later PointerCovers and PointerRemoved calls change it under the
// caller.
const std::vector<CoveredPixel>& PointerCover() { return State().pointerCover; }

}  // namespace pc

namespace platform {

void SetCaption(const char* text) {
  // Stored before the hook runs, so Caption() already agrees inside it; null counts as empty.
  pc::State().caption = text == nullptr ? "" : text;
  const pc::Presenter* presenter = pc::detail::InstalledPresenter();
  if (presenter != nullptr && presenter->caption != nullptr) presenter->caption(pc::State().caption);
}

void PointerCovers(uint16_t x, uint16_t y, uint8_t under) {
  // Appended without a check for duplicates; the list grows until PointerRemoved or a reset.
  pc::State().pointerCover.push_back({x, y, under});
}

void PointerRemoved() { pc::State().pointerCover.clear(); }

void ReportBookmarkStored(uint8_t slot, const char* title, uint16_t page) {
  // A presenter that shows no notices never takes them: keep only the newest.
  std::vector<pc::StoredBookmark>& stored = pc::State().storedBookmarks;
  // Equality is enough because each call adds one entry: the 17th untaken bookmark pushes out the
  // first.
  if (stored.size() == pc::StoredBookmarksKept) stored.erase(stored.begin());
  stored.push_back({slot, title == nullptr ? "" : title, page});
}

}  // namespace platform
