// The three kinds of picture an issue holds, by how the program shows them:
// which palette entries each may use and which sizes it can show.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class PictureKind {
  Page,    // placed in a text page; brings its colours for entries 1 to 146
  Screen,  // the frame behind the pages and what is drawn with its colours
  View,    // opened alone through a link, or the title screen; all 256 entries
};

struct KindRules {
  PictureKind kind;
  std::string_view option;   // --page, --screen, --view
  std::string_view what;     // for messages
  std::string_view entries;  // the range in words, for messages
  int maxWidth;
  int maxHeight;
  bool exactSize;  // the largest size is the only one (the frame)
};

const KindRules& RulesOf(PictureKind kind);
// False when option is none of the three.
bool KindOfOption(std::string_view option, PictureKind& kind);
// The palette entries a picture of the kind may use.
bool EntryAllowed(PictureKind kind, int entry);
std::vector<int> AllowedEntries(PictureKind kind);

// The frame's text background: entry 0 of a screen picture, kept black so
// that page text stays readable on it.
constexpr int TextBackgroundEntry = 0;
