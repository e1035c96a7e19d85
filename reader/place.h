// The place on screen as the host addresses it: the reader tells the host
// each text and page it shows, and opens the places the host asks for, at
// the start and later, as a link to them would.
#pragma once

#include <cstdint>

#include "base/pstring.h"
#include "platform/platform.h"

// Not a key: the reader's wait hands this back when the host asks for a
// place (no keyboard gives this scan code).
constexpr keys::BiosKey AskedPlaceCommand{0, 0xFE};

// Whether the host asked to start at a place. When it did, name (upper case)
// and page are the text to open, or name is empty when the host's name is no
// text the reader can open (the main menu opens then).
bool AskedStartPlace(String255& name, uint16_t& page);
// Tells the host the text and page on screen and how the history moved.
void TellPlaceShown();
// True when the host asks for a place now; it is kept for OpenAskedPlace.
bool PlaceAsked();
// The asked place opens as a link to it would (the place on screen goes on
// the history); a name that is no text opens the main menu; the place on
// screen itself, nothing.
void OpenAskedPlace();
