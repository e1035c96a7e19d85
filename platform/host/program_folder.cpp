/*
 * Settles which host folder the program runs in and keeps the per-user copy of the archive
 * current. DefaultPlaces gathers the candidates from the process and its environment, and
 * ChooseProgramFolder tries them in order, stopping at the first that settles the matter. Only
 * when neither --dir nor the current directory does so is the installed archive compared with a
 * stamp file and copied if needed. Failures travel back as text in the choice, where an empty
 * error means success. WhyArchiveCannotOpen is a separate check on an archive already found.
 */
#include "platform/host/program_folder.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pc/dos_paths.h"

// The installed issue's folder, relative to the folder of the executable.
#ifndef KALVOR_DATA_FROM_BIN
#define KALVOR_DATA_FROM_BIN "../share/kalvor02"
#endif

namespace host {
namespace {

namespace fs = std::filesystem;

// The kernel's link names the running binary however it was started. An empty result makes
// DefaultPlaces leave the installed archive out.
std::string ExecutableFolder() {
  std::error_code problem;
  const fs::path self = fs::read_symlink("/proc/self/exe", problem);
  return problem ? std::string() : self.parent_path().string();
}

// What identifies one installed archive: its size and modification time.
struct Identity {
  uintmax_t size = 0;
  int64_t modified = 0;  // nanoseconds since the epoch
  bool operator==(const Identity&) const = default;
};

// Only a regular file counts, so a folder of that name is treated as no archive; on false,
// identity is left as it was.
bool IdentityOf(const std::string& path, Identity& identity) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  identity.size = static_cast<uintmax_t>(st.st_size);
  // Whole nanoseconds in one number keep times within the same second apart: 5 s and 20 ns give
  // 5000000020.
  identity.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

Identity ReadStamp(const std::string& path) {
  Identity identity;
  std::ifstream in(path);
  in >> identity.size >> identity.modified;
  // A missing or half-readable stamp yields zeros, not a partly filled identity, so an installed
  // archive dated after 1970 counts as newer.
  return in ? identity : Identity{};
}

// Copies through a temporary file beside the target, so that an interrupted
// copy never leaves half an archive under the archive's name.
std::string CopyArchive(const std::string& from, const std::string& to) {
  const std::string temporary = to + ".part";
  std::error_code problem;
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, problem);
  // copy_file carries the source's permissions over, so a read-only installed archive would give a
  // copy its owner cannot write.
  if (!problem) fs::permissions(temporary, fs::perms(0644), problem);
  if (!problem) fs::rename(temporary, to, problem);
  if (problem) {
    fs::remove(temporary);
    return "cannot copy " + from + " to " + to + ": " + problem.message();
  }
  return "";
}

// Brings the user's copy up to date with the installed archive.
std::string RefreshUserCopy(const FolderPlaces& places, std::string& note) {
  Identity installed;
  // Having no installed archive is no error: the folder is not created, and a copy already in it
  // can still be found by the caller.
  if (places.installedArchive.empty() || !IdentityOf(places.installedArchive, installed)) return "";
  std::error_code problem;
  fs::create_directories(places.userFolder, problem);
  if (problem) return "cannot create " + places.userFolder + ": " + problem.message();
  const std::string existing = FindInFolder(places.userFolder, ArchiveName);
  const Identity copiedFrom = places.copyStamp.empty() ? Identity{} : ReadStamp(places.copyStamp);
  // A copy stays unless the installed archive is later than the one stamped. With 2000 in the
  // stamp, an installed time of 1000 or 2000 keeps the copy and 3000 replaces it. The copy's own
  // time is not consulted, since the program writes into it.
  if (!existing.empty() && (copiedFrom == installed || installed.modified <= copiedFrom.modified)) return "";
  // Reusing the name found keeps a copy spelled in another case from getting a second archive
  // beside it.
  const std::string target = existing.empty() ? pc::dospath::Join(places.userFolder, ArchiveName) : existing;
  const std::string error = CopyArchive(places.installedArchive, target);
  if (!error.empty()) return error;
  // The stamp follows a successful copy; written earlier, it would make a failed copy look current
  // on the next run.
  if (!places.copyStamp.empty())
    std::ofstream(places.copyStamp) << installed.size << " " << installed.modified << "\n";
  note = existing.empty()
             ? "copied " + places.installedArchive + " to " + target
             : "the newer " + places.installedArchive + " replaced " + target + " (the settings stay)";
  return "";
}

}  // namespace

std::string DefaultDriveC(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is to be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    return (fs::path(xdgDataHome) / "kalvor02" / "drive-c").string();
  }
  if (home != nullptr && home[0] != '\0') {
    return (fs::path(home) / ".local" / "share" / "kalvor02" / "drive-c").string();
  }
  return "";
}

FolderPlaces DefaultPlaces() {
  FolderPlaces places;
  places.current = pc::dospath::ProcessDirectory();
  places.userFolder = DefaultDriveC(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!places.userFolder.empty()) {
    // The stamp lies beside drive-c, not in it, which keeps it off the program's drive C when that
    // is the per-user folder.
    places.copyStamp = (fs::path(places.userFolder).parent_path() / "installed-archive").string();
  }
  const std::string bin = ExecutableFolder();
  if (!bin.empty()) {
    // With the default relative path, a program in /usr/bin gives
    // /usr/share/kalvor02/kalvor02.DAT. The path is worked out as text only; RefreshUserCopy
    // checks that the file exists.
    places.installedArchive =
        (fs::path(bin) / KALVOR_DATA_FROM_BIN / ArchiveName).lexically_normal().string();
  }
  return places;
}

// Both names are folded before comparing, and the result keeps the spelling on disk, which a
// case-sensitive host needs to open the file.
std::string FindInFolder(const std::string& folder, const std::string& name) {
  const std::u32string wanted = pc::dospath::Folded(name);
  for (const std::string& entry : pc::dospath::FolderEntries(folder)) {
    if (pc::dospath::Folded(entry) == wanted) return pc::dospath::Join(folder, entry);
  }
  return "";
}

FolderChoice ChooseProgramFolder(const FolderPlaces& places) {
  FolderChoice choice;
  if (!places.dirOption.empty()) {
    choice.folder = pc::dospath::Absolute(places.dirOption);
    if (!pc::dospath::IsDirectory(choice.folder)) {
      choice.error = "--dir: " + places.dirOption + " is not a folder";
      return choice;
    }
    choice.searched = {choice.folder + " (--dir)"};
    // A folder given with --dir is final: without the archive it is still chosen, and no other
    // place is tried.
    choice.archiveFound = !FindInFolder(choice.folder, ArchiveName).empty();
    return choice;
  }
  const std::string current = pc::dospath::Absolute(places.current);
  // The current directory stays the choice if no place holds the archive.
  choice.folder = current;
  choice.searched.push_back(current + " (the current directory)");
  if (!FindInFolder(current, ArchiveName).empty()) {
    choice.archiveFound = true;
    return choice;
  }
  if (places.userFolder.empty()) return choice;
  // This must come before the search of the per-user folder below, as it may be what puts the
  // archive there.
  choice.error = RefreshUserCopy(places, choice.note);
  if (!choice.error.empty()) return choice;
  choice.searched.push_back(places.userFolder + " (the per-user folder)");
  if (!places.installedArchive.empty())
    choice.searched.push_back(places.installedArchive + " (the installed issue)");
  if (!FindInFolder(places.userFolder, ArchiveName).empty()) {
    choice.folder = pc::dospath::Absolute(places.userFolder);
    choice.archiveFound = true;
  }
  return choice;
}

std::string FolderRules() {
  // Lines of at most 72 columns: the manual page indents them by seven.
  return "The program's folder is its current directory, where the archive is\n"
         "written while it runs and where its settings (kalvor02.CFG), F2\n"
         "exports, KIMENT and screenshots go. It is, in this order:\n"
         "  1. DIR of --dir=DIR;\n"
         "  2. the current directory, when it holds kalvor02.DAT;\n"
         "  3. the per-user folder $XDG_DATA_HOME/kalvor02/drive-c (default\n"
         "     ~/.local/share/kalvor02/drive-c), into which the installed\n"
         "     archive is copied, and copied again when a newer one is installed.\n"
         "Without --drive-c, drive C:\\ is the per-user folder, created when\n"
         "needed. The window's scale and fullscreen choice are kept in\n"
         "$XDG_CONFIG_HOME/kalvor02/window.conf (default\n"
         "~/.config/kalvor02/window.conf).\n";
}

std::string WhyArchiveCannotOpen(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (access(path.c_str(), R_OK | W_OK) == 0) return "";
  // The program clears a read-only attribute before it opens the archive,
  // which works for a file of one's own on a writable file system.
  struct statvfs volume;
  // Clearing the read-only attribute fails on such a volume even for the file's owner, so it is
  // ruled out before ownership is allowed to excuse a missing write permission.
  const bool readOnlyVolume = statvfs(path.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY) != 0;
  if (st.st_uid == geteuid() && !readOnlyVolume && access(path.c_str(), R_OK) == 0) return "";
  if (readOnlyVolume) return "it is on a read-only file system";
  return "permission denied";
}

}  // namespace host
