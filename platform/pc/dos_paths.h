// DOS paths on host folders: drive C and the current directory, names matched
// without regard to case, and DOS wildcards. Used by the DOS file services.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::dospath {

// Where the machine's drives are on the host: absolute folders.
struct Drives {
  const std::string& driveCRoot;  // empty: there is no drive C
  const std::string& currentDirectory;
  // The folder the program started in: the root of the current drive when
  // that is not drive C.
  const std::string& programFolder;
};

// A DOS path in host terms.
struct Resolved {
  std::string folder;    // host folder holding the last name
  std::string path;      // host path of the named file or folder
  std::string lastName;  // the last name as the program gave it (UTF-8)
  bool exists = false;
  bool directory = false;
  // The name is a symbolic link: it is never followed, and nothing is made
  // through it. A link inside a path makes the path lead nowhere.
  bool link = false;
};

// Every path stays inside its drive's folder: ".." at a root stays there.
// 0, or 3 for a path that leads nowhere (a missing folder, an unknown drive,
// drive C without a mapping, a character DOS does not allow in names). A
// missing last name is no error here: exists is false, and path is where a
// file of that name would be made. With wildcards, * and ? may appear in the
// last name.
uint16_t Resolve(const char* dosPath, const Drives& drives, Resolved& out, bool wildcards = false);

// The drive a DOS path is on: its letter, or the current drive ('C' when the
// current directory lies on drive C, else 0).
char DriveOf(const char* dosPath, const Drives& drives);

std::string ProcessDirectory();
// An absolute host path without a trailing slash.
std::string Absolute(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);
bool IsDirectory(const std::string& path);
// What a host path is, from one look at it without following a link: a
// link, a folder, or neither (also when it is not there).
struct PathKind {
  bool link = false;
  bool directory = false;
};
PathKind KindOf(const std::string& path);
// The names in a host folder, sorted, without "." and "..".
std::vector<std::string> FolderEntries(const std::string& folder);
// A name with its letters folded to one case, for comparing.
std::u32string Folded(const std::string& utf8);
// DOS wildcards on folded names: * any run of characters, ? one character.
bool WildcardMatch(const std::u32string& pattern, const std::u32string& name);

}  // namespace pc::dospath
