/*
 * Speaks the page shown line by line and outlines the line being heard. Toggle starts or stops a
 * reading. StartPlayback launches a thread running Speak, which appends synthesized samples to a
 * shared buffer, and SDL's audio thread drains that buffer through FillAudio. Follow, polled with
 * the current time, compares the play position with the line starts to move the outline, and
 * notices page changes and the end of the page. The buffer is guarded by one mutex, and the other
 * reading state belongs to the polling side, apart from the atomic stop flag.
 */
#include "platform/sdl/read_aloud.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/event_wait.h"
#include "platform/sdl/frame_painter.h"
#include "platform/speech/reading.h"

namespace read_aloud {
namespace {

// A page that changed is read once it has stayed as it is this long, so
// that a page still being drawn is not read half.
constexpr uint64_t SettleMicroseconds = 300000;
// Samples the audio device asks for at a time: about 46 ms at 22 kHz.
constexpr Uint16 DeviceSamples = 1024;

// What the speaking thread and the audio callback share, under `lock`.
struct Shared {
  std::mutex lock;
  std::vector<int16_t> samples;
  std::vector<size_t> lineStarts;
  // Index into `samples` of the next one to play; it never passes samples.size(), so the
  // subtraction in FillAudio cannot wrap.
  size_t played = 0;
  bool spoken = false;  // every line is synthesized
};

// `active` with `playing` false means that read-on is waiting for another page, or for a changed
// one to settle. Shutdown must run before the process ends: destroying a joinable `speaker` would
// terminate the program.
struct State {
  bool active = false;
  bool playing = false;
  speech::ShownPage page;  // the page read, or the last one seen while waiting
  uint64_t pageVersion = 0;
  std::vector<speech::ShownLine> lines;
  bool settling = false;   // read-on: `page` waits to be read
  uint64_t changedAt = 0;  // when `page` was last seen to change
  // SIZE_MAX stands for no line outlined.
  size_t lineShown = SIZE_MAX;
  SDL_AudioDeviceID device = 0;
  std::thread speaker;
  std::atomic<bool> stop{false};
  Shared shared;
};

State& S() {
  static State state;
  return state;
}

std::atomic<bool> activeForTests{false};
std::atomic<uint64_t> samplesPlayed{0};
std::atomic<uint64_t> readingsStarted{0};

// Wakes the window's wait for events, so that a new line is outlined at once.
void Wake() {
  sdl_wait::Wake();
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  SDL_PushEvent(&event);
}

// Runs on SDL's audio thread. `length` is in bytes, so 2048 bytes ask for 1024 samples. With 300
// left, 300 are copied and 724 zeroed; if synthesis lags, the silence does not advance `played`,
// so no speech is skipped.
void FillAudio(void* /*user*/, Uint8* stream, int length) {
  Shared& shared = S().shared;
  auto* out = reinterpret_cast<int16_t*>(stream);
  const size_t wanted = static_cast<size_t>(length) / sizeof(int16_t);
  size_t taken = 0;
  bool newLine = false;
  {
    std::lock_guard<std::mutex> guard(shared.lock);
    const size_t before = speech::LineAt(shared.lineStarts, shared.played);
    taken = std::min(wanted, shared.samples.size() - shared.played);
    if (taken > 0) std::memcpy(out, shared.samples.data() + shared.played, taken * sizeof(int16_t));
    shared.played += taken;
    const bool over = shared.spoken && shared.played == shared.samples.size();
    newLine = taken > 0 && (over || speech::LineAt(shared.lineStarts, shared.played) != before);
  }
  std::memset(out + taken, 0, (wanted - taken) * sizeof(int16_t));
  samplesPlayed += taken;
  if (newLine) Wake();
}

void Speak(std::vector<speech::ShownLine> lines) {
  State& s = S();
  for (const speech::ShownLine& line : lines) {
    std::vector<int16_t> samples;
    // Synthesis runs without the lock, so the audio callback is not held up by a slow line.
    if (!speech::Synthesize(line.utf8, samples, &s.stop)) break;
    std::lock_guard<std::mutex> guard(s.shared.lock);
    // The start is the buffer's size before the line is appended: lines of 5000 and 3000 samples
    // start at 0 and 5000.
    s.shared.lineStarts.push_back(s.shared.samples.size());
    s.shared.samples.insert(s.shared.samples.end(), samples.begin(), samples.end());
  }
  std::lock_guard<std::mutex> guard(s.shared.lock);
  // Set after a failed or stopped line too, so that Follow can end the reading once the samples at
  // hand are played.
  s.shared.spoken = true;
}

void ShowLine(size_t line) {
  State& s = S();
  if (line == s.lineShown) return;
  s.lineShown = line;
  const speech::Box box = line < s.lines.size() ? s.lines[line].place : speech::Box{};
  sdl_frame::SetOutline(box.x, box.y, box.w, box.h);
}

void EndPlayback() {
  State& s = S();
  if (!s.playing) return;
  s.stop = true;
  // The join must not happen under the shared lock, which Speak takes once more before it returns.
  if (s.speaker.joinable()) s.speaker.join();
  SDL_PauseAudioDevice(s.device, 1);
  s.playing = false;
  ShowLine(SIZE_MAX);
}

// Opens the audio device at the voice's rate on the first reading.
bool OpenDevice() {
  State& s = S();
  if (s.device != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = speech::SampleRate();
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = DeviceSamples;
  wanted.callback = FillAudio;
  // With no allowed changes SDL converts to the device's own format, so FillAudio can rely on mono
  // 16-bit samples. The device opens paused.
  s.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (s.device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return s.device != 0;
}

void StartPlayback(const speech::ShownPage& page) {
  State& s = S();
  // The old thread must be joined first: assigning to a joinable std::thread terminates the
  // program, and clearing `stop` early could let the old reading run on.
  EndPlayback();
  s.page = page;
  s.lines = speech::ReadingOrder(page);
  {
    std::lock_guard<std::mutex> guard(s.shared.lock);
    s.shared.samples.clear();
    s.shared.lineStarts.clear();
    s.shared.played = 0;
    s.shared.spoken = false;
  }
  s.stop = false;
  s.speaker = std::thread(Speak, s.lines);
  s.playing = true;
  ++readingsStarted;
  SDL_PauseAudioDevice(s.device, 0);
}

void Deactivate() {
  EndPlayback();
  S().active = false;
  S().settling = false;
  activeForTests = false;
}

}  // namespace

std::string Toggle() {
  State& s = S();
  if (s.active) {
    Deactivate();
    return "";
  }
  if (speech::Prepare(speech::Settings().voice) != speech::Readiness::Ready) return speech::Problem();
  if (!OpenDevice()) return std::string("no audio device to read aloud on (") + SDL_GetError() + ")";
  s.active = true;
  activeForTests = true;
  s.pageVersion = speech::PageVersion();
  StartPlayback(speech::CurrentPage());
  return "";
}

// `now` is in microseconds. Each further change restarts the settling time: changes at 1000000 and
// 1200000 give a reading from 1500000.
void Follow(uint64_t now) {
  State& s = S();
  if (!s.active) return;
  const uint64_t version = speech::PageVersion();
  if (version != s.pageVersion) {
    s.pageVersion = version;
    speech::ShownPage page = speech::CurrentPage();
    if (!(page == s.page)) {
      EndPlayback();
      if (!speech::Settings().readOn) {
        Deactivate();
        return;
      }
      s.page = std::move(page);
      s.settling = true;
      s.changedAt = now;
      return;
    }
  }
  if (!s.playing) {
    // With read-on, a new page is read once it has settled.
    if (s.settling && now - s.changedAt >= SettleMicroseconds) {
      s.settling = false;
      StartPlayback(s.page);
    }
    return;
  }
  size_t line = 0;
  bool over = false;
  {
    std::lock_guard<std::mutex> guard(s.shared.lock);
    line = speech::LineAt(s.shared.lineStarts, s.shared.played);
    over = s.shared.spoken && s.shared.played == s.shared.samples.size();
  }
  if (!over) {
    ShowLine(line);
    return;
  }
  EndPlayback();
  if (!speech::Settings().readOn) Deactivate();
}

// While a page plays nothing is due here, since FillAudio wakes the window at a new line. A page
// changed at 1000000 gives 200000 when asked at 1100000.
uint64_t UntilDue(uint64_t now) {
  const State& s = S();
  if (!s.active || s.playing || !s.settling) return UINT64_MAX;
  const uint64_t due = s.changedAt + SettleMicroseconds;
  return due > now ? due - now : 0;
}

void Shutdown() {
  State& s = S();
  Deactivate();
  if (s.device != 0) {
    SDL_CloseAudioDevice(s.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Zero makes the next OpenDevice open it again and a second Shutdown skip the closing.
  s.device = 0;
  s.page = {};
  s.lines.clear();
  s.lineShown = SIZE_MAX;
  s.settling = false;
}

bool Active() { return activeForTests; }
uint64_t SamplesPlayed() { return samplesPlayed; }
uint64_t ReadingsStarted() { return readingsStarted; }

}  // namespace read_aloud
