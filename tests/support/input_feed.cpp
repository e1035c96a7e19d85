/*
 * Plays a list of input events into the emulated machine from inside the program's own polling.
 * ScopedInputFeed stores the list in one shared state and gives OnPoll to the test presenter;
 * OnPoll picks the event that is due and Fire passes it to the machine or runs its check. Because
 * the state is shared, a second feed replaces the events of the first, so two must not overlap.
 */
#include "input_feed.h"

#include <utility>

#include "platform/pc/machine.h"

namespace {

struct FeedState {
  std::vector<InputEvent> events;
  size_t next = 0;
  uint32_t spacing = 0;
  uint32_t lastFired = 0;
  bool left = false, right = false;
};

FeedState& Feed() {
  static FeedState state;
  return state;
}

void Fire(const InputEvent& event) {
  FeedState& feed = Feed();
  switch (event.kind) {
    case InputEvent::Kind::Key:
      pc::PushKey(event.character, event.scan);
      break;
    case InputEvent::Kind::Move:
      pc::SetMouseFromHost(event.x, event.y);
      break;
    case InputEvent::Kind::MouseButtons:
      feed.left = event.left;
      feed.right = event.right;
      pc::SetMouseButtons(event.left, event.right);
      break;
    case InputEvent::Kind::Check:
      event.check();
      break;
  }
}

void OnPoll(pc::PollKind, uint32_t poll) {
  FeedState& feed = Feed();
  // Polls are numbered from 1 and lastFired starts at 0, so with a spacing of 40 the events fire
  // at polls 40, 80 and 120.
  if (feed.next >= feed.events.size() || poll - feed.lastFired < feed.spacing) return;
  feed.lastFired = poll;
  // next moves on before the event fires, so a check that throws is not run again and Fired
  // already counts it.
  InputEvent event = feed.events[feed.next++];
  Fire(event);
}

}  // namespace

InputEvent KeyEvent(uint8_t character, uint8_t scan) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.character = character;
  event.scan = scan;
  return event;
}

InputEvent ExtendedKeyEvent(uint8_t scan) { return KeyEvent(0, scan); }

InputEvent MoveEvent(int x, int y) {
  InputEvent event;
  event.kind = InputEvent::Kind::Move;
  event.x = x;
  event.y = y;
  return event;
}

InputEvent ButtonsEvent(bool left, bool right) {
  InputEvent event;
  event.kind = InputEvent::Kind::MouseButtons;
  event.left = left;
  event.right = right;
  return event;
}

InputEvent CheckEvent(std::function<void()> check) {
  InputEvent event;
  event.kind = InputEvent::Kind::Check;
  event.check = std::move(check);
  return event;
}

std::vector<InputEvent> ClickEvents(bool left) {
  return {ButtonsEvent(left, !left), ButtonsEvent(false, false)};
}

std::vector<InputEvent> TypeEvents(const char* text) {
  std::vector<InputEvent> events;
  for (const char* c = text; *c != 0; ++c) events.push_back(KeyEvent(static_cast<uint8_t>(*c)));
  return events;
}

ScopedInputFeed::ScopedInputFeed(std::vector<InputEvent> events, uint32_t spacing, uint32_t idleLimit) {
  FeedState& feed = Feed();
  feed = FeedState{};
  feed.events = std::move(events);
  feed.spacing = spacing;
  // Keep spacing below idleLimit, or a program with nothing pending is asked to close before the
  // first event is due.
  InstallTestPresenter(OnPoll, idleLimit);
}

ScopedInputFeed::~ScopedInputFeed() {
  RemoveTestPresenter();
  Feed() = FeedState{};
}

size_t ScopedInputFeed::Fired() const { return Feed().next; }

std::vector<InputEvent> operator+(std::vector<InputEvent> a, const std::vector<InputEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
