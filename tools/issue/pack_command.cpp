// kalvor02-issue pack DIR OUT [--key=K]
#include <cstdio>
#include <string>

#include "commands.h"
#include "issue_folder.h"
#include "tools/pack/issue.h"
#include "tools/pack/output.h"

// Returns 2 for a bad command line and 1 for an issue with errors or a failed write. No output is
// touched until the whole issue has been read without errors.
int RunPack(const Words& words) {
  Words positional;
  uint8_t key = 0xA7;
  for (const std::string& word : words) {
    if (word.starts_with("--key=")) {
      // If --key is given more than once, the last one counts.
      if (!pack::ParseKey(word.substr(6), key)) {
        std::fprintf(stderr, "the key \"%s\" is not a number from 0 to 255 (decimal or 0x hex)\n",
                     word.substr(6).c_str());
        return 2;
      }
    } else if (word.starts_with("--")) {
      // An unknown option empties the list, so the count check below fails and the help is shown.
      positional.clear();
      break;
    } else {
      positional.push_back(word);
    }
  }
  if (positional.size() != 2) {
    std::fputs(HelpOf("pack").c_str(), stderr);
    return 2;
  }
  const fs::path folder = positional[0], out = positional[1];
  pack::Issue issue = pack::ReadIssue(folder.string());
  // Warnings are printed but do not stop the packing; only errors do.
  for (const std::string& warning : issue.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  if (!issue.errors.empty()) {
    for (const std::string& error : issue.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::fprintf(stderr, "%s: not packed (kalvor02-issue check %s lists everything to mend)\n",
                 folder.c_str(), folder.c_str());
    return 1;
  }
  std::string error;
  // The && chain ends at the first failed write, so error belongs to that file, and files before
  // it stay written. The archive and the directory source must get the same key: one is scrambled
  // with it, the other records it as ArchiveKey.
  bool ok =
      pack::WriteIfChanged((out / "kalvor02.DAT").string(), pack::ScrambledArchive(issue, key), error) &&
      pack::WriteIfChanged((out / "kalvor02_directory.cpp").string(), pack::DirectorySource(issue, key),
                           error) &&
      pack::WriteIfChanged((out / "directory.txt").string(), pack::Listing(issue), error);
  if (!ok) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %zu rows packed into %s\n", folder.c_str(), issue.rows.size(),
              (out / "kalvor02.DAT").c_str());
  return 0;
}
