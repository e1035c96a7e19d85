// Reading the manifest and the headers of its built pictures.
#pragma once

#include <string>
#include <string_view>

#include "tools/textconv/convert.h"

namespace textconv {

// Manifest text: one row a line, "NAME" or "NAME slot SIZE"; '#' starts a
// comment that runs to the line end, blank lines and the title line are
// skipped. Fails with
// "FILE:LINE: reason".
bool ParseManifest(std::string_view file_name, std::string_view text, Catalogue& catalogue,
                   std::string& error);

// Width and height from the 128-byte header of a PCX file (window corners,
// inclusive). False when the header is short or not a PCX header.
bool PcxSizeOf(std::string_view header, PictureSize& size);

// For every PCX row of the catalogue whose file is in folder, records its size.
void LoadPictureSizes(const std::string& folder, Catalogue& catalogue);

}  // namespace textconv
