#include "platform/headless/headless_presenter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/capture/png_writer.h"
#include "platform/capture/screen_image.h"
#include "platform/capture/screen_watch.h"
#include "platform/headless/text_dump.h"
#include "platform/pc/charset.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_text.h"
#include "platform/speech/reading.h"
#include "platform/speech/wav_file.h"

namespace headless {
namespace {

// The program must have waited this long with nothing pending, over this many
// of its waits for input (pc::ProgramWaits) and with the screen unchanged
// between them, before the next step is carried out, so that no step races
// the program. The mouse reads that drawing makes for the pointer are no
// such waits.
constexpr uint64_t IdleBeforeStep = 1000;
constexpr int IdlePollsBeforeStep = 8;
// Virtual time that one idle poll lets pass, and one while host input waits
// in the machine's queue for the program to be ready for it.
constexpr uint64_t IdlePollStep = 1000;
constexpr uint64_t QueuedPollStep = 100;

const char* const InitialCaption = "%[kal-vor]% #02";

struct State {
  std::vector<script::Step> steps;
  size_t next = 0;
  std::string shotsDir;
  uint64_t now = 0;
  bool waiting = false;  // the program is idle-polling since idleStart
  uint64_t idleStart = 0;
  int idlePolls = 0;
  screen::ScreenCopy screenWhileWaiting;
  uint64_t waitUntil = 0;  // end of a `wait`
  bool stepDue = false;    // carried out at the start of the next poll
  bool ended = false;
  std::string caption = InitialCaption;
  std::vector<std::string> failures;
};

State& S() {
  static State state;
  return state;
}

void Fail(const script::Step& step, const std::string& message) {
  const std::string text = "script line " + std::to_string(step.line) + ": " + message;
  std::fprintf(stderr, "kalvor02: %s\n", text.c_str());
  S().failures.push_back(text);
}

std::filesystem::path OutputPath(const script::Step& step) {
  std::filesystem::path path(step.file);
  if (path.is_relative()) path = std::filesystem::path(S().shotsDir.empty() ? "." : S().shotsDir) / path;
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  return path;
}

void WriteTextFile(const script::Step& step, const std::string& text) {
  const std::filesystem::path path = OutputPath(step);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) Fail(step, "cannot write " + path.string());
}

// What the window's reading aloud would say of the page shown, as a WAV file.
void SpeakPage(const script::Step& step) {
  if (speech::Prepare(speech::Settings().voice) != speech::Readiness::Ready) {
    Fail(step, "speak: " + speech::Problem());
    return;
  }
  speech::SpokenPage spoken;
  speech::SpeakLines(speech::ReadingOrder(speech::CurrentPage()), spoken);
  const std::filesystem::path path = OutputPath(step);
  std::string error;
  if (!speech::WriteWav(path.string(), spoken.samples, speech::SampleRate(), error)) {
    Fail(step, "cannot write " + path.string() + ": " + error);
  }
}

void SetButton(script::Button button, bool down) {
  pc::QueueMouseButton(button == script::Button::Left ? pc::MouseButton::Left : pc::MouseButton::Right, down);
}

void CarryOut(const script::Step& step) {
  State& s = S();
  switch (step.command) {
    case script::Command::Key:
      pc::QueueKey(step.key.character, step.key.scan);
      break;
    case script::Command::Move:
      pc::QueueMouseMove(step.x, step.y);
      break;
    case script::Command::Press:
      SetButton(step.button, true);
      break;
    case script::Command::Release:
      SetButton(step.button, false);
      break;
    case script::Command::Click:
      // The machine's queue shows the program the move, then the press, then
      // the release, each once the program has looked at the one before.
      if (step.hasPosition) pc::QueueMouseMove(step.x, step.y);
      SetButton(step.button, true);
      SetButton(step.button, false);
      break;
    case script::Command::Wait:
      s.waitUntil = s.now + static_cast<uint64_t>(step.milliseconds) * 1000;
      break;
    case script::Command::Shot: {
      const std::filesystem::path path = OutputPath(step);
      std::string error;
      if (!screen::WritePng(path.string(), screen::CaptureScreen(), error)) {
        Fail(step, "cannot write " + path.string() + ": " + error);
      }
      break;
    }
    case script::Command::Text:
      WriteTextFile(step, screen::TextScreenUtf8(pc::Text()));
      break;
    case script::Command::Caption:
      WriteTextFile(step, CaptionUtf8() + "\n");
      break;
    case script::Command::Page:
      WriteTextFile(step, pc::ScreenTextUtf8());
      break;
    case script::Command::Speak:
      SpeakPage(step);
      break;
  }
}

// Runs what became due at the previous poll.
void CarryOutDue() {
  State& s = S();
  if (s.stepDue) {
    s.stepDue = false;
    CarryOut(s.steps[s.next++]);
  }
}

// The program has been waiting long enough: decides what happens next.
// Returns true when the script has ended.
bool NextAfterIdle() {
  State& s = S();
  if (s.next < s.steps.size()) {
    s.stepDue = true;
    return false;
  }
  s.ended = true;
  return true;
}

void StartWaiting() {
  State& s = S();
  s.waiting = true;
  s.idleStart = s.now;
  s.idlePolls = 1;
  screen::TakeCopy(s.screenWhileWaiting);
}

bool OnPoll(pc::PollKind kind, bool idle) {
  State& s = S();
  if (s.ended) {
    if (idle && kind != pc::PollKind::StatusPort && kind != pc::PollKind::Delay) s.now += IdlePollStep;
    return false;
  }
  const bool due = s.stepDue;
  CarryOutDue();
  if (due) s.waiting = false;
  const bool input = kind == pc::PollKind::Keyboard || kind == pc::PollKind::Mouse;
  bool close = false;
  if (input && !idle) {
    s.waiting = false;
  } else if (input && pc::ProgramWaits() && !due) {
    if (!s.waiting) {
      StartWaiting();
    } else if (s.now >= s.waitUntil) {
      if (!screen::ScreenMatches(s.screenWhileWaiting)) {
        StartWaiting();  // still drawing
      } else if (++s.idlePolls >= IdlePollsBeforeStep && s.now - s.idleStart >= IdleBeforeStep) {
        close = NextAfterIdle();
      }
    }
  }
  // Waiting lets time pass, so the program's own timed waits end too, and
  // so does a loop that the queued input waits for.
  if (input || kind == pc::PollKind::Ticks) {
    if (idle) {
      s.now += IdlePollStep;
    } else if (pc::HostInputQueued()) {
      s.now += QueuedPollStep;
    }
  }
  return close;
}

void OnAdvance(uint64_t microseconds) { S().now += microseconds; }

uint64_t OnNow() { return S().now; }

void OnEcho(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void OnCaption(const std::string& text) { S().caption = text; }

const pc::Presenter HeadlessHooks = {OnPoll, OnAdvance, OnNow, OnEcho, OnCaption};

}  // namespace

void Start(std::vector<script::Step> steps, std::string shotsDir) {
  State& s = S();
  s = State{};
  s.steps = std::move(steps);
  s.shotsDir = std::move(shotsDir);
  pc::InstallPresenter(&HeadlessHooks);
}

void Stop() { pc::InstallPresenter(nullptr); }

const pc::Presenter& Hooks() { return HeadlessHooks; }

std::string CaptionUtf8() { return charset::BytesToUtf8(S().caption); }
uint64_t Now() { return S().now; }
size_t StepsDone() { return S().next; }
bool ScriptEnded() { return S().ended; }
const std::vector<std::string>& Failures() { return S().failures; }

}  // namespace headless
