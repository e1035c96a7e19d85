/*
 * Turns UTF-8 text into 16-bit samples or phoneme text through espeak-ng, which is loaded while
 * the program runs. Prepare comes first: it loads the library, starts it and selects the voice,
 * and the one static Library remembers what succeeded, so later calls skip those steps. Without a
 * chosen voice, Synthesize returns false and Phonemes an empty string. A step that fails leaves
 * its reason for Problem.
 */
#include "platform/speech/espeak_voice.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <cstring>

namespace speech {
namespace {

// The library's soname: the runtime package has it without the -dev package.
constexpr const char* LibraryName = "libespeak-ng.so.1";

// Functions of the library, found with dlsym; their types come from its header.
struct Library {
  bool loaded = false;
  bool started = false;
  int sampleRate = 0;
  VoiceSettings chosen;
  bool voiceChosen = false;
  std::string problem;
  // decltype only takes the type, so these declarations need no linking against the library.
  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&espeak_SetParameter) setParameter = nullptr;
  decltype(&espeak_Synth) synth = nullptr;
  decltype(&espeak_TextToPhonemes) textToPhonemes = nullptr;
};

Library& L() {
  static Library library;
  return library;
}

template <typename Function>
bool Find(void* module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(module, name));
  return function != nullptr;
}

// Where synthesis puts its samples. Synthesis is synchronous, so the sink of
// the request under way is the one the callback fills.
struct Sink {
  std::vector<int16_t>* samples;
  // May be null, for a request that runs to its end.
  const std::atomic<bool>* stop;
  bool stopped = false;
};
// There is room for one request, so calls of Synthesize must not overlap.
Sink* current = nullptr;

// Returning 1 makes espeak-ng abandon the synthesis, 0 lets it go on. The stop flag is read once
// per block of samples, so a stop takes effect at the next block. The library ends with a call
// whose wave is null, which adds nothing.
int TakeSamples(short* wave, int count, espeak_EVENT* /*events*/) {
  Sink* sink = current;
  if (sink == nullptr) return 0;
  if (sink->stop != nullptr && sink->stop->load()) {
    sink->stopped = true;
    return 1;
  }
  if (wave != nullptr && count > 0) sink->samples->insert(sink->samples->end(), wave, wave + count);
  return 0;
}

bool Load() {
  Library& l = L();
  if (l.loaded) return true;
  void* module = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    l.problem = std::string("espeak-ng could not be loaded (") + dlerror() + ")";
    return false;
  }
  if (!Find(module, "espeak_Initialize", l.initialize) ||
      !Find(module, "espeak_SetSynthCallback", l.setSynthCallback) ||
      !Find(module, "espeak_SetVoiceByName", l.setVoiceByName) ||
      !Find(module, "espeak_SetParameter", l.setParameter) || !Find(module, "espeak_Synth", l.synth) ||
      !Find(module, "espeak_TextToPhonemes", l.textToPhonemes)) {
    l.problem = std::string(LibraryName) + " lacks a function the program uses";
    // loaded stays false, so the next Prepare looks everything up afresh.
    dlclose(module);
    return false;
  }
  l.loaded = true;
  return true;
}

bool Start() {
  Library& l = L();
  if (l.started) return true;
  // Synchronous: the samples come back through the callback before Synth returns.
  const int rate = l.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  // The result is the sample rate in Hz, or negative on failure.
  if (rate <= 0) {
    l.problem = "espeak-ng did not find its data (the espeak-ng-data package)";
    return false;
  }
  l.setSynthCallback(TakeSamples);
  l.sampleRate = rate;
  l.started = true;
  return true;
}

}  // namespace

Readiness Prepare(const VoiceSettings& settings) {
  Library& l = L();
  if (!Load() || !Start()) return Readiness::NoLibrary;
  if (l.voiceChosen && l.chosen == settings) {
    l.problem.clear();
    return Readiness::Ready;
  }
  // Cleared before the change, so that after a failed one Synthesize refuses and the next Prepare
  // does not take the shortcut above.
  l.voiceChosen = false;
  if (l.setVoiceByName(settings.voice.c_str()) != EE_OK) {
    l.problem = "espeak-ng has no voice '" + settings.voice + "'";
    return Readiness::NoVoice;
  }
  l.setParameter(espeakRATE, settings.rate, 0);
  l.chosen = settings;
  l.voiceChosen = true;
  l.problem.clear();
  return Readiness::Ready;
}

const std::string& Problem() { return L().problem; }

int SampleRate() { return L().sampleRate; }

// Appends to samples without emptying it; blocks that arrived before a stop remain there although
// the result is false.
bool Synthesize(const std::string& utf8, std::vector<int16_t>& samples, const std::atomic<bool>* stop) {
  Library& l = L();
  if (!l.voiceChosen) return false;
  Sink sink{&samples, stop};
  current = &sink;
  const espeak_ERROR result =
      l.synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  // sink lives on this stack frame, so the pointer must not outlast the call.
  current = nullptr;
  return result == EE_OK && !sink.stopped;
}

std::string Phonemes(const std::string& utf8) {
  Library& l = L();
  if (!l.voiceChosen) return {};
  std::string phonemes;
  const void* rest = utf8.c_str();
  while (rest != nullptr) {
    // Each call translates one clause and moves rest past it, setting it to null at the end of the
    // text. Two clauses give two lines, with no newline after the last.
    const char* clause = l.textToPhonemes(&rest, espeakCHARS_UTF8, 0);
    if (clause == nullptr) break;
    if (!phonemes.empty()) phonemes += '\n';
    phonemes += clause;
  }
  return phonemes;
}

}  // namespace speech
