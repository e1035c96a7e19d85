// A WAV file of 16-bit mono PCM samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace speech {

// The whole file's bytes: the RIFF header, then the samples little-endian.
std::string WavBytes(const std::vector<int16_t>& samples, int sampleRate);

// Writes the file; false with a reason when it cannot.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace speech
