// The picture and link commands of a text entry, read through the markup
// walk as the reader reads them, with the line each stands on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MarkupCommand {
  enum class Kind { Picture, Link };
  Kind kind = Kind::Link;
  std::string name;  // upper-cased, at most 12 characters, as the reader keeps it
  long page = 0;     // a link's page as the reader takes it (0 and 1 both mean the first)
  bool pageGiven = false;
  int line = 0;  // line of the entry, the title line being 1
};

struct ScannedText {
  std::vector<MarkupCommand> commands;
};

ScannedText ScanMarkup(std::string_view text);
