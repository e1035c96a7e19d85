// The files that the program saves into its folder, offered on the page as
// downloads, and the folder written to the browser's storage after each save.
#pragma once

#include <string>

namespace web_downloads {

// Remembers what the folder holds now; empty: nothing is watched.
void WatchFolder(const std::string& folder);
// Offers what is new or changed since the last look as one download, and
// writes the folder to the browser's storage when anything in it changed (or
// the program says it wrote).
void OfferNewFiles(bool programWrote = false);

}  // namespace web_downloads
