// The page count of a text entry, as the reader pages it.
#pragma once

#include <cstdint>
#include <string_view>

namespace pack {

constexpr int64_t LinesPerPage = 18;

struct PageCount {
  int64_t pages = 1;
  bool unclosedCommand = false;  // a picture or link command meets a CR or the text's end
};

// The body starts after the title line's CR and the byte behind it; every
// further CR ends a line (the byte behind it is skipped unseen), and a last
// line without CR LF counts too. A picture or link command's name runs to its
// closing quote; a CR before that leaves it unclosed and ends the line as any
// CR does. An empty body gives one (empty) page, the page the reader shows.
PageCount CountPages(std::string_view text);

}  // namespace pack
