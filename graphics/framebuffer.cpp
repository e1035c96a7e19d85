/*
 * Reaches screen pixels through 64 KB banks, moving a VESA window only when a pixel's bank differs
 * from CurrentBank. SetGraphicsMode learns the granularity and which window reads or writes, and
 * the bank positions follow from that granularity. LowResMode decides the row length and size
 * reported to callers.
 */
#include "graphics/framebuffer.h"

#include "platform/platform.h"

FramebufferState Framebuffer;

namespace {

constexpr uint16_t GraphicsMode = 0x0101;
constexpr uint8_t LowResBiosMode = 0x13;
constexpr uint8_t WindowReadable = 0x02;
constexpr uint8_t WindowWriteable = 0x04;
constexpr uint16_t StatusPort = 0x3DA;
constexpr uint8_t RetraceBit = 0x08;

// The window position of a bank in granularity units: the quotient in the
// low byte and the remainder in the high byte, as the 8-bit division leaves
// them in DX. A granularity of 0 (no mode information read yet) counts as
// 64 KB, so that the division is defined.
uint16_t DividedPosition(uint16_t bank, uint8_t windowGranularity) {
  uint32_t granularity = windowGranularity == 0 ? 64 : windowGranularity;
  uint32_t units = static_cast<uint32_t>(bank) * 64;
  // Bank 1 at granularity 10 is 64 units: quotient 6, remainder 4, giving 0406h.
  uint32_t quotient = (units / granularity) & 0xFF;
  uint32_t remainder = (units % granularity) & 0xFF;
  return static_cast<uint16_t>(quotient | (remainder << 8));
}

}  // namespace

BankPositions WindowPositions;

uint16_t FillWindowPositions(uint16_t bank) {
  // The table ends at bank 255, so a higher bank is worked out directly and leaves the table
  // untouched.
  if (bank > 0xFF) return DividedPosition(bank, Framebuffer.WindowGranularity);
  WindowPositions.granularity = Framebuffer.WindowGranularity;
  // The counter is 16 bits wide because an 8-bit one would wrap at 255 and never end the loop.
  for (uint16_t b = 0; b <= 0xFF; ++b)
    WindowPositions.position[b] = DividedPosition(b, WindowPositions.granularity);
  WindowPositions.valid = true;
  return WindowPositions.position[bank];
}

void ResetFramebuffer() { Framebuffer = FramebufferState{}; }

bool VesaPresent() {
  uint8_t info[512] = {};
  return platform::VesaControllerInfo(info) == 0x4F;
}

void SetGraphicsMode() {
  platform::VesaSetMode(GraphicsMode);
  uint8_t info[256] = {};
  platform::VesaModeInfo(GraphicsMode, info);
  uint8_t windowA = info[2];
  bool readable = (windowA & WindowReadable) != 0;
  bool writeable = (windowA & WindowWriteable) != 0;
  // Window A is preferred; B is taken for whichever access A does not offer.
  Framebuffer.ReadWindow = readable ? 0 : 1;
  Framebuffer.WriteWindow = writeable ? 0 : 1;
  Framebuffer.WindowGranularity = info[4];
  Framebuffer.SeparateWindows = !(readable && writeable);
  Framebuffer.LowResMode = false;
}

void SetLowResMode() {
  platform::BiosSetVideoMode(LowResBiosMode);
  Framebuffer.LowResMode = true;
}

void SetTextMode() { platform::BiosSetVideoMode(0x03); }

void PutPixel(uint16_t x, uint16_t y, uint8_t colour) {
  uint32_t offset = PixelOffset(x, y);
  // Pixel (0, 103) has offset 65,920, which is bank 1, byte 384 of the window.
  uint8_t bank = static_cast<uint8_t>(offset >> 16);
  if (bank != Framebuffer.CurrentBank) SetWriteBank(bank);
  WriteWindowAddress()[offset & 0xFFFF] = colour;
}

uint8_t GetPixel(uint16_t x, uint16_t y) {
  uint32_t offset = PixelOffset(x, y);
  uint8_t bank = static_cast<uint8_t>(offset >> 16);
  if (bank != Framebuffer.CurrentBank) SetReadBank(bank);
  return ReadWindowAddress()[offset & 0xFFFF];
}

void WaitRetrace() {
  // Lets a retrace already under way finish, so that the return falls at the start of the next
  // one.
  while ((platform::PortIn(StatusPort) & RetraceBit) != 0) {
  }
  while ((platform::PortIn(StatusPort) & RetraceBit) == 0) {
  }
}

uint16_t ScreenRowLength() { return Framebuffer.LowResMode ? LowResWidth : ScreenWidth; }

uint32_t ScreenBytes() {
  // 640 x 480 is 307,200, too large for 16 bits, hence the 32-bit product.
  return Framebuffer.LowResMode ? uint32_t{LowResWidth} * LowResHeight : uint32_t{ScreenWidth} * ScreenHeight;
}
