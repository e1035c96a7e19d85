/*
 * Produces the tables of each page in two independent ways and words the first mismatch.
 * ReaderPageTables runs the real reader on a one-entry archive, turns pages with PgDn and copies
 * the global link and picture rows at a check event on each page. WalkedPageTables sends the items
 * of the markup walk through PageFill, which imitates the drawing without a screen.
 * FirstDifference then compares the two results page by page.
 */
#include "page_tables.h"

#include <string_view>

#include "platform/platform.h"
#include "reader/markup.h"
#include "reader/markup_walk.h"
#include "reader/screen_layout.h"
#include "reader_screen.h"

namespace {

// DrawPage counts the picture rows back to 0 as it shows them; a row it
// wrote has an X of a text column, never this one.
constexpr uint16_t UnwrittenX = 0xFFFF;

// Must run before each page is drawn: with the picture count gone, the mark in X is what tells
// this page's rows from leftovers of the page before.
void MarkPictureRowsUnwritten() {
  for (uint8_t n = 1; n <= MaxPictures; ++n) PictureRow(n) = PictureEntry{{}, UnwrittenX, 0};
}

PageTables TablesOnScreen() {
  PageTables tables;
  for (uint8_t n = 1; n <= Reader.LinkCount; ++n) tables.links.push_back(LinkRow(n));
  // Rows fill from 1 upwards, so the first marked one ends the list: after two pictures, row 3
  // still holds UnwrittenX and two rows are copied.
  for (uint8_t n = 1; n <= MaxPictures && PictureRow(n).X != UnwrittenX; ++n) {
    tables.pictures.push_back(PictureRow(n));
  }
  return tables;
}

// What DrawPage does with each item, page by page, the colours carried over
// from one page to the next as PgDn carries them.
struct PageFill {
  std::vector<PageTables> pages;
  uint8_t colour = NormalColour;
  uint8_t savedColour = NormalColour;
  // Set while the latest link found the table full, so that its label and end are not credited to
  // the last link stored.
  bool linkDropped = false;

  PageTables& Page() { return pages.back(); }
  // Tells whether the last row may still be extended. On a new page it is false until a link
  // starts there, so a label running over the page end leaves the earlier row as it was.
  bool LinkOpen() { return !Page().links.empty() && !linkDropped; }

  void Take(const MarkupItem& item, std::string_view text, uint8_t line) {
    switch (item.Kind) {
      case MarkupItemKind::Picture:
        if (Page().pictures.size() < MaxPictures) {
          Page().pictures.push_back(PictureEntry{item.Name, ColumnX(item.Column), LineY(line)});
        }
        break;
      case MarkupItemKind::Link:
        // The colour changes even for a link that is dropped, since its label is still drawn as
        // one.
        savedColour = colour;
        colour = LinkColour;
        linkDropped = Page().links.size() >= MaxLinks;
        if (!linkDropped) {
          LinkEntry row{};
          row.Target = item.Name;
          row.Page = item.Page;
          // The end equals the start until LabelEnd moves it, and stays so when the label ends on
          // a later page.
          row.Line = row.EndLine = line;
          row.Column = row.EndColumn = item.Column;
          Page().links.push_back(row);
        }
        break;
      case MarkupItemKind::LabelEnd:
        if (LinkOpen()) {
          Page().links.back().EndLine = line;
          Page().links.back().EndColumn = item.Column;
        }
        // Done whether or not a row was open, so a label begun on the page before also gives its
        // colour back.
        colour = savedColour;
        break;
      case MarkupItemKind::Colour:
        colour = ColourOfDigit(item.Code);
        break;
      case MarkupItemKind::Characters:
        // LinkOpen stays true after the label has ended, so the colour is what keeps later text
        // out. A colour code inside a label stops the collecting in the same way.
        if (colour == LinkColour && LinkOpen())
          Append(Page().links.back().Label, text.substr(item.Offset, item.Length));
        // Text colour 1 is the highlight's, which the next character ends.
        if (colour == HitColour && item.Length > 0) colour = NormalColour;
        break;
      default:
        break;
    }
  }
};

bool SameLink(const LinkEntry& a, const LinkEntry& b) {
  return a.Target == b.Target && a.Label == b.Label && a.Page == b.Page && a.Line == b.Line &&
         a.Column == b.Column && a.EndLine == b.EndLine && a.EndColumn == b.EndColumn;
}

std::string Describe(const LinkEntry& l) {
  return "link to " + std::string(l.Target.view()) + " page " + std::to_string(l.Page) + " at line " +
         std::to_string(l.Line) + " column " + std::to_string(l.Column) + " to line " +
         std::to_string(l.EndLine) + " column " + std::to_string(l.EndColumn) + " label \"" +
         std::string(l.Label.view()) + "\"";
}

std::string Describe(const PictureEntry& p) {
  return "picture " + std::string(p.Name.view()) + " at (" + std::to_string(p.X) + ", " +
         std::to_string(p.Y) + ")";
}

}  // namespace

std::vector<PageTables> ReaderPageTables(const std::string& text, uint16_t pages, pc::MachineConfig config) {
  StartReader({{"A.TXT", text, pages}}, config);
  std::vector<PageTables> drawn;
  std::vector<InputEvent> events;
  // Page 1 is drawn without a key, so three pages give check, PgDn, check, PgDn, check. A count of
  // 0 is treated as one page.
  for (uint16_t page = 1; page <= (pages < 1 ? 1 : pages); ++page) {
    if (page > 1) events.push_back(ExtendedKeyEvent(keys::PageDown.scan));
    events.push_back(CheckEvent([&drawn] {
      // Copy first, then mark: the other order would erase the pictures just drawn.
      drawn.push_back(TablesOnScreen());
      MarkPictureRowsUnwritten();
    }));
  }
  MarkPictureRowsUnwritten();
  RunReaderWith("A.TXT", 0, 0, events);
  return drawn;
}

std::vector<PageTables> WalkedPageTables(const std::string& text, uint16_t pages) {
  const uint16_t count = pages < 1 ? 1 : pages;
  PageFill fill;
  fill.pages.resize(1);
  MarkupWalk walk = StartMarkupWalk(text);
  for (MarkupItem item = NextMarkupItem(walk); item.Kind != MarkupItemKind::End;
       item = NextMarkupItem(walk)) {
    const uint32_t page = (item.Line - 1) / LinesPerPage + 1;
    // Items behind the last counted page are left out, as the reader is never paged there.
    if (page > count) break;
    // One item can lie several pages on; the pages skipped get empty tables. The dropped mark is
    // cleared with each new table, while the colours carry over.
    while (fill.pages.size() < page) {
      fill.pages.emplace_back();
      fill.linkDropped = false;
    }
    fill.Take(item, text, static_cast<uint8_t>((item.Line - 1) % LinesPerPage + 1));
  }
  // Adds empty tables for pages after the last item, so that the size matches the reader's.
  fill.pages.resize(count);
  return fill.pages;
}

std::string FirstDifference(const std::vector<PageTables>& reader, const std::vector<PageTables>& walked) {
  if (reader.size() != walked.size()) {
    return "the reader drew " + std::to_string(reader.size()) + " pages, the walk has " +
           std::to_string(walked.size());
  }
  for (size_t p = 0; p < reader.size(); ++p) {
    const std::string page = "page " + std::to_string(p + 1) + ": ";
    const PageTables& r = reader[p];
    const PageTables& w = walked[p];
    // Runs to the longer list, and the two checks for a missing row come before any access: with 2
    // links against 3, the third is reported as lacking.
    for (size_t i = 0; i < r.links.size() || i < w.links.size(); ++i) {
      if (i >= r.links.size()) return page + "the reader lacks the " + Describe(w.links[i]);
      if (i >= w.links.size()) return page + "the walk lacks the " + Describe(r.links[i]);
      if (!SameLink(r.links[i], w.links[i])) {
        return page + "the reader has the " + Describe(r.links[i]) + ", the walk the " + Describe(w.links[i]);
      }
    }
    for (size_t i = 0; i < r.pictures.size() || i < w.pictures.size(); ++i) {
      if (i >= r.pictures.size()) return page + "the reader lacks the " + Describe(w.pictures[i]);
      if (i >= w.pictures.size()) return page + "the walk lacks the " + Describe(r.pictures[i]);
      const PictureEntry& a = r.pictures[i];
      const PictureEntry& b = w.pictures[i];
      if (!(a.Name == b.Name && a.X == b.X && a.Y == b.Y)) {
        return page + "the reader has the " + Describe(a) + ", the walk the " + Describe(b);
      }
    }
  }
  return "";
}
