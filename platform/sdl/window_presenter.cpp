#include "platform/sdl/window_presenter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/capture/png_writer.h"
#include "platform/capture/screen_image.h"
#include "platform/capture/screen_watch.h"
#include "platform/charset.h"
#include "platform/pc/machine.h"
#include "platform/sdl/key_mapping.h"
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
// Waits shorter than this are slept through without looking at events.
constexpr uint64_t ShortWait = 2000;

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  std::chrono::steady_clock::time_point start;
  uint64_t frameMicroseconds = 16667;

  // What the last frame showed, to present only when something changed.
  screen::ScreenCopy shown;
  bool forcePresent = false;
  uint64_t lastPresent = 0;
  uint64_t presents = 0;
  uint64_t lastCheck = 0;   // the last comparison with the shown frame
  uint64_t eagerUntil = 0;  // after input, compare on every poll until then

  uint64_t lastPollEnd = 0;
  int idlePolls = 0;

  bool quit = false;
  bool swallowText = false;  // the text input of a key that was already taken
  bool warped = false;       // the pointer was moved to warpPoint for the program
  view::Point warpPoint;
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

bool EnsureTexture(int w, int h) {
  WindowState& s = S();
  if (s.texture != nullptr && s.textureW == w && s.textureH == h) return true;
  if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  s.textureW = w;
  s.textureH = h;
  return s.texture != nullptr;
}

void Draw() {
  WindowState& s = S();
  const screen::IndexedImage image = screen::CaptureScreen();
  if (!EnsureTexture(image.width, image.height)) return;
  uint32_t colours[256] = {};
  for (size_t i = 0; i < image.palette.size(); ++i) {
    const std::array<uint8_t, 3>& rgb = image.palette[i];
    colours[i] = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | uint32_t{rgb[2]};
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y * pitch));
    const uint8_t* in = image.pixels.data() + static_cast<size_t>(y * image.width);
    for (int x = 0; x < image.width; ++x) row[x] = colours[in[x]];
  }
  SDL_UnlockTexture(s.texture);
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(s.renderer, &outputW, &outputH);
  const view::Rect r = view::FitPicture(outputW, outputH, image.width, image.height);
  const SDL_Rect target{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, &target);
  SDL_RenderPresent(s.renderer);
}

// At most one frame per display refresh, and only when the screen changed.
// Comparing costs a pass over video memory, so it happens once a frame, or on
// every poll for a short while after input, when the program answers it.
void PresentIfDue() {
  WindowState& s = S();
  if (s.quit) return;
  const uint64_t now = Clock();
  if (s.presents > 0 && now - s.lastPresent < s.frameMicroseconds) return;
  const bool periodic = now - s.lastCheck >= s.frameMicroseconds;
  if (!s.forcePresent && !periodic && now >= s.eagerUntil) return;
  s.lastCheck = now;
  if (!s.forcePresent && screen::ScreenMatches(s.shown)) return;
  s.forcePresent = false;
  screen::TakeCopy(s.shown);
  Draw();
  s.lastPresent = now;
  ++s.presents;
}

// Microseconds until the next comparison is due.
uint64_t UntilNextCheck() {
  const WindowState& s = S();
  const uint64_t now = Clock();
  if (now < s.eagerUntil) return 0;
  const uint64_t since = now - s.lastCheck;
  return since >= s.frameMicroseconds ? 0 : s.frameMicroseconds - since;
}

void NoteInput() { S().eagerUntil = Clock() + 2 * S().frameMicroseconds; }

void SaveScreenshot() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::string name = std::string("kalvor02-") + stamp + ".png";
  for (int n = 2; std::filesystem::exists(name); ++n)
    name = std::string("kalvor02-") + stamp + "-" + std::to_string(n) + ".png";
  std::string error;
  if (screen::WritePng(name, screen::CaptureScreen(), error)) {
    std::fprintf(stderr, "kalvor02: screenshot saved as %s\n", name.c_str());
  } else {
    std::fprintf(stderr, "kalvor02: cannot save the screenshot %s: %s\n", name.c_str(), error.c_str());
  }
}

// ---- Events -----------------------------------------------------------------------

// Keys and mouse changes go into one queue in the order of their events, so
// that a press and its release in one batch of events are both seen.
void PushKey(const keys::BiosKey& key) { pc::QueueKey(key.character, key.scan); }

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
      s.forcePresent = true;
      break;
    }
    case sdl_keys::Action::Screenshot:
      if (!event.repeat) SaveScreenshot();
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
}

void OnButton(const SDL_MouseButtonEvent& event, bool down) {
  if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
  OnPointer(event.x, event.y);
  pc::QueueMouseButton(event.button == SDL_BUTTON_LEFT ? pc::MouseButton::Left : pc::MouseButton::Right,
                       down);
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
  if (event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT || event.type == SDL_MOUSEMOTION ||
      event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL) {
    NoteInput();
  }
  switch (event.type) {
    case SDL_QUIT:
      RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        S().forcePresent = true;
      }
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

// Sleeps until an event arrives or the next comparison is due.
void WaitBriefly(uint64_t longest) {
  const uint64_t wait =
      std::clamp<uint64_t>(std::min(longest, UntilNextCheck()), 1000, S().frameMicroseconds);
  // Rounded up: waking a little early would only mean a second wait.
  SDL_WaitEventTimeout(nullptr, static_cast<int>((wait + 999) / 1000));
}

// ---- Hooks ------------------------------------------------------------------------

bool OnPoll(pc::PollKind kind, bool idle) {
  WindowState& s = S();
  const uint64_t start = Clock();
  PumpEvents();
  FollowMouseWarp();
  PresentIfDue();
  const bool waitsForInput =
      kind == pc::PollKind::Keyboard || kind == pc::PollKind::Mouse || kind == pc::PollKind::Ticks;
  if (waitsForInput) {
    s.idlePolls = idle && start - s.lastPollEnd < TightPollGap ? s.idlePolls + 1 : 0;
    if (s.idlePolls >= IdlePollsBeforeSleep) {
      WaitBriefly(s.frameMicroseconds);
      PumpEvents();
      PresentIfDue();
    }
  }
  s.lastPollEnd = Clock();
  return s.quit;
}

// A wait of the program (a delay, or the time to the next retrace edge). Long
// waits keep the window alive: events are taken and frames shown meanwhile;
// short ones, such as the retrace interval, just sleep.
void OnAdvance(uint64_t microseconds) {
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
    PresentIfDue();
    WaitBriefly(left - ShortWait / 2);
  }
  S().lastPollEnd = Clock();
}

uint64_t OnNow() { return Clock(); }

void OnEcho(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void OnCaption(const std::string& text) {
  if (S().window != nullptr) SDL_SetWindowTitle(S().window, charset::BytesToUtf8(text).c_str());
}

const pc::Presenter Hooks = {OnPoll, OnAdvance, OnNow, OnEcho, OnCaption};

bool ChoseDriver() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  return chosen != nullptr && chosen[0] != '\0';
}

int FittingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return view::WindowScaleFor(usable.w, usable.h - TitleBarAllowance);
}

}  // namespace

bool Open(const Settings& settings) {
  WindowState& s = S();
  s = WindowState{};
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const std::string driver = SDL_GetCurrentVideoDriver() == nullptr ? "" : SDL_GetCurrentVideoDriver();
  if (!ChoseDriver() && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const int scale = settings.scale > 0 ? settings.scale : FittingScale();
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const std::string title = charset::BytesToUtf8(InitialCaption);
  s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              view::FrameWidth * scale, view::FrameHeight * scale, flags);
  if (s.window != nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (s.renderer == nullptr) {
    if (s.window != nullptr) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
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
  pc::InstallPresenter(&Hooks);
  PresentIfDue();
}

void Close() {
  WindowState& s = S();
  pc::InstallPresenter(nullptr);
  if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
  if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  s.texture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
  SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

uint64_t PresentCount() { return S().presents; }
uint64_t LastPresentMicroseconds() { return S().lastPresent; }
SDL_Window* WindowHandle() { return S().window; }

}  // namespace sdl_window
