// kalvor_pack: turns an issue folder into the archive and the directory
// source the program is compiled with.
//
//   kalvor_pack [--key=K] [--listing=FILE] ISSUE_DIR ARCHIVE DIRECTORY_SOURCE
//
// K is the one-byte key (decimal or 0x hex, default 0xA7). FILE receives the
// directory as tab-separated lines (index, name, offset, size, pages). An
// output is only rewritten when its content changes, so that packing on
// every build leaves the program alone when the issue did not change.
// Exit code 0, or 1 with the reasons on stderr and nothing written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "issue.h"

namespace {

struct Options {
  uint8_t key = 0xA7;
  std::string listing;
  std::string issueDir;
  std::string archive;
  std::string directorySource;
};

bool ParseKey(std::string_view text, uint8_t& key) {
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty() || text.size() > 3) return false;
  unsigned value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
    if (digit >= base) return false;
    value = value * base + static_cast<unsigned>(digit);
  }
  if (value > 0xFF) return false;
  key = static_cast<uint8_t>(value);
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  std::string positional[3];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--key=")) {
      if (!ParseKey(arg.substr(6), options.key)) {
        std::fprintf(stderr, "kalvor_pack: the key \"%s\" is not a number from 0 to 255\n", argv[i] + 6);
        return false;
      }
    } else if (arg.starts_with("--listing=")) {
      options.listing = std::string(arg.substr(10));
    } else if (count < 3 && !arg.starts_with("--")) {
      positional[count++] = std::string(arg);
    } else {
      count = 4;
    }
  }
  if (count != 3) {
    std::fprintf(stderr,
                 "usage: kalvor_pack [--key=K] [--listing=FILE] ISSUE_DIR ARCHIVE DIRECTORY_SOURCE\n");
    return false;
  }
  options.issueDir = positional[0];
  options.archive = positional[1];
  options.directorySource = positional[2];
  return true;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool WriteIfChanged(const std::string& path, const std::string& bytes) {
  std::error_code error;
  if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) == bytes.size() &&
      ReadAll(path) == bytes) {
    return true;
  }
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
  std::string fresh = path + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "kalvor_pack: cannot write %s\n", fresh.c_str());
      return false;
    }
  }
  std::filesystem::rename(fresh, target, error);
  if (error) {
    std::fprintf(stderr, "kalvor_pack: cannot write %s: %s\n", path.c_str(), error.message().c_str());
    return false;
  }
  return true;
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
  bool ok = WriteIfChanged(options.archive, pack::ScrambledArchive(issue, options.key)) &&
            WriteIfChanged(options.directorySource, pack::DirectorySource(issue, options.key));
  if (ok && !options.listing.empty()) ok = WriteIfChanged(options.listing, pack::Listing(issue));
  return ok ? 0 : 1;
}
