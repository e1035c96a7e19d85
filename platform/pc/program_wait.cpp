// Whether the program, in the call it is making, waits: what a presenter
// asks before it shows a frame or takes a script's next step. Drawing reads
// the mouse for the pointer, so a mouse status call alone says nothing; a
// loop that reads only the mouse is told apart by coming round several times
// with nothing drawn for a while.
#include "platform/pc/internal.h"

namespace pc {
namespace {

struct ProgramWaitState {
  bool waits = false;
  detail::LoneLoop mouseLoop;  // status calls since the last keyboard poll
};

ProgramWaitState& State() {
  static ProgramWaitState state;
  return state;
}

}  // namespace

namespace detail {

bool LoneLoop::Pass(uint64_t microseconds) {
  const uint64_t now = NowMicroseconds();
  const uint64_t activity = DisplayActivity();
  if (calls == 0 || activity != drawn) {
    calls = 1;
    since = now;
    drawn = activity;
    return false;
  }
  ++calls;
  return calls >= LoneLoopCalls && now - since >= microseconds;
}

void ResetProgramWait() { State() = ProgramWaitState{}; }

void NoteProgramCall(PollKind kind) {
  ProgramWaitState& s = State();
  switch (kind) {
    case PollKind::Keyboard:
      s.mouseLoop.Restart();
      s.waits = true;
      break;
    case PollKind::Mouse:
      s.waits = s.mouseLoop.Pass(LoneMouseLoopMicroseconds);
      break;
    case PollKind::Delay:
      s.waits = true;
      break;
    case PollKind::StatusPort:
    case PollKind::Ticks:
      s.waits = false;
      break;
  }
}

}  // namespace detail

bool ProgramWaits() { return State().waits; }

}  // namespace pc
