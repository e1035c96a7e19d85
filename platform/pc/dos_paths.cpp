/*
 * Turns a DOS path into a host path by cutting it into names and walking them one at a time from a
 * start folder. At each step the walk asks the folder cache for the host spelling of a name, and
 * the cache in turn lists folders and folds case with the helpers here. The walk is by text and a
 * symbolic link ends it, which keeps the result under the drive's root. The caller owns the drive
 * strings and the result.
 */
#include "platform/pc/dos_paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/pc/charset.h"
#include "platform/pc/folder_cache.h"

namespace pc::dospath {
namespace {

constexpr uint16_t PathNotFound = 3;

std::string Parent(const std::string& folder) {
  const size_t slash = folder.rfind('/');
  return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

// The character after the prefix must be a slash, so "/dos2" is not inside "/dos". An empty folder
// holds nothing, which is how an unmapped drive C drops out.
bool Inside(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  if (path == folder) return true;
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (folder == "/" || path[folder.size()] == '/');
}

char32_t FoldCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  // 0xF7 is the division sign, not a letter; 0xFF is left alone because its capital is not 0x20
  // below it.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // Latin Extended-A pairs its letters as capital, small.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
  // In these two runs the capitals are odd: 0x13A folds to 0x139.
  if (((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) && c % 2 == 0) return c - 1;
  return c;
}

bool ValidNameByte(uint8_t b, bool wildcards) {
  if (b < 0x20) return false;
  if (b == '*' || b == '?') return wildcards;
  return b != '"' && b != '<' && b != '>' && b != '|' && b != ':';
}

}  // namespace

std::string ProcessDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
  return buffer;
}

std::string Absolute(const std::string& path) {
  std::string result = path.empty() || path[0] != '/' ? ProcessDirectory() + "/" + path : path;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool IsDirectory(const std::string& path) {
  // Follows links, unlike KindOf.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

PathKind KindOf(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return PathKind{};
  return PathKind{S_ISLNK(st.st_mode), S_ISDIR(st.st_mode)};
}

std::u32string Folded(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c;
    size_t length = charset::DecodeUtf8(utf8, i, c);
    // A malformed byte counts as one replacement character, so the loop still moves on.
    if (length == 0) {
      c = 0xFFFD;
      length = 1;
    }
    out.push_back(FoldCase(c));
    i += length;
  }
  return out;
}

bool WildcardMatch(const std::u32string& pattern, const std::u32string& name) {
  size_t p = 0, n = 0, starP = std::u32string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u32string::npos) {
      // Only the latest star is retried, taking one more character each time. "*AB" on "AAB": B
      // fails against the second A, the star takes the first A, and the rest matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  // readdir gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

uint16_t Resolve(const char* dosPath, const Drives& s, Resolved& out, bool wildcards) {
  std::string path = dosPath == nullptr ? "" : dosPath;
  std::string root = Inside(s.currentDirectory, s.driveCRoot) ? s.driveCRoot : s.programFolder;
  std::string folder = s.currentDirectory;
  if (path.size() >= 2 && path[1] == ':') {
    if ((path[0] | 0x20) != 'c' || s.driveCRoot.empty()) return PathNotFound;
    root = s.driveCRoot;
    // The current directory is on another drive, so "C:FOO" starts at the root of C.
    if (!Inside(folder, root)) folder = root;
    path.erase(0, 2);
  }
  if (path.empty()) return PathNotFound;
  if (path[0] == '\\' || path[0] == '/') folder = root;

  std::vector<std::string> names;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find_first_of("\\/", start);
    const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty names are dropped, so doubled and trailing slashes do not count.
    if (!name.empty()) names.push_back(name);
    if (end == std::string::npos) break;
    start = end + 1;
  }

  // The errors above leave out untouched; those below leave it partly filled.
  out = Resolved{};
  out.folder = folder;
  out.path = folder;
  out.exists = true;
  out.directory = true;
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    const std::string& name = names[i];
    if (name == "." || name == "..") {
      // Steps up only from strictly below the root; anywhere else ".." stays put.
      if (name == ".." && out.path != root && Inside(out.path, root)) out.path = Parent(out.path);
      out.folder = Parent(out.path);
      out.lastName = name;
      continue;
    }
    for (char ch : name) {
      if (!ValidNameByte(static_cast<uint8_t>(ch), wildcards && last)) return PathNotFound;
    }
    const std::string hostName =
        charset::BytesToUtf8(name, charset::Screen::Graphics, charset::Controls::Keep);
    const std::string match = MatchName(out.path, hostName);
    out.folder = out.path;
    out.lastName = hostName;
    // A wildcard pattern normally ends here too, leaving the folder to search in folder and the
    // pattern in lastName.
    if (match.empty()) {
      if (!last) return PathNotFound;
      out.path = Join(out.folder, hostName);
      out.exists = false;
      out.directory = false;
      return 0;
    }
    out.path = Join(out.folder, match);
    const PathKind kind = KindOf(out.path);
    if (kind.link) {
      if (!last) return PathNotFound;
      // exists stays true, but directory is false even when the link points to a folder.
      out.link = true;
      out.directory = false;
      return 0;
    }
    out.directory = kind.directory;
    if (!last && !out.directory) return PathNotFound;
  }
  return 0;
}

char DriveOf(const char* dosPath, const Drives& drives) {
  if (dosPath != nullptr && dosPath[0] != '\0' && dosPath[1] == ':') {
    // Clearing bit 0x20 makes the letter a capital: 'c' (0x63) becomes 'C' (0x43). Whether the
    // drive is mapped is not checked.
    return static_cast<char>(dosPath[0] & ~0x20);
  }
  return Inside(drives.currentDirectory, drives.driveCRoot) ? 'C' : '\0';
}

}  // namespace pc::dospath
