// kalvor_shotcheck CHECKS SHOTS_DIR: runs every check of the file CHECKS
// (one a line; blank lines and lines starting with # are skipped) against
// the screenshots in SHOTS_DIR. Prints each failing check with its line
// number; exit code 0 when all hold, 1 when one fails, 2 for a malformed
// file.
#include <cstdio>
#include <fstream>
#include <string>

#include "checks.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kalvor_shotcheck CHECKS SHOTS_DIR\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "kalvor_shotcheck: cannot read %s\n", argv[1]);
    return 2;
  }
  int result = 0;
  int number = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    bool malformed = false;
    std::string failure = RunCheck(line.substr(first), argv[2], malformed);
    if (failure.empty()) continue;
    std::printf("%s:%d: %s\n", argv[1], number, failure.c_str());
    if (malformed) return 2;
    result = 1;
  }
  return result;
}
