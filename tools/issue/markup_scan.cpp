/*
 * Runs the reader's own markup walk over a text entry and collects its picture and link commands
 * in text order, passing over other items.
 */
#include "markup_scan.h"

#include "reader/markup_walk.h"

ScannedText ScanMarkup(std::string_view text) {
  ScannedText scanned;
  MarkupWalk walk = StartMarkupWalk(text);
  for (MarkupItem item = NextMarkupItem(walk); item.Kind != MarkupItemKind::End;
       item = NextMarkupItem(walk)) {
    if (item.Kind != MarkupItemKind::Picture && item.Kind != MarkupItemKind::Link) continue;
    MarkupCommand found;
    found.kind =
        item.Kind == MarkupItemKind::Picture ? MarkupCommand::Kind::Picture : MarkupCommand::Kind::Link;
    found.name = std::string(item.Name.view());
    found.page = item.Page;
    found.pageGiven = item.PageGiven;
    // The walk counts lines from 0; the title line becomes 1.
    found.line = static_cast<int>(item.Line) + 1;
    scanned.commands.push_back(found);
  }
  return scanned;
}
