// The 640x480 screen in 256 colours through 64 KB bank windows, the 320x200
// mode, single pixels, and the wait for the vertical retrace.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr uint16_t ScreenWidth = 640;
constexpr uint16_t ScreenHeight = 480;
constexpr uint16_t LowResWidth = 320;
constexpr uint16_t LowResHeight = 200;

// Byte offset of a screen pixel in video memory (no clipping: an x of 640 or
// more lands on the next row).
inline uint32_t PixelOffset(uint16_t x, uint16_t y) { return static_cast<uint32_t>(y) * ScreenWidth + x; }

struct FramebufferState {
  uint8_t WindowGranularity;
  uint8_t WriteWindow;  // 0 = window A, 1 = window B
  uint8_t ReadWindow;
  bool SeparateWindows;
  uint8_t CurrentBank;
  bool LowResMode;  // the 320x200 mode is on (set by SetLowResMode, cleared by SetGraphicsMode)
};
extern FramebufferState Framebuffer;

void ResetFramebuffer();

bool VesaPresent();
void SetGraphicsMode();
void SetLowResMode();
// BIOS mode 03h, 80x25 colour text.
void SetTextMode();
// The positions of banks 0 to 255 in granularity units, worked out for one
// granularity when a bank is first positioned with it.
struct BankPositions {
  bool valid;
  uint8_t granularity;
  uint16_t position[256];
};
extern BankPositions WindowPositions;
// Works them out for the granularity now set; the position of bank.
uint16_t FillWindowPositions(uint16_t bank);
inline uint16_t BankWindowPosition(uint16_t bank) {
  if (bank > 0xFF || !WindowPositions.valid || WindowPositions.granularity != Framebuffer.WindowGranularity)
    return FillWindowPositions(bank);
  return WindowPositions.position[bank];
}

// Inline: text drawing moves the window twice per cell where its lines cross
// a bank edge.
inline void SetWriteBank(uint16_t bank) {
  platform::VesaSetWindow(Framebuffer.WriteWindow, BankWindowPosition(bank));
  Framebuffer.CurrentBank = static_cast<uint8_t>(bank);
}
inline void SetReadBank(uint16_t bank) {
  platform::VesaSetWindow(Framebuffer.ReadWindow, BankWindowPosition(bank));
  Framebuffer.CurrentBank = static_cast<uint8_t>(bank);
}
// The write and read windows at A000h, valid for 65,536 bytes.
inline uint8_t* WriteWindowAddress() { return platform::VideoWriteWindow(); }
inline const uint8_t* ReadWindowAddress() { return platform::VideoReadWindow(); }
void PutPixel(uint16_t x, uint16_t y, uint8_t colour);
uint8_t GetPixel(uint16_t x, uint16_t y);
void WaitRetrace();

// Row length and size in bytes of the screen of the current mode, as the
// picture decoders see it.
uint16_t ScreenRowLength();
uint32_t ScreenBytes();
