// The page count of a text entry, as the reader pages it.
#pragma once

#include <cstdint>
#include <string_view>

namespace pack {

struct PageCount {
  int64_t pages = 1;
  bool unclosedCommand = false;  // a picture or link command meets a CR or the text's end
};

// The body's lines (BodyLines of the markup walk) on pages of the reader's
// LinesPerPage; an empty body gives one (empty) page, the page the reader
// shows. A picture or link command that a CR cuts off ends its line as any CR
// does, and is reported.
PageCount CountPages(std::string_view text);

}  // namespace pack
