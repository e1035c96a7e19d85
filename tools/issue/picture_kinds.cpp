/*
 * Keeps the rules of the three picture kinds in one table, searched by kind or by command-line
 * option, and decides which entry numbers each kind may take. The ranges in the table are only
 * text; EntryAllowed applies them, so a change of range belongs in both.
 */
#include "picture_kinds.h"

#include "reader/screen_layout.h"

namespace {

// A page picture starts at a text cell: the text area is 78 columns of cells
// by the lines of a page.
constexpr int PageColumns = 78;

const KindRules Rules[] = {
    {PictureKind::Page, "--page", "a page picture", "1-146", PageColumns* CellWidth, LinesPerPage* CellHeight,
     false},
    {PictureKind::Screen, "--screen", "a screen picture", "0 and 157-255", 640, 480, true},
    {PictureKind::View, "--view", "a picture shown alone", "0-255", 640, 480, false},
};

}  // namespace

const KindRules& RulesOf(PictureKind kind) {
  for (const KindRules& rules : Rules) {
    if (rules.kind == kind) return rules;
  }
  // A kind without a row gets the page rules, so the reference is always valid.
  return Rules[0];
}

bool KindOfOption(std::string_view option, PictureKind& kind) {
  for (const KindRules& rules : Rules) {
    if (rules.option == option) {
      kind = rules.kind;
      return true;
    }
  }
  // kind keeps its old value here.
  return false;
}

bool EntryAllowed(PictureKind kind, int entry) {
  switch (kind) {
    case PictureKind::Page:
      return entry >= 1 && entry <= 146;
    case PictureKind::Screen:
      return entry == TextBackgroundEntry || (entry >= 157 && entry <= 255);
    case PictureKind::View:
      return entry >= 0 && entry <= 255;
  }
  return false;
}

// Asks EntryAllowed about 0 to 255, so the list is ascending.
std::vector<int> AllowedEntries(PictureKind kind) {
  std::vector<int> entries;
  for (int entry = 0; entry < 256; ++entry) {
    if (EntryAllowed(kind, entry)) entries.push_back(entry);
  }
  return entries;
}
