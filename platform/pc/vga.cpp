// The VGA ports the program uses: the DAC (3C7h, 3C8h, 3C9h) and the input
// status register (3DAh), whose retrace bit follows the machine clock.
#include <cstring>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

struct VgaState {
  uint8_t dac[256][3] = {};
  uint8_t writeIndex = 0;
  uint8_t writeComponent = 0;
  uint8_t readIndex = 0;
  uint8_t readComponent = 0;
  bool statusRead = false;
  bool lastRetrace = false;
};

VgaState& State() {
  static VgaState state;
  return state;
}

// Vertical timing of the display: frames per second, lines per frame, and the
// visible lines; the rest of each frame is the vertical retrace interval.
struct Timing {
  uint64_t hz;
  uint64_t total;
  uint64_t visible;
};

Timing CurrentTiming() {
  if (CurrentDisplayMode() == DisplayMode::Vesa640x480) return {60, 525, 480};
  return {70, 449, 400};
}

uint64_t LineAt(uint64_t microseconds, const Timing& t) { return microseconds * t.hz * t.total / 1000000; }

bool InRetrace(uint64_t microseconds) {
  const Timing t = CurrentTiming();
  return LineAt(microseconds, t) % t.total >= t.visible;
}

// The first microsecond after `microseconds` at which the retrace bit changes.
uint64_t NextRetraceEdge(uint64_t microseconds) {
  const Timing t = CurrentTiming();
  const uint64_t line = LineAt(microseconds, t);
  const uint64_t frame = line / t.total;
  const uint64_t target = line % t.total >= t.visible ? (frame + 1) * t.total : frame * t.total + t.visible;
  const uint64_t perSecond = t.hz * t.total;
  return (target * 1000000 + perSecond - 1) / perSecond;
}

uint8_t StatusValue(bool retrace) { return retrace ? 0x09 : 0x00; }

uint8_t ReadInputStatus() {
  VgaState& s = State();
  detail::Poll(PollKind::StatusPort, true);
  uint64_t now = NowMicroseconds();
  bool retrace = InRetrace(now);
  if (s.statusRead && retrace == s.lastRetrace) {
    // The program is spinning on the port: let the time pass until the bit
    // changes, so that a wait for the retrace ends after a few reads and does
    // not burn the host's processor.
    detail::Advance(NextRetraceEdge(now) - now);
    now = NowMicroseconds();
    retrace = InRetrace(now);
  }
  s.statusRead = true;
  s.lastRetrace = retrace;
  return StatusValue(retrace);
}

}  // namespace

namespace detail {

void ResetVga() { State() = VgaState{}; }

}  // namespace detail

const uint8_t (&DacPalette())[256][3] { return State().dac; }

}  // namespace pc

namespace platform {

void PortOut(uint16_t port, uint8_t value) {
  pc::VgaState& s = pc::State();
  switch (port) {
    case 0x3C7:
      s.readIndex = value;
      s.readComponent = 0;
      break;
    case 0x3C8:
      s.writeIndex = value;
      s.writeComponent = 0;
      break;
    case 0x3C9:
      s.dac[s.writeIndex][s.writeComponent] = value & 0x3F;
      pc::detail::MarkPalette();
      if (++s.writeComponent == 3) {
        s.writeComponent = 0;
        ++s.writeIndex;  // wraps from 255 to 0
      }
      break;
    default:
      break;
  }
}

uint8_t PortIn(uint16_t port) {
  pc::VgaState& s = pc::State();
  switch (port) {
    case 0x3C8:
      return s.writeIndex;
    case 0x3C9: {
      const uint8_t value = s.dac[s.readIndex][s.readComponent];
      if (++s.readComponent == 3) {
        s.readComponent = 0;
        ++s.readIndex;
      }
      return value;
    }
    case 0x3DA:
      return pc::ReadInputStatus();
    default:
      return 0xFF;
  }
}

void DisableInterrupts() {}
void EnableInterrupts() {}

}  // namespace platform
