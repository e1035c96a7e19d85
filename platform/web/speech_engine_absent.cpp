// The browser build has no espeak-ng: the page reads aloud through the
// browser's own speech synthesis, and a script's `speak` says so.
#include "platform/speech/espeak_voice.h"

namespace speech {
namespace {

const std::string NoEngine = "the browser build speaks through the page, not into a file";

}  // namespace

Readiness Prepare(const VoiceSettings& /*settings*/) { return Readiness::NoLibrary; }
const std::string& Problem() { return NoEngine; }
int SampleRate() { return 0; }
bool Synthesize(const std::string& /*utf8*/, std::vector<int16_t>& /*samples*/,
                const std::atomic<bool>* /*stop*/) {
  return false;
}
std::string Phonemes(const std::string& /*utf8*/) { return {}; }

}  // namespace speech
