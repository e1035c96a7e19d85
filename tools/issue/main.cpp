// kalvor02-issue: the authoring command for issues of the reader program.
#include <cstdio>
#include <string>

#include "commands.h"

namespace {

struct Subcommand {
  const char* name;
  int (*run)(const Words&);
};

// main takes the first entry whose name equals the first word.
const Subcommand Subcommands[] = {
    {"new", RunNew}, {"text", RunText}, {"picture", RunPicture}, {"check", RunCheck}, {"pack", RunPack},
};

// Finds the request anywhere among the words, not just in front.
bool AsksForHelp(const Words& words) {
  for (const std::string& word : words) {
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const Words all(argv + 1, argv + argc);
  if (all.empty() || all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    const std::string topic = all.size() > 1 ? all[1] : "";
    const std::string help = HelpOf(topic);
    // Help that was asked for goes to stdout, and to stderr when there were no words at all. An
    // unknown topic shows the overview but still returns 2.
    std::fputs((help.empty() ? HelpOf("") : help).c_str(), all.empty() ? stderr : stdout);
    return all.empty() || help.empty() ? 2 : 0;
  }
  // The empty case has returned above, so there is a first word to skip.
  const Words rest(all.begin() + 1, all.end());
  for (const Subcommand& subcommand : Subcommands) {
    if (all[0] != subcommand.name) continue;
    // Tested before run, so "pack a b --help" packs nothing.
    if (AsksForHelp(rest)) {
      std::fputs(HelpOf(all[0]).c_str(), stdout);
      return 0;
    }
    return subcommand.run(rest);
  }
  std::fprintf(stderr, "kalvor02-issue: no command \"%s\"; kalvor02-issue --help lists them\n",
               all[0].c_str());
  return 2;
}
