// Turns the readable UTF-8 source of one issue text into the exact bytes of
// its archive entry, refusing everything the reader could not show as meant.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "reader/screen_layout.h"

namespace textconv {

struct PictureSize {
  int width = 0;
  int height = 0;
};

// What a text may point at: the rows of the manifest, and the sizes
// of the pictures that have been built.
struct Catalogue {
  std::set<std::string> names;
  std::map<std::string, PictureSize> pictures;
};

struct Conversion {
  bool ok = false;
  std::string bytes;  // title line and body, every line ended by CR LF
  int pages = 0;      // 18-line pages the body fills
  std::string error;  // "FILE:LINE: reason" when refused
};

// file_name only labels the messages.
Conversion ConvertText(std::string_view file_name, std::string_view source, const Catalogue& catalogue);

// The reader's page and its tables.
constexpr int kMaxColumns = 78;
constexpr int kMaxTitle = 60;
constexpr int kMaxLinksPerPage = 150;
constexpr int kMaxPicturesPerPage = 20;

}  // namespace textconv
