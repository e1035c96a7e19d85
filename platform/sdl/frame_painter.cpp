#include "platform/sdl/frame_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/capture/screen_image.h"
#include "platform/pc/machine.h"
#include "platform/sdl/pixel_blocks.h"
#include "platform/sdl/view_geometry.h"

namespace sdl_frame {
namespace {

struct PainterState {
  SDL_Renderer* renderer = nullptr;
  bool software = false;  // the renderer draws straight into the window's surface
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;

  // Marks taken from the machine and not shown yet, and the machine's
  // drawing count when they were taken: until it grows, nothing new can be
  // on the screen, and a poll need not look.
  pc::DisplayChanges waiting;
  bool everything = true;
  uint64_t examined = 0;
  bool examinedOnce = false;

  // What the window shows: the mode, the DAC and the visible video memory.
  pc::DisplayMode mode = pc::DisplayMode::Text80x25;
  uint8_t dac[256][3] = {};
  uint32_t colours[256] = {};
  // Holds a copy of the graphics pixels, 64,000 or 307,200 bytes once filled; a size that does not
  // fit the mode forces a whole repaint.
  std::vector<uint8_t> shown;

  // The host's outline over the picture, in its pixels; none when w is 0.
  SDL_Rect outline{0, 0, 0, 0};

  // The DAC's colours in the window surface's own pixel format, for painting
  // straight into it; remade when the DAC or the surface's format changes.
  uint32_t surfaceColours[256] = {};
  uint32_t surfaceFormat = 0;
  bool surfaceColoursValid = false;
};

PainterState& P() {
  static PainterState state;
  return state;
}

// Ranges are half open and join into one span: 100..200 and 500..600 become 100..600, gap
// included. Empty ranges are kept out because their bounds would distort the minimum and maximum.
void Merge(pc::DisplayChanges& into, const pc::DisplayChanges& more) {
  into.mode = into.mode || more.mode;
  into.palette = into.palette || more.palette;
  into.text = into.text || more.text;
  if (more.videoFirst >= more.videoEnd) return;
  if (into.videoFirst >= into.videoEnd) {
    into.videoFirst = more.videoFirst;
    into.videoEnd = more.videoEnd;
  } else {
    into.videoFirst = std::min(into.videoFirst, more.videoFirst);
    into.videoEnd = std::max(into.videoEnd, more.videoEnd);
  }
}

void Collect() { Merge(P().waiting, pc::TakeDisplayChanges()); }

bool Any(const pc::DisplayChanges& c) { return c.mode || c.palette || c.text || c.videoFirst < c.videoEnd; }

bool EnsureTexture(int w, int h) {
  PainterState& p = P();
  if (p.texture != nullptr && p.textureW == w && p.textureH == h) return true;
  if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
  p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  p.textureW = w;
  p.textureH = h;
  return p.texture != nullptr;
}

// Text repaints overwrite the colour table that graphics use as well; the change of mode back to
// graphics makes Paint call TakeDac, which refills it.
void TakeColours(const std::vector<std::array<uint8_t, 3>>& palette) {
  PainterState& p = P();
  for (size_t i = 0; i < palette.size() && i < 256; ++i) {
    // Opaque ARGB: the entry 170, 85, 0 becomes FFAA5500.
    p.colours[i] = 0xFF000000u | uint32_t{palette[i][0]} << 16 | uint32_t{palette[i][1]} << 8 | palette[i][2];
  }
}

void TakeDac() {
  PainterState& p = P();
  p.surfaceColoursValid = false;
  std::memcpy(p.dac, pc::DacPalette(), sizeof p.dac);
  for (int i = 0; i < 256; ++i) {
    const uint32_t red = screen::DacTo8Bit(p.dac[i][0]);
    const uint32_t green = screen::DacTo8Bit(p.dac[i][1]);
    const uint32_t blue = screen::DacTo8Bit(p.dac[i][2]);
    p.colours[i] = 0xFF000000u | (red << 16) | (green << 8) | blue;
  }
}

// Rows first..last of an indexed picture into the texture.
bool Convert(const uint8_t* pixels, uint32_t width, uint32_t first, uint32_t last) {
  const PainterState& p = P();
  const SDL_Rect rows{0, static_cast<int>(first), static_cast<int>(width),
                      static_cast<int>(last - first + 1)};
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(p.texture, &rows, &out, &pitch) != 0 || pitch <= 0) return false;
  for (uint32_t y = first; y <= last; ++y) {
    // The locked memory begins at row first, not at row 0, and its pitch may exceed the width in
    // bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out) +
                                            size_t{y - first} * static_cast<size_t>(pitch));
    const uint8_t* in = pixels + size_t{y} * width;
    for (uint32_t x = 0; x < width; ++x) row[x] = p.colours[in[x]];
  }
  SDL_UnlockTexture(p.texture);
  return true;
}

// The outline drawn over the picture at r, a picture pixel wide and one
// pixel outside the outlined box, in amber, which the magazine's pages do
// not use for text.
void DrawOutline(const view::Rect& r, int width, int height) {
  const PainterState& p = P();
  if (p.outline.w <= 0 || p.outline.h <= 0) return;
  const int scale = std::max(1, r.w / width);
  const int left = r.x + (p.outline.x - 1) * r.w / width;
  const int top = r.y + (p.outline.y - 1) * r.h / height;
  const int right = r.x + (p.outline.x + p.outline.w + 1) * r.w / width;
  const int bottom = r.y + (p.outline.y + p.outline.h + 1) * r.h / height;
  SDL_SetRenderDrawColor(p.renderer, 255, 191, 0, 255);
  const SDL_Rect sides[] = {{left, top, right - left, scale},
                            {left, bottom - scale, right - left, scale},
                            {left, top, scale, bottom - top},
                            {right - scale, top, scale, bottom - top}};
  SDL_RenderFillRects(p.renderer, sides, 4);
}

// Rows first..last of the picture (all of it when whole) onto the window.
void Show(int width, int height, int first, int last, bool whole) {
  PainterState& p = P();
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(p.renderer, &outputW, &outputH);
  const view::Rect r = view::FitPicture(outputW, outputH, width, height);
  // Rows sent on their own would cover the outline, so it is shown whole.
  if (whole || !p.software || p.outline.w > 0) {
    // An accelerated renderer's back buffer holds nothing after a present.
    const SDL_Rect target{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
    SDL_RenderClear(p.renderer);
    SDL_RenderCopy(p.renderer, p.texture, nullptr, &target);
    DrawOutline(r, width, height);
    SDL_RenderPresent(p.renderer);
    return;
  }
  // The software renderer's target is the window's own surface, which keeps
  // what it holds: only the changed rows are scaled and sent to the screen.
  const int top = r.y + first * r.h / height;
  const int bottom = r.y + (last + 1) * r.h / height;
  const SDL_Rect source{0, first, width, last - first + 1};
  const SDL_Rect target{r.x, top, r.w, std::max(1, bottom - top)};
  SDL_RenderCopy(p.renderer, p.texture, &source, &target);
  SDL_RenderFlush(p.renderer);
  SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(p.renderer), &target, 1);
}

// The part of the picture that changed: rows first..last, columns left..right.
struct Changed {
  int first, last, left, right;
};

// With the software renderer at a whole scale, the changed part of an indexed
// picture goes straight into the window's surface, each pixel once as a block
// of scale x scale, and only that part is sent to the screen: no texture in
// between and no scaling blit. False when that does not apply (another
// renderer, a picture shrunk to fit, a surface of another depth, an outline
// shown).
bool ShowDirect(const uint8_t* pixels, int width, int height, const Changed& c, bool whole) {
  PainterState& p = P();
  // The outline is drawn by the renderer over a whole frame of the texture,
  // which a frame of its own begins (SetOutline shows everything again).
  if (!p.software || p.outline.w > 0) return false;
  SDL_Window* window = SDL_RenderGetWindow(p.renderer);
  SDL_Surface* surface = window == nullptr ? nullptr : SDL_GetWindowSurface(window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
  const view::Rect r = view::FitPicture(surface->w, surface->h, width, height);
  const int scale = r.w / width;
  if (scale < 1 || r.w != width * scale || r.h != height * scale) return false;
  if (!p.surfaceColoursValid || p.surfaceFormat != surface->format->format) {
    for (int i = 0; i < 256; ++i) {
      p.surfaceColours[i] = SDL_MapRGB(surface->format, screen::DacTo8Bit(p.dac[i][0]),
                                       screen::DacTo8Bit(p.dac[i][1]), screen::DacTo8Bit(p.dac[i][2]));
    }
    p.surfaceFormat = surface->format->format;
    p.surfaceColoursValid = true;
  }
  // A whole frame also blackens the bars beside the picture.
  if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const auto pitch = static_cast<size_t>(surface->pitch);
  const int columns = c.right - c.left + 1;
  uint8_t* corner = static_cast<uint8_t*>(surface->pixels) +
                    static_cast<size_t>(r.y + c.first * scale) * pitch +
                    static_cast<size_t>(r.x + c.left * scale) * 4;
  StoreBlocks(pixels + static_cast<size_t>(c.first) * static_cast<size_t>(width) + c.left,
              static_cast<size_t>(width), columns, c.last - c.first + 1, p.surfaceColours, corner, pitch,
              scale);
  const SDL_Rect target{r.x + c.left * scale, r.y + c.first * scale, columns * scale,
                        (c.last - c.first + 1) * scale};
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else {
    SDL_UpdateWindowSurfaceRects(window, &target, 1);
  }
  return true;
}

bool PaintText() {
  const screen::IndexedImage image = screen::CaptureScreen();
  if (!EnsureTexture(image.width, image.height)) return false;
  TakeColours(image.palette);
  if (!Convert(image.pixels.data(), static_cast<uint32_t>(image.width), 0,
               static_cast<uint32_t>(image.height - 1)))
    return false;
  Show(image.width, image.height, 0, image.height - 1, true);
  return true;
}

// Narrows the changed rows to the columns that changed in any of them.
void FindChangedColumns(const uint8_t* video, const uint8_t* shown, uint32_t width, Changed& c) {
  int left = static_cast<int>(width), right = -1;
  for (int y = c.first; y <= c.last; ++y) {
    const uint8_t* now = video + static_cast<size_t>(y) * width;
    const uint8_t* was = shown + static_cast<size_t>(y) * width;
    int x = 0;
    while (x < left && now[x] == was[x]) ++x;
    left = std::min(left, x);
    int z = static_cast<int>(width) - 1;
    while (z > right && now[z] == was[z]) --z;
    right = std::max(right, z);
  }
  c.left = left;
  c.right = std::max(left, right);
}

bool PaintGraphics(bool whole, const pc::DisplayChanges& changes) {
  PainterState& p = P();
  const bool low = p.mode == pc::DisplayMode::Vga320x200;
  const uint32_t width = low ? 320 : 640;
  const uint32_t height = low ? 200 : 480;
  const size_t bytes = size_t{width} * height;
  const uint8_t* video = pc::VideoMemory();
  uint32_t first = 0;
  uint32_t last = height - 1;
  Changed changed{0, static_cast<int>(height) - 1, 0, static_cast<int>(width) - 1};
  if (whole || p.shown.size() != bytes) {
    p.shown.assign(video, video + bytes);
    whole = true;
  } else {
    if (changes.videoFirst >= bytes || changes.videoFirst >= changes.videoEnd) return false;
    first = changes.videoFirst / width;
    last = std::min(height - 1, (changes.videoEnd - 1) / width);
    // The marks say where stores may have gone; the rows that really changed
    // are found by comparing just those with what is shown.
    const auto same = [&](uint32_t y) {
      const size_t at = size_t{y} * width;
      return std::memcmp(video + at, p.shown.data() + at, width) == 0;
    };
    while (first <= last && same(first)) ++first;
    if (first > last) return false;
    while (same(last)) --last;
    changed = {static_cast<int>(first), static_cast<int>(last), 0, 0};
    FindChangedColumns(video, p.shown.data(), width, changed);
    const size_t from = size_t{first} * width;
    const size_t to = size_t{last + 1} * width;
    std::memcpy(p.shown.data() + from, video + from, to - from);
  }
  if (ShowDirect(p.shown.data(), static_cast<int>(width), static_cast<int>(height), changed, whole))
    return true;
  if (!EnsureTexture(static_cast<int>(width), static_cast<int>(height))) return false;
  if (!Convert(p.shown.data(), width, first, last)) return false;
  Show(static_cast<int>(width), static_cast<int>(height), static_cast<int>(first), static_cast<int>(last),
       whole);
  return true;
}

}  // namespace

void Start(SDL_Renderer* renderer) {
  PainterState& p = P();
  // Frees the old texture while its pointer is still known; the reset on the next line would lose
  // it.
  Stop();
  p = PainterState{};
  p.renderer = renderer;
  SDL_RendererInfo info;
  p.software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Has to run while the renderer still exists, because SDL destroys a renderer's textures along
// with it.
void Stop() {
  PainterState& p = P();
  if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
  p.texture = nullptr;
  p.textureW = p.textureH = 0;
}

void Invalidate() { P().everything = true; }

void SetOutline(int x, int y, int w, int h) {
  PainterState& p = P();
  const SDL_Rect outline = w > 0 && h > 0 ? SDL_Rect{x, y, w, h} : SDL_Rect{0, 0, 0, 0};
  if (SDL_RectEquals(&outline, &p.outline)) return;
  p.outline = outline;
  p.everything = true;
}

// Until the machine's drawing count grows, nothing new can be on the screen:
// the store window that stays marked while it is out was looked at already.
bool NothingDrawnSinceLastLook() {
  const PainterState& p = P();
  return !p.everything && p.examinedOnce && pc::DisplayActivity() == p.examined;
}

bool ChangesWaiting() {
  if (NothingDrawnSinceLastLook()) return false;
  Collect();
  return P().everything || Any(P().waiting);
}

bool Paint() {
  PainterState& p = P();
  if (p.renderer == nullptr) return false;
  if (NothingDrawnSinceLastLook()) return false;
  const uint64_t activity = pc::DisplayActivity();
  p.examined = activity;
  p.examinedOnce = true;
  Collect();
  if (!p.everything && !Any(p.waiting)) return false;
  const pc::DisplayChanges changes = p.waiting;
  p.waiting = pc::DisplayChanges{};
  bool whole = p.everything || changes.mode || pc::CurrentDisplayMode() != p.mode;
  p.everything = false;
  p.mode = pc::CurrentDisplayMode();
  if (p.mode == pc::DisplayMode::Text80x25) return whole || changes.text ? PaintText() : false;
  if (whole || (changes.palette && std::memcmp(p.dac, pc::DacPalette(), sizeof p.dac) != 0)) {
    TakeDac();
    whole = true;
  }
  return PaintGraphics(whole, changes);
}

}  // namespace sdl_frame
