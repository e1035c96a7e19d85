#include "platform/web/web_presenter.h"

#include <algorithm>
#include <cstdio>

#include "platform/charset.h"
#include "platform/headless/headless_presenter.h"
#include "platform/headless/screen_image.h"
#include "platform/headless/screen_watch.h"
#include "platform/headless/text_dump.h"
#include "platform/pc/machine.h"
#include "platform/web/canvas_place.h"
#include "platform/web/dom_keys.h"
#include "platform/web/frame_painter.h"
#include "platform/web/page_bridge.h"
#include "platform/web/saved_files.h"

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
// The program's folder is looked at once input has been quiet this long.
constexpr uint64_t SaveLookDelay = 300 * 1000;

// Files of the folder that are the program's own, never offered.
const std::vector<std::string> OwnFiles = {"kalvor02.DAT", "kalvor02.CFG"};

struct State {
  double startMilliseconds = 0;
  web_frame::FramePainter painter;
  screen::ScreenCopy shown;
  bool forcePresent = true;
  uint64_t lastCheck = 0;
  uint64_t eagerUntil = 0;
  uint64_t lastPollEnd = 0;
  uint64_t lastYield = 0;
  uint64_t lastTicksPoll = 0;
  bool ticksPolled = false;
  int idlePolls = 0;

  web_input::FramePlace pointer{-1, -1};
  bool left = false, right = false;

  std::string folder;
  web_files::FolderSnapshot folderSeen;
  bool lookDue = false;
  uint64_t lastInput = 0;

  // Scripted runs.
  std::vector<script::Step> steps;
  size_t stepsSeen = 0;
};

State& S() {
  static State state;
  return state;
}

uint64_t Clock() {
  return static_cast<uint64_t>((web_page::NowMilliseconds() - S().startMilliseconds) * 1000);
}

// ---- Frames ---------------------------------------------------------------------

void Draw() {
  State& s = S();
  const screen::IndexedImage image = screen::CaptureScreen();
  const web_frame::Rect changed = web_frame::Paint(s.painter, image);
  if (changed.Empty()) return;
  web_page::ShowFrame(image.width, image.height, s.painter.rgba.data(), changed.x, changed.y, changed.w,
                      changed.h);
}

void PresentIfChanged() {
  State& s = S();
  s.lastCheck = Clock();
  if (!s.forcePresent && screen::ScreenMatches(s.shown)) return;
  s.forcePresent = false;
  screen::TakeCopy(s.shown);
  Draw();
  s.eagerUntil = Clock() + EagerSpan;
}

void PresentIfDue() {
  const State& s = S();
  const uint64_t now = Clock();
  const bool eager = now < s.eagerUntil;
  if (s.forcePresent || (eager && now - s.lastCheck >= FrameMicroseconds)) PresentIfChanged();
}

// ---- Files ----------------------------------------------------------------------

void OfferSavedFiles() {
  State& s = S();
  if (s.folder.empty()) return;
  const web_files::FolderSnapshot now = web_files::TakeSnapshot(s.folder);
  const std::vector<std::string> changed = web_files::ChangedFiles(s.folderSeen, now, OwnFiles);
  s.folderSeen = now;
  if (changed.empty()) return;
  const web_files::Download download = web_files::MakeDownload(s.folder, changed);
  web_page::OfferDownload(download.name, download.bytes.data(), download.bytes.size(), download.note);
  web_page::SaveFolder();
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
    }
    s.eagerUntil = now + EagerSpan;
    s.lastInput = now;
    s.lookDue = true;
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
  PresentIfDue();
  const bool waitsForInput =
      kind == pc::PollKind::Keyboard || kind == pc::PollKind::Mouse || kind == pc::PollKind::Ticks;
  if (waitsForInput) {
    s.idlePolls = idle && start - s.lastPollEnd < TightPollGap ? s.idlePolls + 1 : 0;
    if (s.idlePolls >= IdlePollsBeforeWait) {
      if (s.lookDue && Clock() - s.lastInput >= SaveLookDelay) {
        s.lookDue = false;
        OfferSavedFiles();
      }
      WaitBriefly();
      PresentIfDue();
    }
  }
  if (Clock() - s.lastYield > LongestWithoutYield) {
    PresentIfDue();
    web_page::Yield();
    s.lastYield = Clock();
  }
  s.lastPollEnd = Clock();
  return false;
}

// A wait of the program: the page keeps running meanwhile.
void OnAdvance(uint64_t microseconds) {
  const uint64_t end = Clock() + microseconds;
  while (true) {
    const uint64_t now = Clock();
    if (now >= end) break;
    PresentIfDue();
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

// ---- Scripted runs ----------------------------------------------------------------

// The headless presenter decides; the page is shown each shot and kept alive.
bool OnScriptedPoll(pc::PollKind kind, bool idle) {
  State& s = S();
  const bool close = headless::Hooks().poll(kind, idle);
  for (; s.stepsSeen < headless::StepsDone(); ++s.stepsSeen) {
    const script::Step& step = s.steps[s.stepsSeen];
    if (step.command != script::Command::Shot) continue;
    PresentIfChanged();
    web_page::CaptureShot(step.file);
  }
  if (Clock() - s.lastYield > LongestWithoutYield) {
    PresentIfChanged();
    web_page::Yield();
    s.lastYield = Clock();
  }
  return close;
}

void OnScriptedCaption(const std::string& text) {
  headless::Hooks().caption(text);
  OnCaption(text);
}

pc::Presenter ScriptedHooks() {
  pc::Presenter hooks = headless::Hooks();
  hooks.poll = OnScriptedPoll;
  hooks.caption = OnScriptedCaption;
  return hooks;
}

void Reset(const std::string& folder) {
  State& s = S();
  s = State{};
  s.startMilliseconds = web_page::NowMilliseconds();
  s.folder = folder;
  if (!folder.empty()) s.folderSeen = web_files::TakeSnapshot(folder);
}

}  // namespace

void Install(const std::string& folder) {
  Reset(folder);
  pc::InstallPresenter(&Hooks);
  PresentIfChanged();
}

void InstallScripted(std::vector<script::Step> steps, const std::string& shotsDir,
                     const std::string& folder) {
  Reset(folder);
  S().steps = steps;
  headless::Start(std::move(steps), shotsDir);
  static pc::Presenter hooks;
  hooks = ScriptedHooks();
  pc::InstallPresenter(&hooks);
  PresentIfChanged();
}

void Finish(int exitCode) {
  S().forcePresent = true;
  PresentIfChanged();
  pc::InstallPresenter(nullptr);
  OfferSavedFiles();
  web_page::ProgramEnded(exitCode, screen::TextScreenUtf8(pc::Text()));
}

}  // namespace web_presenter
