// Host input on its way into the emulated PC, in the order it arrived.
//
// The program polls, so a mouse change that no status call reported is lost
// (a press and its release between two polls cancel out), and a press that
// arrives together with the move to its place is tested at the old place. So
// the changes wait here and reach the driver one at a time: each stays until
// the program has looked at it through whole passes of its input loop. A key
// waits behind the mouse changes that came before it, and a move or a press
// that came after a key waits until the program has taken the key.
#include <deque>

#include "platform/pc/internal.h"

namespace pc {
namespace {

// A loop that reads the keyboard and the mouse polls the keyboard once a
// pass: a change that a status call reported and that stays over this many
// keyboard polls more has been through at least two whole passes, whichever
// call of the pass it was applied at.
constexpr int KeyboardPollsToSeeAChange = 3;
// A loop that reads only the mouse (waiting for a release), or only the
// keyboard, has had a change for long enough once it has come round as a
// lone loop (detail::LoneLoop) since the change: a few passes with nothing
// drawn, over a time far longer than drawing ever goes without drawing.

enum class ItemKind { Key, Move, Button };

struct Item {
  ItemKind kind = ItemKind::Key;
  uint8_t character = 0, scan = 0;  // Key
  int x = 0, y = 0;                 // Move
  MouseButton button = MouseButton::Left;
  bool down = false;  // Button
};

struct HostInputState {
  std::deque<Item> items;
  // The last change applied to the driver, and how long the program has had it.
  bool changeShown = false;
  bool changeWasMove = false;
  bool changeReported = false;       // a status call has reported it
  int keyboardPollsSinceReport = 0;  // keyboard polls since then
  // Calls of one kind in a row since the change (or the other kind's last
  // call), and whether they have come round as a loop that waits.
  detail::LoneLoop statusCalls, keyboardPolls;
  bool mouseLoopWaited = false, keyboardLoopWaited = false;
  // Keys handed to the BIOS buffer that the program has not finished with.
  bool keysInFlight = false;
  detail::LoneLoop statusCallsSinceKeys;  // restarted by every keyboard poll
};

HostInputState& State() {
  static HostInputState state;
  return state;
}

bool ChangeSeen() {
  const HostInputState& s = State();
  return !s.changeShown || !detail::MouseInstalled() ||
         (s.changeReported && s.keyboardPollsSinceReport >= KeyboardPollsToSeeAChange) || s.mouseLoopWaited ||
         s.keyboardLoopWaited;
}

void CountPoll(PollKind kind) {
  HostInputState& s = State();
  if (kind == PollKind::Keyboard) {
    // Keys count as taken once the program comes back to an empty buffer.
    if (s.keysInFlight && !detail::KeysPending()) s.keysInFlight = false;
    if (s.changeReported) ++s.keyboardPollsSinceReport;
    if (s.keyboardPolls.Pass(detail::LoneKeyboardLoopMicroseconds)) s.keyboardLoopWaited = true;
    s.statusCalls.Restart();
    s.mouseLoopWaited = false;
    s.statusCallsSinceKeys.Restart();
    return;
  }
  s.changeReported = true;
  if (s.statusCalls.Pass(detail::LoneMouseLoopMicroseconds)) s.mouseLoopWaited = true;
  s.keyboardPolls.Restart();
  s.keyboardLoopWaited = false;
  if (s.keysInFlight && s.statusCallsSinceKeys.Pass(detail::LoneMouseLoopMicroseconds))
    s.keysInFlight = false;
}

bool MayApply(const Item& item, PollKind kind) {
  const HostInputState& s = State();
  // Changes come in at keyboard polls, which begin the passes of the input
  // loops: a status call may come from drawing, whose pointer redraw would
  // take a move in without the loop noticing it. A loop that reads only the
  // mouse takes them at its status calls.
  if (kind != PollKind::Keyboard && !s.mouseLoopWaited) return false;
  // A later position may replace one the program has not had for long:
  // nothing happens between two moves that the program could miss.
  const bool moveAfterMove = item.kind == ItemKind::Move && s.changeShown && s.changeWasMove;
  if (!ChangeSeen() && !moveAfterMove) return false;
  // A release gives no command of its own, and a loop that waits for it may
  // not read the keyboard: it need not wait for the keys before it.
  const bool release = item.kind == ItemKind::Button && !item.down;
  return !State().keysInFlight || release;
}

// The status call that applies a change reports it.
void Apply(const Item& item, PollKind kind) {
  HostInputState& s = State();
  if (item.kind == ItemKind::Move) {
    SetMouseFromHost(item.x, item.y);
  } else {
    detail::SetMouseButton(item.button, item.down);
  }
  s.changeShown = true;
  s.changeWasMove = item.kind == ItemKind::Move;
  s.changeReported = kind == PollKind::Mouse;
  s.keyboardPollsSinceReport = 0;
  s.statusCalls.Restart();
  s.keyboardPolls.Restart();
  s.mouseLoopWaited = s.keyboardLoopWaited = false;
}

void Append(const Item& item) {
  HostInputState& s = State();
  // Positions that follow each other with nothing between them need not all be shown.
  if (item.kind == ItemKind::Move && !s.items.empty() && s.items.back().kind == ItemKind::Move) {
    s.items.back() = item;
    return;
  }
  s.items.push_back(item);
}

}  // namespace

namespace detail {

void ResetHostInput() { State() = HostInputState{}; }

bool HostInputPending() { return !State().items.empty(); }

void TakeHostInput(PollKind kind) {
  HostInputState& s = State();
  CountPoll(kind);
  while (!s.items.empty()) {
    const Item item = s.items.front();
    if (item.kind == ItemKind::Key) {
      if (!ChangeSeen()) return;
      // A full BIOS buffer drops the key, as the keyboard interrupt does.
      PushKey(item.character, item.scan);
      s.keysInFlight = true;
      s.statusCallsSinceKeys.Restart();
      s.items.pop_front();
      continue;
    }
    if (!MayApply(item, kind)) return;
    // A move to where the driver already is changes nothing the program could
    // see, so the loop need not come round for it: what follows (the press or
    // the release of a click where the pointer is) is taken as if it had not come.
    if (item.kind == ItemKind::Move && detail::MouseHoldsPlace(item.x, item.y)) {
      s.items.pop_front();
      continue;
    }
    Apply(item, kind);
    s.items.pop_front();
    return;  // one mouse change per call
  }
}

}  // namespace detail

bool HostInputQueued() { return !State().items.empty(); }

bool HostInputUnseen() { return !ChangeSeen(); }

void QueueKey(uint8_t character, uint8_t scanCode) {
  Item item;
  item.kind = ItemKind::Key;
  item.character = character;
  item.scan = scanCode;
  Append(item);
}

void QueueMouseMove(int x, int y) {
  Item item;
  item.kind = ItemKind::Move;
  item.x = x;
  item.y = y;
  Append(item);
}

void QueueMouseButton(MouseButton button, bool down) {
  Item item;
  item.kind = ItemKind::Button;
  item.button = button;
  item.down = down;
  Append(item);
}

}  // namespace pc
