// What reading a page aloud says, and in which order: the page's title, then
// its lines from the top, each spoken on its own so that the line being
// heard is known.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/speech/espeak_voice.h"

namespace speech {

// How this run reads aloud: the voice, and whether the reading goes on with
// each next page the reader turns to.
struct ReadingSettings {
  VoiceSettings voice;
  bool readOn = false;
};
// The host sets them before a presenter starts; the presenters read them.
void UseSettings(const ReadingSettings& settings);
const ReadingSettings& Settings();

// A rectangle of the screen in the picture's pixels; empty when w or h is 0.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};

// A line of text the screen shows, as UTF-8, and where it stands.
struct ShownLine {
  std::string utf8;
  Box place;
  bool operator==(const ShownLine&) const = default;
};

// The page on the screen: its title and its lines from top to bottom.
struct ShownPage {
  ShownLine title;
  std::vector<ShownLine> lines;
  bool operator==(const ShownPage&) const = default;
};

// What the screen shows now (the title empty and no lines where it shows
// no page).
ShownPage CurrentPage();
// Changes whenever what CurrentPage gives may have changed.
uint64_t PageVersion();

// The lines read, in order: the title, then every line that holds more than
// blanks and frame lines (box drawing), each without the blanks at its ends.
std::vector<ShownLine> ReadingOrder(const ShownPage& page);

// The speech of a page's lines one after the other, and the sample at which
// each line starts.
struct SpokenPage {
  std::vector<int16_t> samples;
  std::vector<size_t> lineStarts;
};

// Speaks the lines with the voice prepared. False when `stop` (may be null)
// ended it early or the voice is not prepared.
bool SpeakLines(const std::vector<ShownLine>& lines, SpokenPage& spoken,
                const std::atomic<bool>* stop = nullptr);

// The line that sample `played` belongs to: the last that starts at or before it.
size_t LineAt(const std::vector<size_t>& lineStarts, size_t played);

}  // namespace speech
