// Reading a text page by page: the reader loop.
#pragma once

#include <cstdint>

#include "base/pstring.h"

// Opens the text name at page (0 and 1: the first) with link selected (0: the
// first), shows it until the user goes elsewhere, and returns the next target;
// page and link then give where to open it.
String255 RunReader(const String255& name, uint16_t& page, uint16_t& link);
// The opening of RunReader on its own: the text name loaded, its title shown,
// the reading position skipped to page (not parsed), link selected; no page
// drawn yet.
void OpenText(const String255& name, uint16_t page, uint16_t link);
