// Where the program lives: the host folder that is its DOS current directory,
// chosen in this order: --dir; the current directory when it holds the
// archive; a per-user folder holding a copy of the installed archive (the
// program writes into its archive, so it never runs on the shared copy).
#pragma once

#include <string>
#include <vector>

namespace host {

inline constexpr const char* ArchiveName = "kalvor02.DAT";

// The places the choice looks at. Empty strings stand for places that do not
// exist on this machine.
struct FolderPlaces {
  std::string dirOption;         // --dir as given
  std::string current;           // the process's current directory
  std::string userFolder;        // the per-user folder (also drive C by default)
  std::string installedArchive;  // the archive an installation put in share/
  std::string copyStamp;         // records which installed archive the user's copy came from
};

struct FolderChoice {
  std::string folder;                 // absolute; the program's current directory
  bool archiveFound = false;          // the archive is in folder
  std::vector<std::string> searched;  // what was looked at, for the message when it is absent
  std::string note;                   // what was done on the way (a copy), or ""
  std::string error;                  // a refusal (--dir is not a folder, a failed copy)
};

// The places of this run: the process's directory, $XDG_DATA_HOME (or
// ~/.local/share), and share/kalvor02 beside the executable's bin folder.
FolderPlaces DefaultPlaces();

// The per-user folder: $XDG_DATA_HOME/kalvor02/drive-c (when that is an
// absolute path), else $HOME/.local/share/kalvor02/drive-c; empty when
// neither is set. It is also drive C unless --drive-c says otherwise.
std::string DefaultDriveC(const char* xdgDataHome, const char* home);

// Chooses the folder; with the per-user folder, first creates it and copies
// the installed archive there when the copy is missing or the installed one
// is newer than the one it was made from (the settings file stays).
FolderChoice ChooseProgramFolder(const FolderPlaces& places);

// The rules above in words, for --help and the manual page.
std::string FolderRules();

// The host path of a file in folder whose name matches without regard to
// case (as the DOS services match it), or "" when there is none.
std::string FindInFolder(const std::string& folder, const std::string& name);

// Why the archive at path, which exists, cannot be opened for reading and
// writing even after its read-only attribute is cleared; "" when it can.
std::string WhyArchiveCannotOpen(const std::string& path);

}  // namespace host
