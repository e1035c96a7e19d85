// The BIOS keyboard buffer of (character, scan code) pairs and the reads of
// INT 16h, one byte at a time as the program takes them.
#include <deque>
#include <utility>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

constexpr size_t BufferKeys = 15;

struct KeyboardState {
  std::deque<std::pair<uint8_t, uint8_t>> buffer;
  bool scanPending = false;  // an extended key gave its 0 and owes its scan code
  uint8_t pendingScan = 0;
};

KeyboardState& State() {
  static KeyboardState state;
  return state;
}

bool KeyPending() { return State().scanPending || !State().buffer.empty(); }

// A poll of the keyboard: the presenter runs, a close request is raised, and
// console text held for the terminal is dropped when the text screen is up,
// because the window has shown it while the program waits for a key.
void PollKeyboard() {
  detail::Poll(PollKind::Keyboard, !KeyPending() && !detail::HostInputPending());
  if (CurrentDisplayMode() == DisplayMode::Text80x25) detail::DiscardPendingEcho();
  detail::RaiseWindowClosedIfRequested();
  detail::TakeHostInput(PollKind::Keyboard);
}

uint8_t TakeByte() {
  KeyboardState& s = State();
  if (s.scanPending) {
    s.scanPending = false;
    return s.pendingScan;
  }
  const auto [character, scan] = s.buffer.front();
  s.buffer.pop_front();
  if (character == 0) {
    s.scanPending = true;
    s.pendingScan = scan;
  }
  return character;
}

}  // namespace

namespace detail {

void ResetKeyboard() { State() = KeyboardState{}; }

bool KeysPending() { return KeyPending(); }

}  // namespace detail

bool PushKey(uint8_t character, uint8_t scanCode) {
  KeyboardState& s = State();
  if (s.buffer.size() >= BufferKeys) return false;
  s.buffer.emplace_back(character, scanCode);
  return true;
}

}  // namespace pc

namespace platform {

bool KeyWaiting() {
  pc::PollKeyboard();
  if (pc::detail::WindowClosedRaised()) return false;
  return pc::KeyPending();
}

uint8_t ReadKeyByte() {
  while (true) {
    pc::PollKeyboard();
    if (pc::detail::WindowClosedRaised()) return keys::Escape.character;
    if (pc::KeyPending()) return pc::TakeByte();
    // Nobody can ever press a key on a machine without a presenter.
    if (pc::detail::InstalledPresenter() == nullptr) pc::detail::RaiseWindowClosed();
  }
}

}  // namespace platform
