// Reading the page shown aloud in the window: espeak-ng speaks it line by
// line on a thread of its own while SDL's audio plays it, and the line being
// heard is outlined over the picture. The program never knows.
#pragma once

#include <cstdint>
#include <string>

namespace read_aloud {

// The reading key: starts reading the page shown, or stops the reading.
// Returns what the caption should say, if anything (why it cannot read).
std::string Toggle();

// Called at each poll: stops when the page shown changes (and, with
// read-on, starts on the new page once it is drawn), follows the line being
// heard, and ends when the page is over.
void Follow(uint64_t now);

// How long until Follow has something to do without any event (a page that
// is waiting to be read); UINT64_MAX when nothing is due.
uint64_t UntilDue(uint64_t now);

// Stops the reading and closes the audio (the window closes).
void Shutdown();

// Whether a page is being read (or, with read-on, the next one awaited), how
// many samples the audio took so far, and how many pages were started; for
// tests. Any thread.
bool Active();
uint64_t SamplesPlayed();
uint64_t ReadingsStarted();

}  // namespace read_aloud
