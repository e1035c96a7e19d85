// kalvor_spellwords FILE...: the words of readable issue texts for a speller,
// one a line: "FILE<TAB>PLACE<TAB>WORD<TAB>PARTS", PLACE being "title" or
// "page P line L", PARTS the word's hyphenated parts separated by spaces.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/spellwords/words.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: kalvor_spellwords FILE...\n";
    return 2;
  }
  for (int a = 1; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    if (!in) {
      std::cerr << argv[a] << ": cannot read\n";
      return 1;
    }
    std::ostringstream all;
    all << in.rdbuf();
    const std::string name = std::filesystem::path(argv[a]).filename().string();
    for (const spellwords::Word& w : spellwords::WordsOf(all.str())) {
      std::cout << name << '\t';
      if (w.page == 0)
        std::cout << "title";
      else
        std::cout << "page " << w.page << " line " << w.line;
      std::cout << '\t' << w.text << '\t';
      for (size_t i = 0; i < w.parts.size(); ++i) std::cout << (i ? " " : "") << w.parts[i];
      std::cout << '\n';
    }
  }
  return 0;
}
