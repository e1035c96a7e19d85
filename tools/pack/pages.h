// The page count of a text entry, as the reader pages it.
#pragma once

#include <cstdint>
#include <string_view>

namespace pack {

constexpr int64_t LinesPerPage = 18;

struct PageCount {
  int64_t pages = 1;
  bool unclosedCommand = false;  // a picture or link command runs to the end of the text
};

// The body starts after the title line's CR and the byte behind it; every
// further CR ends a line (the byte behind it is skipped unseen), and a last
// line without CR LF counts too. The contents of picture and link commands
// are names, not text, so a CR inside them ends no line. An empty body gives
// one (empty) page, the page the reader shows for it.
PageCount CountPages(std::string_view text);

}  // namespace pack
