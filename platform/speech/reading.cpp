/*
 * Picks what is worth speaking from a page and turns it into one run of samples. ReadingOrder
 * gives the trimmed lines, SpeakLines synthesizes them and notes where each begins, and LineAt
 * searches those starts for the line being heard. The settings are one object shared by the whole
 * process.
 */
#include "platform/speech/reading.h"

#include <algorithm>

#include "platform/pc/charset.h"
#include "platform/speech/espeak_voice.h"

namespace speech {
namespace {

ReadingSettings& Chosen() {
  static ReadingSettings settings;
  return settings;
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Box drawing and block elements frame the pages; the voice is silent on them.
bool IsFrame(char32_t c) { return c >= 0x2500 && c <= 0x259F; }

bool HoldsWords(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const size_t length = charset::DecodeUtf8(text, at, c);
    // Bytes that do not decode count as words; going on with a length of 0 would keep the loop in
    // place forever.
    if (length == 0) return true;
    if (c != ' ' && !IsFrame(c)) return true;
    at += length;
  }
  return false;
}

void AddLine(const ShownLine& line, std::vector<ShownLine>& order) {
  std::string text = Trimmed(line.utf8);
  if (HoldsWords(text)) order.push_back({std::move(text), line.place});
}

}  // namespace

void UseSettings(const ReadingSettings& settings) { Chosen() = settings; }
const ReadingSettings& Settings() { return Chosen(); }

std::vector<ShownLine> ReadingOrder(const ShownPage& page) {
  std::vector<ShownLine> order;
  AddLine(page.title, order);
  for (const ShownLine& line : page.lines) AddLine(line, order);
  return order;
}

bool SpeakLines(const std::vector<ShownLine>& lines, SpokenPage& spoken, const std::atomic<bool>* stop) {
  for (const ShownLine& line : lines) {
    // Noted before the synthesis, so a line cut short by `stop` has its start too.
    spoken.lineStarts.push_back(spoken.samples.size());
    if (!Synthesize(line.utf8, spoken.samples, stop)) return false;
  }
  return true;
}

size_t LineAt(const std::vector<size_t>& lineStarts, size_t played) {
  const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), played);
  return after == lineStarts.begin() ? 0 : static_cast<size_t>(after - lineStarts.begin()) - 1;
}

}  // namespace speech
