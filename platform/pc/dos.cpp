// DOS file services over host folders: DOS paths with a drive C mapping and
// case-insensitive names, DOS error numbers, file attributes, 20 handles,
// the command line, the exit code, and injected faults for tests. Paths are
// turned into host paths by dos_paths.cpp.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/pc/charset.h"
#include "platform/pc/dos_paths.h"
#include "platform/pc/folder_cache.h"
#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

// DOS error numbers.
enum : uint16_t {
  // These go back to the program as the result of a call; 0 means success, so no error uses it.
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  InvalidAccessCode = 12,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  SharingViolation = 32,
  SeekError = 25,
};

// Sizes the handle table, so a program can hold handles 5 to 24; a further open fails with
// TooManyOpenFiles.
constexpr size_t MaximumOpenFiles = 20;
// Handles 0 to 4 belong to the standard devices.
constexpr platform::DosHandle FirstFileHandle = 5;
// The read-only bit is left out on purpose: it is read from the host file's permissions each time,
// and a second copy here could disagree with them.
constexpr uint16_t RememberedBits =
    platform::DosAttrHidden | platform::DosAttrSystem | platform::DosAttrArchive;

// One slot of the handle table. A negative fd marks the slot as free; access keeps the mode of the
// open, which DosRead and DosWrite check before they touch the descriptor.
struct OpenFile {
  int fd = -1;
  uint8_t access = 0;
};

struct Fault {
  DosOperation operation;
  uint32_t remaining;
  uint16_t error;  // 0: the process is killed
};

struct DosState {
  std::string driveCRoot;        // absolute host folder, or empty
  std::string currentDirectory;  // absolute host folder
  std::string programFolder;     // the current directory at the start
  std::vector<std::string> parameters;
  std::array<OpenFile, MaximumOpenFiles> files;
  // Hidden, system and archive bits set by the program, per host path; the
  // read-only bit lives in the host file's permissions.
  std::map<std::string, uint16_t> attributes;
  std::vector<Fault> faults;
  bool diskLimited = false;
  uint64_t diskRoom = 0;  // bytes that still fit when diskLimited
  int lastExitCode = -1;
  std::vector<std::string> created;  // host paths, since the last TakeCreatedFiles
};

using dospath::Resolved;

// Before the first reset the machine starts in the process's directory.
DosState& State() {
  // Built on first use, so the file services also work before any ResetDos. Drive C has no folder
  // then, and a path with a drive letter is refused.
  static DosState state = [] {
    DosState initial;
    initial.currentDirectory = dospath::ProcessDirectory();
    initial.programFolder = initial.currentDirectory;
    return initial;
  }();
  return state;
}

// Built anew from the state for each path, so a change of directory counts from the next call on.
dospath::Drives MachineDrives() {
  return {State().driveCRoot, State().currentDirectory, State().programFolder};
}

// Returns 0 or a DOS error. A missing last name is no error here: out.exists is false then, and
// each caller decides what that means. Only DosFindFirst asks for wildcards.
uint16_t Resolve(const char* dosPath, Resolved& out, bool wildcards = false) {
  return dospath::Resolve(dosPath, MachineDrives(), out, wildcards);
}

// Anything not listed becomes AccessDenied, so a failed host call never turns into 0, which
// callers would take for success.
uint16_t ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return FileNotFound;
    case ENOTDIR:
      return PathNotFound;
    case EMFILE:
    case ENFILE:
      return TooManyOpenFiles;
    default:
      return AccessDenied;
  }
}

// ---- Attributes ------------------------------------------------------------------

// Read-only when the program marked it so (no owner write bit) or when this
// user cannot write it anyway (another owner, a read-only mount). A link is
// never read-only: nothing is written through it, and where the program
// replaces a file the link is replaced.
bool HostReadOnly(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return false;
  return (st.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0;
}

// Joins the two places attributes live in: the remembered bits and the host permissions. Expects a
// path that exists. For a directory only the hidden and system bits are taken from memory, and its
// permissions are not looked at.
uint16_t AttributesOf(const Resolved& r) {
  const auto it = State().attributes.find(r.path);
  if (r.directory) {
    const uint16_t remembered = it == State().attributes.end() ? 0 : it->second;
    return platform::DosAttrDirectory | (remembered & (platform::DosAttrHidden | platform::DosAttrSystem));
  }
  // A file the program never marked looks like any file DOS has written.
  const uint16_t remembered =
      it == State().attributes.end() ? static_cast<uint16_t>(platform::DosAttrArchive) : it->second;
  // Example: a file marked hidden whose owner write bit is gone yields hidden plus read-only; the
  // archive bit is missing because the program's marking replaced the default.
  return static_cast<uint16_t>(remembered | (HostReadOnly(r.path) ? platform::DosAttrReadOnly : 0));
}

// ---- Handles and faults ----------------------------------------------------------

OpenFile* FileOf(platform::DosHandle handle) {
  // Handle 5 is slot 0 and handle 24 is slot 19. The standard devices, numbers out of range and
  // closed slots give null, which callers report as InvalidHandle.
  if (handle < FirstFileHandle || handle >= FirstFileHandle + MaximumOpenFiles) return nullptr;
  OpenFile& file = State().files[handle - FirstFileHandle];
  return file.fd < 0 ? nullptr : &file;
}

// Finds the lowest free slot but does not reserve it; it counts as taken once OpenHost stores a
// descriptor there.
bool FreeSlot(platform::DosHandle& handle) {
  for (size_t i = 0; i < MaximumOpenFiles; ++i) {
    if (State().files[i].fd < 0) {
      handle = static_cast<platform::DosHandle>(FirstFileHandle + i);
      return true;
    }
  }
  return false;
}

// The error of an injected fault that falls on this call, or 0.
uint16_t InjectedFault(DosOperation operation) {
  uint16_t error = 0;
  auto& faults = State().faults;
  for (auto it = faults.begin(); it != faults.end();) {
    if (it->operation == operation && --it->remaining == 0) {
      if (it->error == 0) {
        faults.clear();
        throw platform::ProgramExit{KilledExitCode};
      }
      if (error == 0) error = it->error;
      it = faults.erase(it);
    } else {
      ++it;
    }
  }
  return error;
}

// Opens only a regular file, and never through a link: a FIFO or a device
// is refused at once instead of blocking the open or the first read.
uint16_t OpenHost(const std::string& path, int flags, uint8_t access, platform::DosHandle& handle) {
  platform::DosHandle slot;
  if (!FreeSlot(slot)) return TooManyOpenFiles;
  const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return ErrorFromErrno(errno);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, flags & O_ACCMODE) != 0) {
    close(fd);
    return AccessDenied;
  }
  State().files[slot - FirstFileHandle] = OpenFile{fd, access};
  handle = slot;
  return 0;
}

// Closes the descriptors directly, not through DosClose, so injected close faults have no say in a
// reset.
void CloseAll() {
  for (OpenFile& file : State().files) {
    if (file.fd >= 0) close(file.fd);
    file = OpenFile{};
  }
}

// DOS splits the command tail at blanks and tabs.
std::vector<std::string> SplitParameters(const std::vector<std::string>& arguments) {
  std::vector<std::string> out;
  for (const std::string& argument : arguments) {
    size_t start = 0;
    while (start < argument.size()) {
      const size_t blank = argument.find_first_of(" \t", start);
      const size_t end = blank == std::string::npos ? argument.size() : blank;
      // Blanks in a row give no empty parameter: "a  b" yields "a", then an empty stretch between
      // the blanks that is skipped, then "b". One host argument can thus become several DOS
      // parameters.
      if (end > start) out.push_back(argument.substr(start, end - start));
      start = end + 1;
    }
  }
  return out;
}

}  // namespace

namespace detail {

void ResetDos(const MachineConfig& config) {
  CloseAll();
  DosState& s = State();
  s.driveCRoot = config.driveCRoot.empty() ? std::string() : dospath::Absolute(config.driveCRoot);
  s.currentDirectory = config.currentDirectory.empty() ? dospath::ProcessDirectory()
                                                       : dospath::Absolute(config.currentDirectory);
  s.programFolder = s.currentDirectory;
  s.parameters = SplitParameters(config.parameters);
  s.attributes.clear();
  s.faults.clear();
  s.diskLimited = false;
  s.lastExitCode = -1;
  dospath::ForgetFolders();
  s.created.clear();
}

}  // namespace detail

void InjectDosFault(DosOperation operation, uint32_t nth, uint16_t error) {
  // A count of 0 would wrap around on the first decrement, and an error of 0 would read as no
  // fault at all, so both are ignored.
  if (nth == 0 || error == 0) return;
  State().faults.push_back(Fault{operation, nth, error});
}

void InjectDosKill(DosOperation operation, uint32_t nth) {
  if (nth == 0) return;
  State().faults.push_back(Fault{operation, nth, 0});
}

void LimitDiskSpace(uint64_t bytes) {
  State().diskLimited = true;
  State().diskRoom = bytes;
}

void ClearDosFaults() {
  State().faults.clear();
  State().diskLimited = false;
}

// Is -1 until the program ends through DosExit; real codes are 0 to 255, so the two cannot be
// confused.
int LastExitCode() { return State().lastExitCode; }

std::vector<std::string> TakeCreatedFiles() {
  std::vector<std::string> created;
  // The swap empties the kept list, so a path is reported again only if the file is created again
  // after this call.
  created.swap(State().created);
  return created;
}

}  // namespace pc

namespace platform {

uint16_t DosOpen(const char* path, uint8_t mode, DosHandle& handle) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Open)) return fault;
  const uint8_t access = mode & 0x07;
  const uint8_t sharing = mode & 0x70;  // the inheritance bit changes nothing here
  if (access > DosReadWrite) return pc::InvalidAccessCode;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r)) return error;
  if (!r.exists) return pc::FileNotFound;
  if (r.directory || r.link) return pc::AccessDenied;
  // The attribute decides, also for a host user (such as root) who could write anyway.
  if (access != DosReadOnly && pc::HostReadOnly(r.path)) return pc::AccessDenied;
  const int flags = access == DosReadOnly ? O_RDONLY : access == DosWriteOnly ? O_WRONLY : O_RDWR;
  if (const uint16_t error = pc::OpenHost(r.path, flags, access, handle)) return error;
  // Any sharing mode takes a host lock, so that two programs on one machine,
  // or two runs of this one, keep each other out.
  if (sharing != 0 && flock(pc::FileOf(handle)->fd, LOCK_EX | LOCK_NB) != 0) {
    DosClose(handle);
    return pc::SharingViolation;
  }
  return 0;
}

void ShowRunHolding(const char* path) {
  pc::dospath::Resolved r;
  if (pc::Resolve(path, r) != 0 || !r.exists) return;
  pc::AskToComeForward(pc::LockHolder(r.path));
}

uint16_t DosCreate(const char* path, uint16_t attributes, DosHandle& handle) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Create)) return fault;
  if (attributes & (0x08 | DosAttrDirectory)) return pc::AccessDenied;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r)) return error;
  // A link in the file's place is refused as a read-only file is: the file
  // it points to, wherever that is, stays as it was.
  if (r.lastName.empty() || r.directory || r.link) return pc::AccessDenied;
  if (r.exists && pc::HostReadOnly(r.path)) return pc::AccessDenied;
  if (const uint16_t error = pc::OpenHost(r.path, O_RDWR | O_CREAT | O_TRUNC, DosReadWrite, handle))
    return error;
  if (!r.exists) pc::dospath::NoteAdded(r.path);
  // A file created read-only is still open for writing through this handle.
  if (attributes & DosAttrReadOnly) {
    struct stat st;
    const int fd = pc::FileOf(handle)->fd;
    if (fstat(fd, &st) == 0) fchmod(fd, st.st_mode & ~mode_t{0222});
  }
  pc::State().attributes[r.path] = (attributes & pc::RememberedBits) | DosAttrArchive;
  std::vector<std::string>& created = pc::State().created;
  if (std::find(created.begin(), created.end(), r.path) == created.end()) created.push_back(r.path);
  return 0;
}

// Reads until the request is filled or the file ends, so a count below bytes, 0 included, means
// the end was reached.
uint16_t DosRead(DosHandle handle, void* buffer, uint16_t bytes, uint16_t& count) {
  count = 0;
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Read)) return fault;
  pc::OpenFile* file = pc::FileOf(handle);
  if (file == nullptr) return pc::InvalidHandle;
  if (file->access == DosWriteOnly) return pc::AccessDenied;
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t got = read(file->fd, out + done, bytes - done);
    // A signal can interrupt the host call before any data moved; that is no error, and the same
    // stretch is asked for again.
    if (got < 0 && errno == EINTR) continue;
    // count is still 0 here, even if earlier rounds had read something; it is set only after the
    // loop.
    if (got < 0) return pc::AccessDenied;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  count = static_cast<uint16_t>(done);
  return 0;
}

uint16_t DosWrite(DosHandle handle, const void* buffer, uint16_t bytes, uint16_t& count) {
  count = 0;
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Write)) return fault;
  if (handle == DosStandardError) {
    const std::string text = charset::BytesToUtf8(std::string_view(static_cast<const char*>(buffer), bytes),
                                                  charset::Screen::Text, charset::Controls::Keep);
    std::fwrite(text.data(), 1, text.size(), stderr);
    count = bytes;
    return 0;
  }
  pc::OpenFile* file = pc::FileOf(handle);
  if (file == nullptr) return pc::InvalidHandle;
  if (file->access == DosReadOnly) return pc::AccessDenied;
  if (bytes == 0) {
    const off_t position = lseek(file->fd, 0, SEEK_CUR);
    if (position < 0 || ftruncate(file->fd, position) != 0) return pc::AccessDenied;
    return 0;
  }
  const auto* in = static_cast<const uint8_t*>(buffer);
  size_t wanted = bytes;
  if (pc::State().diskLimited && wanted > pc::State().diskRoom)
    wanted = static_cast<size_t>(pc::State().diskRoom);
  size_t done = 0;
  while (done < wanted) {
    const ssize_t put = write(file->fd, in + done, wanted - done);
    if (put < 0 && errno == EINTR) continue;
    // A full disk is no error in DOS: the count tells the caller.
    if (put < 0 && errno == ENOSPC) break;
    if (put < 0) return pc::AccessDenied;
    done += static_cast<size_t>(put);
  }
  if (pc::State().diskLimited) pc::State().diskRoom -= done;
  count = static_cast<uint16_t>(done);
  return 0;
}

// Works out the absolute target first and moves only if it is in range. On an error position is
// left as it was.
uint16_t DosSeek(DosHandle handle, int32_t offset, uint8_t origin, uint32_t& position) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Seek)) return fault;
  pc::OpenFile* file = pc::FileOf(handle);
  if (file == nullptr) return pc::InvalidHandle;
  if (origin > DosFromEnd) return pc::InvalidFunction;
  // A 64-bit base keeps the sum with the signed 32-bit offset from overflowing. -1 stands for a
  // host call that failed.
  int64_t base = 0;
  if (origin == DosFromCurrent) {
    base = lseek(file->fd, 0, SEEK_CUR);
  } else if (origin == DosFromEnd) {
    struct stat st;
    base = fstat(file->fd, &st) == 0 ? st.st_size : -1;
  }
  if (base < 0) return pc::AccessDenied;
  // Past the end is allowed; before the start, or beyond 4 GB, is not.
  const int64_t target = base + offset;
  // With 100 bytes in the file, offset -10 from the end gives 90, while -101 gives -1 and is
  // refused. The upper limit is the largest value position can hold.
  if (target < 0 || target > int64_t{UINT32_MAX}) return pc::SeekError;
  if (lseek(file->fd, target, SEEK_SET) < 0) return pc::SeekError;
  position = static_cast<uint32_t>(target);
  return 0;
}

uint16_t DosClose(DosHandle handle) {
  // An injected fault returns before anything is closed, so the handle stays valid.
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Close)) return fault;
  pc::OpenFile* file = pc::FileOf(handle);
  if (file == nullptr) return pc::InvalidHandle;
  close(file->fd);
  *file = pc::OpenFile{};
  return 0;
}

uint16_t DosGetAttributes(const char* path, uint16_t& attributes) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::GetAttributes)) return fault;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r)) return error;
  if (!r.exists) return pc::FileNotFound;
  attributes = pc::AttributesOf(r);
  return 0;
}

uint16_t DosSetAttributes(const char* path, uint16_t attributes) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::SetAttributes)) return fault;
  if (attributes & (0x08 | DosAttrDirectory)) return pc::AccessDenied;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r)) return error;
  if (!r.exists) return pc::FileNotFound;
  if (!r.directory) {
    // Only a regular file of the folder: a link's target, a FIFO or a device
    // keeps its permissions.
    struct stat st;
    if (lstat(r.path.c_str(), &st) != 0) return pc::FileNotFound;
    if (!S_ISREG(st.st_mode)) return pc::AccessDenied;
    const bool readOnly = (attributes & DosAttrReadOnly) != 0;
    if (readOnly != pc::HostReadOnly(r.path)) {
      const mode_t mode = readOnly ? st.st_mode & ~mode_t{0222} : st.st_mode | S_IWUSR;
      if (chmod(r.path.c_str(), mode & 07777) != 0) return pc::AccessDenied;
    }
  }
  pc::State().attributes[r.path] = attributes & pc::RememberedBits;
  return 0;
}

uint16_t DosFindFirst(const char* path, uint16_t attributeMask) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::FindFirst)) return fault;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r, true)) return error;
  const bool wildcard = r.lastName.find_first_of("*?") != std::string::npos;
  // Hidden, system and directory entries are found only when the mask asks for them.
  const uint16_t special = DosAttrHidden | DosAttrSystem | DosAttrDirectory;
  const auto allowed = [&](const pc::dospath::Resolved& candidate) {
    return (pc::AttributesOf(candidate) & special & ~attributeMask) == 0;
  };
  if (!wildcard) {
    if (r.exists && !r.lastName.empty() && allowed(r)) return 0;
    return pc::FileNotFound;
  }
  const std::u32string pattern = pc::dospath::Folded(r.lastName);
  for (const std::string& name : pc::dospath::FolderEntries(r.folder)) {
    if (!pc::dospath::WildcardMatch(pattern, pc::dospath::Folded(name))) continue;
    pc::dospath::Resolved candidate;
    candidate.path = pc::dospath::Join(r.folder, name);
    candidate.exists = true;
    // A link to a folder is no folder here.
    candidate.directory = pc::dospath::KindOf(candidate.path).directory;
    if (allowed(candidate)) return 0;
  }
  return pc::NoMoreFiles;
}

uint16_t DosMakeDirectory(const char* path) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::MakeDirectory)) return fault;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r)) return error;
  if (r.exists) return pc::AccessDenied;
  if (mkdir(r.path.c_str(), 0777) != 0) return errno == ENOENT ? pc::PathNotFound : pc::AccessDenied;
  // The folder cache must learn of the new name, or later lookups could miss it.
  pc::dospath::NoteAdded(r.path);
  return 0;
}

uint16_t DosChangeDirectory(const char* path) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::ChangeDirectory)) return fault;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r)) return error;
  if (!r.exists || !r.directory) return pc::PathNotFound;
  // Only the machine's own directory moves; the host process stays where it is, which is why the
  // resolved paths have to be absolute.
  pc::State().currentDirectory = r.path;
  return 0;
}

uint16_t DosDelete(const char* path) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Delete)) return fault;
  pc::dospath::Resolved r;
  if (const uint16_t error = pc::Resolve(path, r)) return error;
  if (!r.exists) return pc::FileNotFound;
  if (r.directory || pc::HostReadOnly(r.path)) return pc::AccessDenied;
  if (unlink(r.path.c_str()) != 0) return pc::ErrorFromErrno(errno);
  pc::dospath::NoteRemoved(r.path);
  pc::State().attributes.erase(r.path);
  // A removed file is no longer among those the run wrote.
  std::vector<std::string>& created = pc::State().created;
  created.erase(std::remove(created.begin(), created.end(), r.path), created.end());
  return 0;
}

uint16_t DosRename(const char* oldPath, const char* newPath) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Rename)) return fault;
  const pc::dospath::Drives drives = pc::MachineDrives();
  // Compares drives before anything is looked up. With the current directory outside drive C,
  // "A.TXT" and "C:B.TXT" are on different devices; inside it both count as C.
  if (pc::dospath::DriveOf(oldPath, drives) != pc::dospath::DriveOf(newPath, drives))
    return pc::NotSameDevice;
  pc::dospath::Resolved from, to;
  if (const uint16_t error = pc::Resolve(oldPath, from)) return error;
  if (!from.exists) return pc::FileNotFound;
  if (from.lastName.empty() || from.lastName == "." || from.lastName == "..") return pc::AccessDenied;
  if (const uint16_t error = pc::Resolve(newPath, to)) return error;
  // The host's rename would silently replace an existing file, so the target must be free.
  if (to.exists || to.lastName.empty()) return pc::AccessDenied;
  if (::rename(from.path.c_str(), to.path.c_str()) != 0) return pc::ErrorFromErrno(errno);
  pc::dospath::NoteRemoved(from.path);
  pc::dospath::NoteAdded(to.path);
  auto& remembered = pc::State().attributes;
  if (const auto it = remembered.find(from.path); it != remembered.end()) {
    // Copied out first, because erase ends the life of the iterator.
    const uint16_t bits = it->second;
    remembered.erase(it);
    remembered[to.path] = bits;
  }
  return 0;
}

uint16_t DosCommit(DosHandle handle) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Commit)) return fault;
  pc::OpenFile* file = pc::FileOf(handle);
  if (file == nullptr) return pc::InvalidHandle;
  return fsync(file->fd) == 0 ? 0 : pc::AccessDenied;
}

uint16_t DosReplace(const char* oldPath, const char* newPath) {
  if (const uint16_t fault = pc::InjectedFault(pc::DosOperation::Replace)) return fault;
  const pc::dospath::Drives drives = pc::MachineDrives();
  if (pc::dospath::DriveOf(oldPath, drives) != pc::dospath::DriveOf(newPath, drives))
    return pc::NotSameDevice;
  pc::dospath::Resolved from, to;
  if (const uint16_t error = pc::Resolve(oldPath, from)) return error;
  if (!from.exists) return pc::FileNotFound;
  if (from.directory || from.link || from.lastName.empty()) return pc::AccessDenied;
  if (const uint16_t error = pc::Resolve(newPath, to)) return error;
  if (to.lastName.empty() || to.directory || to.lastName == "." || to.lastName == "..")
    return pc::AccessDenied;
  if (to.exists && pc::HostReadOnly(to.path)) return pc::AccessDenied;
  if (::rename(from.path.c_str(), to.path.c_str()) != 0) return pc::ErrorFromErrno(errno);
  pc::dospath::NoteRemoved(from.path);
  if (!to.exists) pc::dospath::NoteAdded(to.path);
  auto& remembered = pc::State().attributes;
  const auto it = remembered.find(from.path);
  const uint16_t bits = it == remembered.end() ? uint16_t{DosAttrArchive} : it->second;
  if (it != remembered.end()) remembered.erase(it);
  remembered[to.path] = bits;
  return 0;
}

void DosSetBreakChecking(bool /*on*/) {}

int ParamCount() { return static_cast<int>(pc::State().parameters.size()); }

// Counts from 1. Index 0, negative numbers and those past the count give an empty string. The
// pointer leads into the machine's list and holds until ResetDos replaces it.
const char* ParamStr(int index) {
  const auto& parameters = pc::State().parameters;
  if (index < 1 || index > static_cast<int>(parameters.size())) return "";
  return parameters[static_cast<size_t>(index - 1)].c_str();
}

// Does not return: the exception unwinds the program. The code is stored first so that
// LastExitCode has it afterwards. Open files stay open until the next ResetDos.
void DosExit(uint8_t code) {
  pc::State().lastExitCode = code;
  throw ProgramExit{code};
}

}  // namespace platform
