// The speech engine: espeak-ng's library, loaded on the first use so that a
// run that never speaks neither maps it nor pays for it. One thread at a time
// may use it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace speech {

// The voice and its speed. The rate is espeak-ng's, in words a minute.
struct VoiceSettings {
  std::string voice = "hu";
  int rate = 175;
  bool operator==(const VoiceSettings&) const = default;
};

constexpr int SlowestRate = 80;
constexpr int FastestRate = 450;

enum class Readiness { Ready, NoLibrary, NoVoice };

// Loads the library (once), starts it and chooses the voice and rate.
Readiness Prepare(const VoiceSettings& settings);
// Why the last Prepare failed, for a message; empty when it succeeded.
const std::string& Problem();

// Samples a second of what Synthesize gives (16-bit mono); 0 before Prepare.
int SampleRate();

// Appends the speech of one piece of UTF-8 text to samples. Stops early and
// returns false when `stop` becomes true meanwhile (it may be null).
bool Synthesize(const std::string& utf8, std::vector<int16_t>& samples,
                const std::atomic<bool>* stop = nullptr);

// The phonemes the voice makes of the text, in espeak-ng's ASCII names, one
// clause a line, as `espeak-ng -q -x` prints them.
std::string Phonemes(const std::string& utf8);

}  // namespace speech
