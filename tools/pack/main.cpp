// kalvor_pack: turns an issue folder into the archive and the directory
// source the program is compiled with.
//
//   kalvor_pack [--key=K] [--listing=FILE] [--depfile=FILE --depfile-target=T] ISSUE_DIR ARCHIVE
//               DIRECTORY_SOURCE
//
// K is the one-byte key (decimal or 0x hex, default 0xA7). FILE receives the
// directory as tab-separated lines (index, name, offset, size, pages). The
// depfile names what the packing read (the folder, its manifest and entry
// files) as the prerequisites of T, so that a build packs only after a change. An
// output is only rewritten when its content changes, so that packing on
// every build leaves the program alone when the issue did not change.
// Exit code 0, or 1 with the reasons on stderr and nothing written.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "issue.h"
#include "output.h"

namespace {

struct Options {
  uint8_t key = 0xA7;
  std::string listing;
  std::string depfile;
  std::string depfileTarget;
  std::string issueDir;
  std::string archive;
  std::string directorySource;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  std::string positional[3];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--key=")) {
      if (!pack::ParseKey(arg.substr(6), options.key)) {
        std::fprintf(stderr, "kalvor_pack: the key \"%s\" is not a number from 0 to 255\n", argv[i] + 6);
        return false;
      }
    } else if (arg.starts_with("--listing=")) {
      options.listing = std::string(arg.substr(10));
    } else if (arg.starts_with("--depfile=")) {
      options.depfile = std::string(arg.substr(10));
    } else if (arg.starts_with("--depfile-target=")) {
      options.depfileTarget = std::string(arg.substr(17));
    } else if (count < 3 && !arg.starts_with("--")) {
      positional[count++] = std::string(arg);
    } else {
      count = 4;
    }
  }
  if (count != 3) {
    std::fprintf(stderr,
                 "usage: kalvor_pack [--key=K] [--listing=FILE] [--depfile=FILE --depfile-target=T] "
                 "ISSUE_DIR ARCHIVE DIRECTORY_SOURCE\n");
    return false;
  }
  options.issueDir = positional[0];
  options.archive = positional[1];
  options.directorySource = positional[2];
  return true;
}

// A make rule: spaces in paths escaped.
std::string DepfileRule(const Options& options, const pack::Issue& issue) {
  auto escaped = [](const std::string& path) {
    std::string out;
    for (char c : path) out += c == ' ' ? std::string("\\ ") : std::string(1, c);
    return out;
  };
  const std::filesystem::path folder(options.issueDir);
  std::string rule = escaped(options.depfileTarget) + ": " + escaped(folder.string()) + " " +
                     escaped((folder / "manifest.txt").string());
  std::error_code error;
  for (const pack::PackedRow& row : issue.rows) {
    const std::filesystem::path file = folder / row.name;
    if (std::filesystem::is_regular_file(file, error)) rule += " \\\n  " + escaped(file.string());
  }
  return rule + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 1;
  pack::Issue issue = pack::ReadIssue(options.issueDir);
  for (const std::string& warning : issue.warnings)
    std::fprintf(stderr, "kalvor_pack: warning: %s\n", warning.c_str());
  if (!issue.errors.empty()) {
    for (const std::string& error : issue.errors) std::fprintf(stderr, "kalvor_pack: %s\n", error.c_str());
    std::fprintf(stderr, "kalvor_pack: %s not packed\n", options.issueDir.c_str());
    return 1;
  }
  std::string error;
  bool ok = pack::WriteIfChanged(options.archive, pack::ScrambledArchive(issue, options.key), error) &&
            pack::WriteIfChanged(options.directorySource, pack::DirectorySource(issue, options.key), error);
  if (ok && !options.listing.empty()) ok = pack::WriteIfChanged(options.listing, pack::Listing(issue), error);
  if (ok && !options.depfile.empty())
    ok = pack::WriteIfChanged(options.depfile, DepfileRule(options, issue), error);
  if (!ok) std::fprintf(stderr, "kalvor_pack: %s\n", error.c_str());
  return ok ? 0 : 1;
}
