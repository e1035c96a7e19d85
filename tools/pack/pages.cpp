/*
 * Counts a text entry's pages by running the reader's markup walk to its end, noting unclosed
 * commands on the way.
 */
#include "pages.h"

#include "reader/markup_walk.h"
#include "reader/screen_layout.h"

namespace pack {

PageCount CountPages(std::string_view text) {
  PageCount count;
  MarkupWalk walk = StartMarkupWalk(text);
  MarkupItem item = NextMarkupItem(walk);
  for (; item.Kind != MarkupItemKind::End; item = NextMarkupItem(walk)) {
    if (item.Kind == MarkupItemKind::Unclosed) count.unclosedCommand = true;
  }
  const int64_t lines = BodyLinesAtEnd(item);
  // Rounds up, so LinesPerPage + 1 lines make two pages.
  count.pages = lines == 0 ? 1 : (lines + LinesPerPage - 1) / LinesPerPage;
  return count;
}

}  // namespace pack
