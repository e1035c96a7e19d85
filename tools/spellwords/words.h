// The words of one readable issue text that a speller should see: the markup
// commands, link targets, code listings and code identifiers left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spellwords {

struct Word {
  int page = 0;  // 0 for the title line
  int line = 0;  // 1..18 on its page; 0 for the title
  std::string text;
  // A hyphenated word in its parts, the ones after a hyphen in small letters:
  // a speller that refuses the whole can check them one by one.
  std::vector<std::string> parts;
};

// source is the UTF-8 text of issue/texts/NAME.txt.
std::vector<Word> WordsOf(std::string_view source);

}  // namespace spellwords
