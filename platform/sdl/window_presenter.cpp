#include "platform/sdl/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/capture/png_writer.h"
#include "platform/capture/screen_image.h"
#include "platform/host/written_files.h"
#include "platform/pc/charset.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "platform/sdl/drawable_size.h"
#include "platform/sdl/event_wait.h"
#include "platform/sdl/frame_painter.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/read_aloud.h"
#include "platform/sdl/view_geometry.h"

namespace sdl_window {
namespace {

const char* const InitialCaption = "%[kal-vor]% #02";
// Room left for the window's title bar when the scale is chosen to fit.
constexpr int TitleBarAllowance = 48;
// A poll that follows the previous one this quickly, with nothing pending,
// is part of a loop that only waits.
constexpr uint64_t TightPollGap = 500;
// Idle polls in a row before the presenter sleeps between them.
constexpr int IdlePollsBeforeSleep = 3;
// The first sleep of a run of idle polls is this short, and each further one
// twice as long: a program that polls the keyboard once between two steps of
// its work (emptying the buffer) must not sleep long there, while a loop that
// really waits soon sleeps as long as it may.
constexpr uint64_t FirstIdleSleep = 500;
// Doublings of FirstIdleSleep after which a run of idle polls blocks.
constexpr int DoublingsBeforeBlocking = 8;
// Waits shorter than this are slept through without looking at events.
constexpr uint64_t ShortWait = 2000;
// How long a notice holds the caption. One that names files or a bookmark
// stays long enough to be read after the key that caused it; one that only
// answers the key just pressed (copied, or why nothing is read aloud) is brief.
enum class NoticeLength { Brief, Long };
constexpr uint64_t BriefNoticeMicroseconds = 1000000;
constexpr uint64_t LongNoticeMicroseconds = 4000000;
// How long the window manager has to answer a change of fullscreen or size
// before SDL's idea of the window's size is checked against the real one.
constexpr uint64_t SettleMicroseconds = 500000;

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::chrono::steady_clock::time_point start;
  uint64_t frameMicroseconds = 16667;

  uint64_t lastPresent = 0;
  uint64_t presents = 0;
  uint64_t timedWaits = 0;

  uint64_t lastPollEnd = 0;
  int idlePolls = 0;
  uint64_t displayActivity = 0;  // the machine's drawing count at the last poll
  uint64_t lastTicksPoll = 0;    // the program last read the tick count
  uint64_t lastRetracePoll = 0;  // the program last read the retrace status
  bool inputQueued = false;      // host input went to the machine during this poll
  // The program was found waiting (its idle polls grew to a blocking wait)
  // and since then has only followed the pointer (no key, no button, no
  // delay of its own): its next idle run goes on at the last sleep before
  // blocking instead of starting short again.
  bool waitGoesOn = false;
  bool frameDeferred = false;  // changes wait for the next display refresh

  bool quit = false;
  bool swallowText = false;  // the text input of a key that was already taken
  bool warped = false;       // the pointer was moved to warpPoint for the program
  bool captured = false;     // the mouse is held for the window until the buttons are up
  view::Point warpPoint;
  uint64_t noticeUntil = 0;  // a notice holds the caption until then; 0: none
  uint64_t sizeCheckAt = 0;  // when to compare SDL's size with the real one; 0: not due
};

WindowState& S() {
  static WindowState state;
  return state;
}

uint64_t Clock() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - S().start)
          .count());
}

void PictureSize(pc::DisplayMode mode, int& w, int& h) {
  switch (mode) {
    case pc::DisplayMode::Vesa640x480:
      w = 640, h = 480;
      break;
    case pc::DisplayMode::Vga320x200:
      w = 320, h = 200;
      break;
    case pc::DisplayMode::Text80x25:
      w = 640, h = 400;
      break;
  }
}

view::Layout CurrentLayout() {
  view::Layout layout{};
  SDL_GetWindowSize(S().window, &layout.windowW, &layout.windowH);
  SDL_GetRendererOutputSize(S().renderer, &layout.outputW, &layout.outputH);
  PictureSize(pc::CurrentDisplayMode(), layout.pictureW, layout.pictureH);
  return layout;
}

// ---- Frames ---------------------------------------------------------------------

// At most one frame per display refresh, and only when the machine marked a
// change that is really on the screen. Called only while the program waits
// (pc::ProgramWaits), so that no frame shows a screen half drawn.
void PresentIfDue() {
  WindowState& s = S();
  if (s.quit) return;
  const uint64_t now = Clock();
  if (s.presents > 0 && now - s.lastPresent < s.frameMicroseconds) {
    s.frameDeferred = sdl_frame::ChangesWaiting();
    return;
  }
  s.frameDeferred = false;
  if (!sdl_frame::Paint()) return;
  s.lastPresent = now;
  ++s.presents;
}

// ---- Notices --------------------------------------------------------------------

// A line on stderr, and in the caption for a while, after which the
// program's own caption comes back.
void Notice(const std::string& text, NoticeLength length = NoticeLength::Long) {
  WindowState& s = S();
  std::fprintf(stderr, "kalvor02: %s\n", text.c_str());
  if (s.window == nullptr) return;
  SDL_SetWindowTitle(s.window, text.c_str());
  s.noticeUntil =
      Clock() + (length == NoticeLength::Brief ? BriefNoticeMicroseconds : LongNoticeMicroseconds);
}

void RestoreCaptionAfterNotice() {
  WindowState& s = S();
  if (s.noticeUntil == 0 || Clock() < s.noticeUntil) return;
  s.noticeUntil = 0;
  const std::string& caption = pc::Caption().empty() ? std::string(InitialCaption) : pc::Caption();
  SDL_SetWindowTitle(s.window, charset::BytesToUtf8(caption).c_str());
}

// A second start of the program asked for this window.
void ComeForwardWhenAsked() {
  WindowState& s = S();
  if (!pc::TakeRequestToComeForward() || s.window == nullptr || s.quit) return;
  if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(s.window);
  SDL_RaiseWindow(s.window);
}

void ReportWritesAndBookmarks() {
  const std::string written = host::DescribeWrites(pc::TakeCreatedFiles());
  if (!written.empty()) Notice(written);
  for (const pc::StoredBookmark& stored : pc::TakeStoredBookmarks()) {
    Notice(host::DescribeBookmark(stored.slot, charset::BytesToUtf8(stored.title), stored.page));
  }
}

// The program's folder, where its own files go too.
std::string OutputFolder() {
  const std::string& folder = pc::Config().currentDirectory;
  return folder.empty() ? std::filesystem::current_path().string() : folder;
}

void SaveScreenshot() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  const std::filesystem::path folder = OutputFolder();
  std::filesystem::path path = folder / (std::string("kalvor02-") + stamp + ".png");
  for (int n = 2; std::filesystem::exists(path); ++n)
    path = folder / (std::string("kalvor02-") + stamp + "-" + std::to_string(n) + ".png");
  std::string error;
  if (screen::WritePng(path.string(), screen::CaptureScreenWithoutPointer(), error)) {
    Notice("screenshot saved as " + path.string());
  } else {
    Notice("cannot save the screenshot " + path.string() + ": " + error);
  }
}

// The words of the page shown, as a reader copies them.
void CopyPageText() {
  const std::string text = pc::ReadingText();
  if (SDL_SetClipboardText(text.c_str()) == 0) {
    Notice("the page's text is on the clipboard", NoticeLength::Brief);
  } else {
    Notice(std::string("cannot copy the page's text: ") + SDL_GetError(), NoticeLength::Brief);
  }
}

// ---- The window's real size -------------------------------------------------------

void ScheduleSizeCheck() { S().sizeCheckAt = Clock() + SettleMicroseconds; }

// Where the window manager kept the window's size against a fullscreen
// request, SDL still believes in the new size and draws for it; it is told
// the size the window has, and the window stays a window.
void CheckRealSize() {
  WindowState& s = S();
  if (s.sizeCheckAt == 0 || Clock() < s.sizeCheckAt) return;
  s.sizeCheckAt = 0;
  int realW = 0, realH = 0, w = 0, h = 0;
  if (!RealDrawableSize(s.window, realW, realH)) return;
  SDL_GetWindowSize(s.window, &w, &h);
  if (w == realW && h == realH) return;
  if ((SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::fprintf(stderr, "kalvor02: the window manager keeps the window's size, so it stays a window\n");
    SDL_SetWindowFullscreen(s.window, 0);
  }
  SDL_SetWindowSize(s.window, realW, realH);
  sdl_frame::Invalidate();
}

// ---- Events -----------------------------------------------------------------------

// Keys and mouse changes go into one queue in the order of their events, so
// that a press and its release in one batch of events are both seen.
void PushKey(const keys::BiosKey& key) {
  pc::QueueKey(key.character, key.scan);
  S().inputQueued = true;
  // A key may set the program working.
  S().waitGoesOn = false;
}

void OnKeyDown(const SDL_KeyboardEvent& event) {
  WindowState& s = S();
  const uint16_t modifiers = event.keysym.mod;
  const sdl_keys::KeyDown mapped = sdl_keys::MapKeyDown(event.keysym.sym, modifiers);
  // Left Alt with a key may still come with that key's text, which is not a
  // key press of its own; no other key the program takes types text.
  s.swallowText = (modifiers & KMOD_LALT) != 0 && (modifiers & KMOD_CTRL) == 0;
  switch (mapped.action) {
    case sdl_keys::Action::Key:
      PushKey(mapped.key);
      break;
    case sdl_keys::Action::ToggleFullscreen: {
      if (event.repeat) break;
      const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      sdl_frame::Invalidate();
      ScheduleSizeCheck();
      break;
    }
    case sdl_keys::Action::Screenshot:
      if (!event.repeat) SaveScreenshot();
      break;
    case sdl_keys::Action::CopyText:
      if (!event.repeat) CopyPageText();
      break;
    case sdl_keys::Action::ReadAloud:
      if (!event.repeat) {
        const std::string problem = read_aloud::Toggle();
        if (!problem.empty()) Notice(problem, NoticeLength::Brief);
      }
      break;
    case sdl_keys::Action::None:
      break;
  }
}

void OnText(const char* text) {
  WindowState& s = S();
  if (s.swallowText) {
    s.swallowText = false;
    return;
  }
  for (const keys::BiosKey& key : sdl_keys::MapTextInput(text)) PushKey(key);
}

void OnPointer(int x, int y) {
  WindowState& s = S();
  if (s.warped) {
    s.warped = false;
    // The event of our own warp: the driver already holds that position.
    if (x == s.warpPoint.x && y == s.warpPoint.y) return;
  }
  const view::Point p = view::WindowToFrame(x, y, CurrentLayout());
  pc::QueueMouseMove(p.x, p.y);
  s.inputQueued = true;
}

// The display server sends a press's moves and release to the window that had
// the press, and SDL drops the moves outside the window unless it holds the
// mouse. Holding it at every press (SDL's default) costs a grab and a round
// trip to the server at the press and at the release, before the program is
// handed either; so the window takes the mouse only when the pointer leaves
// it with a button down, and lets go once the buttons are up.
bool ButtonsHeld() {
  return (SDL_GetMouseState(nullptr, nullptr) & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) != 0;
}

void CaptureWhileHeldOutside() {
  WindowState& s = S();
  if (s.captured || !ButtonsHeld()) return;
  s.captured = SDL_CaptureMouse(SDL_TRUE) == 0;
}

void ReleaseCaptureOnceUp() {
  WindowState& s = S();
  if (!s.captured || ButtonsHeld()) return;
  SDL_CaptureMouse(SDL_FALSE);
  s.captured = false;
}

void OnButton(const SDL_MouseButtonEvent& event, bool down) {
  if (!down) ReleaseCaptureOnceUp();
  if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
  OnPointer(event.x, event.y);
  pc::QueueMouseButton(event.button == SDL_BUTTON_LEFT ? pc::MouseButton::Left : pc::MouseButton::Right,
                       down);
  S().inputQueued = true;
  S().waitGoesOn = false;
}

void OnWheel(const SDL_MouseWheelEvent& event) {
  int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  const keys::BiosKey key = sdl_keys::MapWheel(notches);
  for (int n = std::min(std::abs(notches), 15); n > 0; --n) PushKey(key);
}

void RequestQuit() {
  WindowState& s = S();
  if (s.quit) return;
  s.quit = true;
  // The program still runs its shutdown; the window goes at once.
  SDL_HideWindow(s.window);
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) CaptureWhileHeldOutside();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        sdl_frame::Invalidate();
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ScheduleSizeCheck();
      break;
    case SDL_KEYDOWN:
      OnKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      OnText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      OnPointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      OnButton(event.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      OnButton(event.button, false);
      break;
    case SDL_MOUSEWHEEL:
      OnWheel(event.wheel);
      break;
    default:
      break;
  }
}

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

// The program asked for a pointer position: move the host pointer there, but
// only while it is over the window.
void FollowMouseWarp() {
  WindowState& s = S();
  uint16_t x, y;
  if (!pc::TakeMouseWarp(x, y) || s.quit || SDL_GetMouseFocus() != s.window) return;
  s.warpPoint = view::FrameToWindow(x, y, CurrentLayout());
  s.warped = true;
  SDL_WarpMouseInWindow(s.window, s.warpPoint.x, s.warpPoint.y);
}

// The longest a program that watches the clock (the tick count, or the
// retrace status for a blinking caret) sleeps between looks at its own state;
// host events end the sleep at once.
constexpr uint64_t LongestIdleSleep = 100000;
static_assert((FirstIdleSleep << (DoublingsBeforeBlocking - 1)) < LongestIdleSleep &&
              (FirstIdleSleep << DoublingsBeforeBlocking) >= LongestIdleSleep);
// A program that read the tick count or the retrace status this recently may
// be waiting for the next tick or the next blink.
constexpr uint64_t ClockReaderGap = 100000;
// No deadline: only host input, a window event or a signal ends the wait.
constexpr uint64_t NoDeadline = sdl_wait::NoDeadline;

// Microseconds from now until the next BIOS tick (18.2 a second).
uint64_t UntilNextTick(uint64_t now) {
  const uint64_t tick = now * 182 / 10000000;
  const uint64_t next = ((tick + 1) * 10000000 + 181) / 182;
  return next > now ? next - now : 0;
}

uint64_t Until(uint64_t at, uint64_t now) { return at > now ? at - now : 0; }

// How long a waiting program may sleep: until host input (which wakes it
// at once), and no longer than the next frame that still has to be shown,
// the end of a notice, the window's size check, or, for a program that
// watches the clock, the next tick or a little while. A program that waits
// only for input with nothing due sleeps until input comes.
uint64_t IdleSleep() {
  const WindowState& s = S();
  const uint64_t now = Clock();
  uint64_t sleep = NoDeadline;
  if (s.frameDeferred) sleep = std::min(sleep, Until(s.lastPresent + s.frameMicroseconds, now));
  if (s.noticeUntil != 0) sleep = std::min(sleep, Until(s.noticeUntil, now));
  if (s.sizeCheckAt != 0) sleep = std::min(sleep, Until(s.sizeCheckAt, now));
  if (now - s.lastTicksPoll < ClockReaderGap) sleep = std::min(sleep, UntilNextTick(now));
  if (now - s.lastTicksPoll < ClockReaderGap || now - s.lastRetracePoll < ClockReaderGap) {
    sleep = std::min(sleep, LongestIdleSleep);
  }
  // A page read aloud moves its outline as the audio plays.
  if (read_aloud::Active()) sleep = std::min(sleep, LongestIdleSleep);
  return std::min(sleep, read_aloud::UntilDue(now));
}

void WaitForEventAtMost(uint64_t microseconds) {
  if (microseconds == 0) return;
  if (microseconds != NoDeadline) ++S().timedWaits;
  sdl_wait::WaitAtMost(microseconds);
}

// A signal that ends the run wakes the event wait; SDL's queue takes an
// event from a signal handler, as its own handlers do.
void WakeForSignal() {
  sdl_wait::Wake();
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

// ---- Hooks ------------------------------------------------------------------------

bool OnPoll(pc::PollKind kind, bool idle) {
  WindowState& s = S();
  const uint64_t start = Clock();
  if (kind == pc::PollKind::Ticks) s.lastTicksPoll = start;
  if (kind == pc::PollKind::StatusPort) s.lastRetracePoll = start;
  // The calls that drawing makes (the pointer's mouse reads, the retrace
  // status) neither take events nor show frames: the program looks at its
  // input only where it waits.
  if (!pc::ProgramWaits()) {
    s.lastPollEnd = Clock();
    return s.quit;
  }
  s.inputQueued = false;
  PumpEvents();
  FollowMouseWarp();
  ReportWritesAndBookmarks();
  ComeForwardWhenAsked();
  RestoreCaptionAfterNotice();
  CheckRealSize();
  read_aloud::Follow(start);
  PresentIfDue();
  if (kind == pc::PollKind::Keyboard || kind == pc::PollKind::Mouse) {
    const uint64_t activity = pc::DisplayActivity();
    const bool drew = activity != s.displayActivity;
    s.displayActivity = activity;
    const bool tight = start - s.lastPollEnd < TightPollGap;
    // Polls right after the program was handed a change are not idle: it has
    // yet to come round to acting on it (a click's release ends the loop that
    // waits for it, and the command follows).
    s.idlePolls = idle && !drew && !s.inputQueued && !pc::HostInputUnseen() && tight ? s.idlePolls + 1 : 0;
    if (s.idlePolls >= IdlePollsBeforeSleep) {
      const int resumed = s.waitGoesOn ? DoublingsBeforeBlocking - 1 : 0;
      const int doublings = std::min(s.idlePolls - IdlePollsBeforeSleep + resumed, 12);
      const uint64_t backoff = FirstIdleSleep << doublings;
      const uint64_t sleep = IdleSleep();
      // Once the sleeps have grown to the longest, a wait with nothing due
      // blocks until an event comes.
      const bool blocks = doublings >= DoublingsBeforeBlocking;
      if (blocks) s.waitGoesOn = true;
      WaitForEventAtMost(sleep == NoDeadline && blocks ? sleep : std::min(sleep, backoff));
      PumpEvents();
      PresentIfDue();
    }
  }
  s.lastPollEnd = Clock();
  return s.quit;
}

// A wait of the program (a delay, or the time to the next retrace edge). Long
// waits keep the window alive: events are taken and frames shown meanwhile;
// short ones, such as the retrace interval, just sleep. A wait that ends to
// the microsecond sleeps to the end at once; else it wakes a little before
// the end and sleeps the rest.
void OnAdvance(uint64_t microseconds) {
  // The program's own delays show what it drew before them; the retrace
  // wait comes in the middle of drawing.
  const bool shows = pc::ProgramWaits();
  S().waitGoesOn = false;
  const uint64_t end = Clock() + microseconds;
  while (true) {
    const uint64_t now = Clock();
    if (now >= end) break;
    const uint64_t left = end - now;
    if (left < ShortWait) {
      std::this_thread::sleep_for(std::chrono::microseconds(left));
      continue;
    }
    PumpEvents();
    if (shows) PresentIfDue();
    uint64_t sleep = sdl_wait::Precise() ? left : left - ShortWait / 2;
    if (shows && S().frameDeferred) {
      const uint64_t due = S().lastPresent + S().frameMicroseconds;
      sleep = std::min(sleep, due > now ? due - now : 1000);
    }
    WaitForEventAtMost(sleep);
  }
  S().lastPollEnd = Clock();
}

uint64_t OnNow() { return Clock(); }

void OnEcho(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void OnCaption(const std::string& text) {
  // A notice keeps the caption until it ends; the program's comes back then.
  if (S().window != nullptr && S().noticeUntil == 0) {
    SDL_SetWindowTitle(S().window, charset::BytesToUtf8(text).c_str());
  }
}

const pc::Presenter Hooks = {OnPoll, OnAdvance, OnNow, OnEcho, OnCaption};

// Without a GPU, SDL's accelerated renderer would be OpenGL drawn in
// software by Mesa, which maps a large compiler and starts a thread per core
// to scale one small picture. SDL's own software renderer draws straight into
// the window and sends only the rows that changed. A GPU shows up as a
// render node; without one, the software renderer is asked for.
void ChooseRenderer() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool ChoseDriver() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  return chosen != nullptr && chosen[0] != '\0';
}

bool EnvironmentHas(const char* name) {
  const char* value = SDL_getenv(name);
  return value != nullptr && value[0] != '\0';
}

// libwayland looks for a compositor's socket in XDG_RUNTIME_DIR, and says on
// stderr when that is not set; without it (or a socket named otherwise)
// there is no Wayland display to find, and SDL is not sent looking.
bool WaylandReachable() {
  const char* display = SDL_getenv("WAYLAND_DISPLAY");
  return EnvironmentHas("XDG_RUNTIME_DIR") || EnvironmentHas("WAYLAND_SOCKET") ||
         (display != nullptr && display[0] == '/');
}

int FittingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return view::WindowScaleFor(usable.w, usable.h - TitleBarAllowance);
}

void SetIcon(const Settings& settings) {
  if (settings.iconRgb == nullptr || settings.iconSize <= 0) return;
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(settings.iconRgb), settings.iconSize,
                                         settings.iconSize, 24, settings.iconSize * 3, SDL_PIXELFORMAT_RGB24);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(S().window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

bool Open(const Settings& settings) {
  WindowState& s = S();
  s = WindowState{};
  if (!ChoseDriver() && !WaylandReachable()) {
    if (!EnvironmentHas("DISPLAY")) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() == nullptr ? "" : SDL_GetCurrentVideoDriver();
  if (!ChoseDriver() && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const int fitting = FittingScale();
  int scale = settings.scale > 0 ? settings.scale : fitting;
  if (scale > fitting) {
    std::fprintf(stderr, "kalvor02: scale %d does not fit the screen; the window opens at scale %d\n", scale,
                 fitting);
    scale = fitting;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::string title = charset::BytesToUtf8(InitialCaption);
  s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              view::FrameWidth * scale, view::FrameHeight * scale, flags);
  ChooseRenderer();
  if (s.window != nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (s.renderer == nullptr) {
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SetIcon(settings);
  if (settings.fullscreen) ScheduleSizeCheck();
  // Below half size the text is no longer readable.
  SDL_SetWindowMinimumSize(s.window, view::FrameWidth / 2, view::FrameHeight / 2);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(s.window)), &mode) == 0 &&
      mode.refresh_rate > 0) {
    s.frameMicroseconds = 1000000 / static_cast<uint64_t>(mode.refresh_rate);
  }
  // The program draws its own pointer.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  return true;
}

void Install() {
  WindowState& s = S();
  s.start = std::chrono::steady_clock::now();
  s.lastPollEnd = 0;
  sdl_frame::Start(s.renderer);
  sdl_wait::Start(s.window);
  // The clock starts now, so a check that Open asked for counts from here.
  if (s.sizeCheckAt != 0) ScheduleSizeCheck();
  pc::InstallPresenter(&Hooks);
  pc::SetHostSignalWake(WakeForSignal);
  PresentIfDue();
}

void Close() {
  WindowState& s = S();
  read_aloud::Shutdown();
  pc::InstallPresenter(nullptr);
  pc::SetHostSignalWake(nullptr);
  sdl_wait::Stop();
  sdl_frame::Stop();
  if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  s.renderer = nullptr;
  s.window = nullptr;
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

bool IsFullscreen() {
  return S().window != nullptr && (SDL_GetWindowFlags(S().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

uint64_t PresentCount() { return S().presents; }
uint64_t LastPresentMicroseconds() { return S().lastPresent; }
uint64_t TimedWaits() { return S().timedWaits; }
SDL_Window* WindowHandle() { return S().window; }

}  // namespace sdl_window

#if defined(__SANITIZE_ADDRESS__)
// SDL's video start connects to the session bus, and libdbus keeps a buffer of
// about 1 KB for the life of the process that SDL 2.26 has no way to release
// (it leaves dbus_shutdown out on purpose). Only that library's leak is
// suppressed; everything of ours is still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
