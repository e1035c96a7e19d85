// The subcommands of kalvor02-issue. Each takes the words after its name and
// returns the exit code: 0 done, 1 refused (the reasons are on stderr), 2 a
// wrong command line.
#pragma once

#include <string>
#include <vector>

using Words = std::vector<std::string>;

int RunNew(const Words& words);
int RunText(const Words& words);
int RunPicture(const Words& words);
int RunCheck(const Words& words);
int RunPack(const Words& words);

// The help of one subcommand, or of the whole command for an empty name;
// empty when there is no such subcommand.
std::string HelpOf(const std::string& subcommand);
