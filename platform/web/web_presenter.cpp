#include "platform/web/web_presenter.h"

#include <algorithm>
#include <cstdio>

#include "platform/headless/text_dump.h"
#include "platform/pc/charset.h"
#include "platform/pc/machine.h"
#include "platform/web/canvas_place.h"
#include "platform/web/canvas_view.h"
#include "platform/web/dom_keys.h"
#include "platform/web/download_offers.h"
#include "platform/web/page_bridge.h"
#include "platform/web/scripted_presenter.h"

namespace web_presenter {
namespace {

// The screen is compared with the canvas at most once a display frame.
constexpr uint64_t FrameMicroseconds = 16667;
// After input, after a change of the screen, or after the program worked
// between two polls, the screen is compared every frame for this long, and a
// poll that finds nothing waits at most EagerWait: the program may be drawing,
// and its pointer code polls the mouse between strokes. Later a quiet poll
// waits until the page has an event, or IdleWait, or ClockWait while the
// program watches the clock (its timed waits end on a tick, 55 ms).
constexpr uint64_t EagerSpan = 500 * 1000;
constexpr uint64_t EagerWait = 4000;
constexpr int IdleWaitMilliseconds = 1000;
constexpr int ClockWaitMilliseconds = 20;
constexpr uint64_t WatchesClockFor = 100 * 1000;
// A poll that follows the previous one this quickly belongs to a loop that
// only waits; a longer gap means the program did something in between.
constexpr uint64_t TightPollGap = 2000;
constexpr int IdlePollsBeforeWait = 3;
// A program that computes without waiting still lets the page breathe.
constexpr uint64_t LongestWithoutYield = 50 * 1000;
// The program's folder is looked at once input has been quiet this long, and
// at least this often while the program waits (it writes its settings a
// moment after they change).
constexpr uint64_t SaveLookDelay = 300 * 1000;
constexpr uint64_t FolderLookInterval = 1000 * 1000;

struct State {
  double startMilliseconds = 0;
  bool forcePresent = true;
  uint64_t lastCheck = 0;
  uint64_t eagerUntil = 0;
  uint64_t lastPollEnd = 0;
  uint64_t lastYield = 0;
  uint64_t lastTicksPoll = 0;
  bool ticksPolled = false;
  int idlePolls = 0;

  uint32_t promptSerial = 0;  // the prompt the page was told of last

  web_input::FramePlace pointer{-1, -1};
  bool hovers = true;  // a mouse is over the screen; false after a finger, which lifts
  bool left = false, right = false;

  bool lookDue = false;  // the folder is to be looked at when input is quiet
  uint64_t lastInput = 0;
  uint64_t lastLook = 0;
  bool wrote = false;  // the program created a file since the last look
};

State& S() {
  static State state;
  return state;
}

uint64_t Clock() {
  return static_cast<uint64_t>((web_page::NowMilliseconds() - S().startMilliseconds) * 1000);
}

// ---- Frames ---------------------------------------------------------------------

void PresentIfChanged() {
  State& s = S();
  s.lastCheck = Clock();
  if (s.forcePresent) web_canvas::Reset();
  s.forcePresent = false;
  if (web_canvas::Present(s.hovers)) s.eagerUntil = Clock() + EagerSpan;
}

void PresentIfDue() {
  const State& s = S();
  const uint64_t now = Clock();
  const bool eager = now < s.eagerUntil;
  if (s.forcePresent || (eager && now - s.lastCheck >= FrameMicroseconds)) PresentIfChanged();
}

// ---- Input ------------------------------------------------------------------------

// Keys and pointer changes go into the machine's queue in the order of the
// page's events, so that a quick click is seen whole and after its move.
void QueueKey(keys::BiosKey key) { pc::QueueKey(key.character, key.scan); }

void QueuePointer(const web_page::PageEvent& event) {
  State& s = S();
  const web_input::FramePlace place = web_input::CanvasToFrame(event.x, event.y, event.width, event.height);
  if (!(place == s.pointer)) pc::QueueMouseMove(place.x, place.y);
  s.pointer = place;
  // The pointer shows, or leaves, at once.
  if (event.hovers != s.hovers) s.forcePresent = true;
  s.hovers = event.hovers;
  if (event.left != s.left) pc::QueueMouseButton(pc::MouseButton::Left, event.left);
  if (event.right != s.right) pc::QueueMouseButton(pc::MouseButton::Right, event.right);
  s.left = event.left;
  s.right = event.right;
}

void TakePageEvents() {
  State& s = S();
  while (true) {
    const web_page::PageEvent event = web_page::NextEvent();
    const uint64_t now = Clock();
    switch (event.kind) {
      case web_page::EventKind::None:
        return;
      case web_page::EventKind::Key: {
        const dom_keys::KeyEvent key{event.key, event.code, event.leftAlt, event.ctrl, event.alt};
        if (const auto pair = dom_keys::MapKeyDown(key)) QueueKey(*pair);
        break;
      }
      case web_page::EventKind::Pointer:
        QueuePointer(event);
        break;
      case web_page::EventKind::Wheel: {
        const keys::BiosKey page = event.notches > 0 ? keys::PageUp : keys::PageDown;
        for (int n = std::min(std::abs(event.notches), 15); n > 0; --n) QueueKey(page);
        break;
      }
      case web_page::EventKind::Redraw:
        s.forcePresent = true;
        break;
      case web_page::EventKind::Place:
        pc::AskPlace(event.name, static_cast<uint16_t>(std::clamp(event.page, 0, 0xFFFF)));
        break;
    }
    s.eagerUntil = now + EagerSpan;
    s.lastInput = now;
    s.lookDue = true;
  }
}

// The address follows the reader: the page keeps it in the browser's history.
void TellShownPlace() {
  pc::ShownPlace place;
  if (pc::TakeShownPlace(place)) {
    web_page::ShowPlace(charset::BytesToUtf8(place.name), place.page, place.historySteps);
  }
}

// A question the program reads keys for: the page offers a field or buttons.
void TellPrompt() {
  const pc::ShownPrompt& prompt = pc::CurrentPrompt();
  if (prompt.serial == S().promptSerial) return;
  S().promptSerial = prompt.serial;
  static const std::string Typable = [] {
    std::string bytes;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
      if (byte != 0x7F) bytes += static_cast<char>(byte);
    }
    return charset::BytesToUtf8(bytes);
  }();
  switch (prompt.prompt) {
    case platform::Prompt::None:
      web_page::ShowPrompt("", 0, "");
      break;
    case platform::Prompt::SearchText:
      web_page::ShowPrompt("search", prompt.maxLength, Typable);
      break;
    case platform::Prompt::PageNumber:
      web_page::ShowPrompt("page", prompt.maxLength, "0123456789");
      break;
    case platform::Prompt::YesOrNo:
      web_page::ShowPrompt("yesno", prompt.maxLength, "");
      break;
  }
}

// ---- Hooks ------------------------------------------------------------------------

// Sleeps until the page has an event or the next comparison is due.
void WaitBriefly() {
  State& s = S();
  // A change drawn since the last look makes this an eager moment.
  if (Clock() >= s.eagerUntil) PresentIfChanged();
  const uint64_t now = Clock();
  uint64_t wait = 0;
  if (now < s.eagerUntil) {
    const uint64_t since = now - s.lastCheck;
    wait = std::min(EagerWait, since >= FrameMicroseconds ? 0 : FrameMicroseconds - since);
  } else {
    const bool watchesClock = s.ticksPolled && now - s.lastTicksPoll < WatchesClockFor;
    wait = (watchesClock ? ClockWaitMilliseconds : IdleWaitMilliseconds) * 1000;
  }
  web_page::WaitForEvent(std::max(1, static_cast<int>((wait + 999) / 1000)));
  s.lastYield = Clock();
}

bool OnPoll(pc::PollKind kind, bool idle) {
  State& s = S();
  const uint64_t start = Clock();
  if (start - s.lastPollEnd > TightPollGap) s.eagerUntil = start + EagerSpan;
  if (kind == pc::PollKind::Ticks) {
    s.ticksPolled = true;
    s.lastTicksPoll = start;
  }
  TakePageEvents();
  // Frames only while the program waits, never from its pointer reads in
  // the middle of drawing.
  const bool waits = pc::ProgramWaits();
  if (waits) PresentIfDue();
  TellShownPlace();
  TellPrompt();
  // The settings are written through a new file: a look at the folder soon
  // after keeps them in the browser's storage.
  if (!pc::TakeCreatedFiles().empty()) s.wrote = true;
  if (waits && (kind == pc::PollKind::Keyboard || kind == pc::PollKind::Mouse)) {
    s.idlePolls = idle && start - s.lastPollEnd < TightPollGap ? s.idlePolls + 1 : 0;
    if (s.idlePolls >= IdlePollsBeforeWait) {
      const uint64_t now = Clock();
      if ((s.lookDue && now - s.lastInput >= SaveLookDelay) || s.wrote ||
          now - s.lastLook >= FolderLookInterval) {
        s.lookDue = false;
        s.lastLook = now;
        web_downloads::OfferNewFiles(s.wrote);
        s.wrote = false;
      }
      WaitBriefly();
      PresentIfDue();
    }
  }
  if (Clock() - s.lastYield > LongestWithoutYield) {
    if (waits) PresentIfDue();
    web_page::Yield();
    s.lastYield = Clock();
  }
  s.lastPollEnd = Clock();
  return false;
}

// A wait of the program: the page keeps running meanwhile.
void OnAdvance(uint64_t microseconds) {
  // The program's own delays show what it drew before them; the retrace
  // wait comes in the middle of drawing.
  const bool shows = pc::ProgramWaits();
  const uint64_t end = Clock() + microseconds;
  while (true) {
    const uint64_t now = Clock();
    if (now >= end) break;
    if (shows) PresentIfDue();
    if (end - now < 1000) continue;  // shorter than the page's timer can sleep
    web_page::WaitForEvent(static_cast<int>((end - now) / 1000));
    TakePageEvents();
    S().lastYield = Clock();
  }
  S().lastPollEnd = Clock();
}

uint64_t OnNow() { return Clock(); }

void OnEcho(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void OnCaption(const std::string& text) { web_page::SetTitle(charset::BytesToUtf8(text)); }

const pc::Presenter Hooks = {OnPoll, OnAdvance, OnNow, OnEcho, OnCaption};

}  // namespace

void Install(const std::string& folder) {
  S() = State{};
  S().startMilliseconds = web_page::NowMilliseconds();
  S().hovers = web_page::PointerHovers();
  web_downloads::WatchFolder(folder);
  web_canvas::Reset();
  pc::InstallPresenter(&Hooks);
  PresentIfChanged();
}

void InstallScripted(std::vector<script::Step> steps, const std::string& shotsDir,
                     const std::string& folder) {
  web_downloads::WatchFolder(folder);
  web_scripted::Install(std::move(steps), shotsDir);
}

void Finish(int exitCode) {
  web_canvas::Present();
  pc::InstallPresenter(nullptr);
  web_downloads::OfferNewFiles();
  TellPrompt();
  web_page::ProgramEnded(exitCode, screen::TextScreenUtf8(pc::Text()));
}

}  // namespace web_presenter
