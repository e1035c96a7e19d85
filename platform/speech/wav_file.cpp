/*
 * Builds a WAV file in memory and writes it in one go. WavBytes lays out a 44-byte header and then
 * the samples through Put16 and Put32, which put the low byte first whatever the machine's own
 * order; WriteWav puts the result on disk.
 */
#include "platform/speech/wav_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace speech {
namespace {

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::string WavBytes(const std::vector<int16_t>& samples, int sampleRate) {
  constexpr uint32_t BytesPerSample = 2;
  const auto rate = static_cast<uint32_t>(sampleRate);
  const auto dataBytes = static_cast<uint32_t>(samples.size() * BytesPerSample);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts what follows this field: the 44 header bytes less the first 8, and the samples. Three
  // samples make 6 data bytes and 42 here.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);  // the size of the format chunk
  Put16(out, 1);   // PCM
  Put16(out, 1);   // one channel
  Put32(out, rate);
  Put32(out, rate * BytesPerSample);
  Put16(out, BytesPerSample);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (const int16_t sample : samples) Put16(out, static_cast<uint16_t>(sample));
  return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  const std::string bytes = WavBytes(samples, sampleRate);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a failure that shows only then is caught by the
  // test below.
  out.close();
  if (!out) {
    error = "the write failed";
    return false;
  }
  return true;
}

}  // namespace speech
