// The video BIOS and the VESA BIOS: mode sets, the mode information block and
// the two 64 KB bank windows over video memory.
#include <algorithm>
#include <cstring>

#include "platform/pc/display_marks.h"
#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

constexpr uint16_t VesaMode640x480 = 0x101;
constexpr uint16_t VesaOk = 0x004F;
constexpr uint16_t VesaFailed = 0x014F;
constexpr uint32_t WindowBytes = 64 * 1024;

// The start of the machine's host memory, zero until written.
uint8_t* VideoStorage() { return detail::MachineMemory(); }
// Whether a store window may have written into it since it was last cleared.
// Memory never written is still the zero pages the process started with, and
// clearing it would only make the host map all of them.
bool videoTouched = false;

void ClearVideoMemory(uint32_t bytes) {
  if (!videoTouched) return;
  std::memset(VideoStorage(), 0, bytes);
  if (bytes == VideoMemoryBytes) videoTouched = false;
}

struct VideoState {
  bool vesaPresent = true;
  uint8_t windowAttributes[2] = {0x07, 0x00};
  uint16_t granularityKB = 64;
  DisplayMode mode = DisplayMode::Text80x25;
  uint16_t position[2] = {0, 0};
  uint32_t changes[2] = {0, 0};
  bool graphicsShown = false;
  // Where stores and loads at A000h land, kept up to date by every mode set
  // and window move: the drawing code asks for them for every glyph. Set by
  // the machine's reset, which also asks once for video memory itself, so
  // that this record needs no set-up of its own at every use.
  uint8_t* memory = nullptr;
  uint8_t* storeWindow = nullptr;
  uint8_t* loadWindow = nullptr;
  uint32_t storeWindowFirst = 0;  // storeWindow's offset in video memory, for its marks
  // Fixed by the adapter's set-up and worked out once when the machine is
  // reset, as every window move needs them: the windows that stores and
  // loads go through, the granularity in bytes, and the highest position.
  uint8_t storeWindowIndex = 0;
  uint8_t loadWindowIndex = 0;
  uint32_t granularityBytes = WindowBytes;
  uint16_t highestPosition = (VideoMemoryBytes - WindowBytes) / WindowBytes;
};

VideoState& State() {
  static VideoState state;
  return state;
}

uint32_t GranularityBytes() {
  // A granularity of 0 would make every position the same; treat it as 64 KB.
  const uint16_t kb = State().granularityKB == 0 ? 64 : State().granularityKB;
  return static_cast<uint32_t>(kb) * 1024;
}

// The highest position at which a whole 64 KB window still lies inside video memory.
uint16_t HighestPosition() { return State().highestPosition; }

bool WindowSupported(uint8_t window) { return (State().windowAttributes[window] & 0x01) != 0; }

// The window that stores (bit 2) or loads (bit 1) go through: window A if it
// can, else window B if it can, else window A.
uint8_t WindowFor(uint8_t accessBit) {
  const VideoState& s = State();
  if ((s.windowAttributes[0] & 0x01) && (s.windowAttributes[0] & accessBit)) return 0;
  if ((s.windowAttributes[1] & 0x01) && (s.windowAttributes[1] & accessBit)) return 1;
  return 0;
}

// Where in video memory a window at position lands.
uint32_t WindowOffset(uint16_t position) {
  if (State().mode != DisplayMode::Vesa640x480) return 0;
  return static_cast<uint32_t>(position) * State().granularityBytes;
}

// Window window, now at position: the store and load windows that go through it.
void PlaceWindow(uint8_t window, uint16_t position) {
  VideoState& s = State();
  const uint32_t offset = WindowOffset(position);
  if (window == s.storeWindowIndex) {
    s.storeWindow = s.memory + offset;
    s.storeWindowFirst = offset;
  }
  if (window == s.loadWindowIndex) s.loadWindow = s.memory + offset;
}

void PlaceWindows() {
  PlaceWindow(0, State().position[0]);
  PlaceWindow(1, State().position[1]);
}

void FixWindowLayout(VideoState& s) {
  s.storeWindowIndex = WindowFor(0x04);
  s.loadWindowIndex = WindowFor(0x02);
  s.granularityBytes = GranularityBytes();
  s.highestPosition = static_cast<uint16_t>(
      std::min<uint32_t>((VideoMemoryBytes - WindowBytes) / s.granularityBytes, 0xFFFF));
}

void Put16(uint8_t* block, int offset, uint16_t value) {
  block[offset] = static_cast<uint8_t>(value & 0xFF);
  block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void EnterGraphicsMode(DisplayMode mode) {
  detail::EndEchoRow();
  VideoState& s = State();
  s.mode = mode;
  s.position[0] = 0;
  s.position[1] = 0;
  s.graphicsShown = true;
  PlaceWindows();
  detail::MarkModeSet();
  detail::DiscardPendingEcho();
}

}  // namespace

namespace detail {

void ResetVideo(const MachineConfig& config) {
  VideoState& s = State();
  s = VideoState{};
  s.vesaPresent = config.vesaPresent;
  s.windowAttributes[0] = config.windowAAttributes;
  s.windowAttributes[1] = config.windowBAttributes;
  s.granularityKB = config.granularityKB;
  s.memory = VideoStorage();
  FixWindowLayout(s);
  ClearVideoMemory(VideoMemoryBytes);
  PlaceWindows();
}

bool GraphicsModeShown() { return State().graphicsShown; }

}  // namespace detail

DisplayMode CurrentDisplayMode() { return State().mode; }
const uint8_t* VideoMemory() { return VideoStorage(); }
uint8_t* MutableVideoMemory() {
  videoTouched = true;
  detail::MarkVideoBytes(0, VideoMemoryBytes);
  return VideoStorage();
}

uint32_t WindowChanges(uint8_t window) { return window < 2 ? State().changes[window] : 0; }
uint16_t WindowPosition(uint8_t window) { return window < 2 ? State().position[window] : 0; }

}  // namespace pc

namespace platform {

uint8_t VesaControllerInfo(uint8_t info[512]) {
  const pc::VideoState& s = pc::State();
  // Without a VESA BIOS the call reaches the plain video BIOS, which leaves AL alone.
  if (!s.vesaPresent) return 0x00;
  std::memset(info, 0, 512);
  std::memcpy(info, "VESA", 4);
  pc::Put16(info, 4, 0x0102);                                              // version 1.2
  pc::Put16(info, 18, static_cast<uint16_t>(pc::VideoMemoryBytes >> 16));  // memory in 64 KB units
  return 0x4F;
}

uint16_t VesaSetMode(uint16_t mode) {
  if (!pc::State().vesaPresent) return 0x4F02;
  // Bit 15 asks the BIOS to keep video memory as it is.
  const bool keepMemory = (mode & 0x8000) != 0;
  const uint16_t number = mode & 0x1FF;
  if (number == pc::VesaMode640x480) {
    if (!keepMemory) {
      pc::ClearVideoMemory(pc::VideoMemoryBytes);
      pc::detail::ClearScreenText();
    }
    pc::EnterGraphicsMode(pc::DisplayMode::Vesa640x480);
    return pc::VesaOk;
  }
  if (number == 0x03 || number == 0x13) {
    BiosSetVideoMode(static_cast<uint8_t>(number | (keepMemory ? 0x80 : 0)));
    return pc::VesaOk;
  }
  return pc::VesaFailed;
}

uint16_t VesaModeInfo(uint16_t mode, uint8_t info[256]) {
  const pc::VideoState& s = pc::State();
  if (!s.vesaPresent) return 0x4F01;
  if ((mode & 0x1FF) != pc::VesaMode640x480) return pc::VesaFailed;
  std::memset(info, 0, 256);
  pc::Put16(info, 0, 0x001B);  // supported, extended information, colour, graphics
  info[2] = s.windowAttributes[0];
  info[3] = s.windowAttributes[1];
  pc::Put16(info, 4, s.granularityKB);
  pc::Put16(info, 6, 64);  // window size in KB
  pc::Put16(info, 8, pc::WindowSupported(0) ? 0xA000 : 0);
  pc::Put16(info, 10, pc::WindowSupported(1) ? 0xA000 : 0);
  pc::Put16(info, 16, 640);  // bytes per scan line
  pc::Put16(info, 18, 640);
  pc::Put16(info, 20, 480);
  info[22] = 8;                                                             // character cell width
  info[23] = 16;                                                            // character cell height
  info[24] = 1;                                                             // memory planes
  info[25] = 8;                                                             // bits per pixel
  info[26] = 1;                                                             // banks
  info[27] = 4;                                                             // packed pixel
  info[29] = static_cast<uint8_t>(pc::VideoMemoryBytes / (640 * 480) - 1);  // further image pages
  info[30] = 1;
  return pc::VesaOk;
}

uint16_t VesaSetWindow(uint8_t window, uint16_t position) {
  pc::VideoState& s = pc::State();
  if (!s.vesaPresent) return 0x4F05;
  if (window > 1) return pc::VesaFailed;
  ++s.changes[window];
  if (!pc::WindowSupported(window)) return pc::VesaFailed;
  const uint16_t placed = std::min(position, pc::HighestPosition());
  s.position[window] = placed;
  // Only this window moved; the other one's place stands.
  pc::PlaceWindow(window, placed);
  pc::detail::MarkWindowMoved();
  return pc::VesaOk;
}

void BiosSetVideoMode(uint8_t mode) {
  // Bit 7 asks the BIOS to keep the screen's contents.
  const bool keepMemory = (mode & 0x80) != 0;
  switch (mode & 0x7F) {
    case 0x03:
      pc::State().mode = pc::DisplayMode::Text80x25;
      pc::PlaceWindows();
      pc::detail::MarkModeSet();
      pc::detail::ClearScreenText();
      if (!keepMemory) pc::detail::ClearTextScreen();
      break;
    case 0x13:
      if (!keepMemory) pc::ClearVideoMemory(pc::WindowBytes);
      pc::detail::ClearScreenText();
      pc::EnterGraphicsMode(pc::DisplayMode::Vga320x200);
      break;
    default:
      break;  // modes the machine does not offer leave everything as it was
  }
}

uint8_t* VideoWriteWindow() {
  pc::videoTouched = true;
  pc::detail::MarkStoreWindow(pc::State().storeWindowFirst);
  return pc::State().storeWindow;
}
const uint8_t* VideoReadWindow() { return pc::State().loadWindow; }

}  // namespace platform
