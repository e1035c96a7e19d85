// PCX pictures out of the archive, decoded straight into the screen with
// their colours.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/palette.h"

// A name in no directory row, or an entry too short for a header, the data
// marker and a palette, draws nothing and changes no colour; ViewPicture then
// returns at once, without a wait. Decoding stops at the end of the screen of
// the current mode and where the entry's data (or the archive) ends;
// ShowPictureAt also stops after the header's number of rows.
void ShowPictureAt(std::string_view name, uint16_t x, uint16_t y, bool withPalette);
void ShowFullScreenPicture(std::string_view name);
// A picture page: a full-screen picture in its own mode, a smaller one
// centred in the smallest mode it fits, on black. False when name is no
// picture (nothing changed).
bool ShowPicturePage(std::string_view name);
