/*
 * Runs a script through the headless presenter while the page shows it. Install starts that
 * presenter, copies its hooks and puts OnPoll and OnCaption in place of two of them; both call the
 * headless hook first and then do the page's part. On a poll that part is to hand over finished
 * shots and, by the page's real clock, to give the page a turn.
 */
#include "platform/web/scripted_presenter.h"

#include "platform/headless/headless_presenter.h"
#include "platform/pc/charset.h"
#include "platform/pc/machine.h"
#include "platform/web/canvas_view.h"
#include "platform/web/page_bridge.h"

namespace web_scripted {
namespace {

// The run goes on in virtual time; the page gets its turn this often.
constexpr double YieldEveryMilliseconds = 50;

struct State {
  std::vector<script::Step> steps;
  size_t stepsSeen = 0;
  double lastYield = 0;
  pc::Presenter hooks{};
};

State& S() {
  static State state;
  return state;
}

bool OnPoll(pc::PollKind kind, bool idle) {
  State& s = S();
  const bool close = headless::Hooks().poll(kind, idle);
  // More than one step may finish within a poll. stepsSeen catches up one by one, so each shot is
  // handed over once.
  for (; s.stepsSeen < headless::StepsDone(); ++s.stepsSeen) {
    const script::Step& step = s.steps[s.stepsSeen];
    if (step.command != script::Command::Shot) continue;
    web_canvas::Present();
    web_page::CaptureShot(step.file);
  }
  if (web_page::NowMilliseconds() - s.lastYield > YieldEveryMilliseconds) {
    // The page shows the screen only while the program waits.
    if (pc::ProgramWaits()) web_canvas::Present();
    web_page::Yield();
    s.lastYield = web_page::NowMilliseconds();
  }
  return close;
}

void OnCaption(const std::string& text) {
  headless::Hooks().caption(text);
  web_page::SetTitle(charset::BytesToUtf8(text));
}

}  // namespace

void Install(std::vector<script::Step> steps, const std::string& shotsDir) {
  State& s = S();
  s = State{};
  // Copied before the list is moved into headless::Start below; OnPoll indexes this copy by the
  // count of steps done.
  s.steps = steps;
  s.lastYield = web_page::NowMilliseconds();
  headless::Start(std::move(steps), shotsDir);
  s.hooks = headless::Hooks();
  s.hooks.poll = OnPoll;
  s.hooks.caption = OnCaption;
  // The machine is given a pointer, so the hooks live in the static state and outlast this call.
  pc::InstallPresenter(&s.hooks);
  web_canvas::Reset();
  web_canvas::Present();
}

}  // namespace web_scripted
