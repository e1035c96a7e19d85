/*
 * Finds out what was written into a folder and packs it into a zip. TakeSnapshot records the size
 * and time of the regular files, ChangedFiles compares two such records, and MakeDownload takes
 * the resulting paths. It reads the files from disk again, so the zip holds their contents at that
 * moment and not at the time of the snapshot. The caller keeps the snapshots; no state lives here.
 */
#include "platform/web/saved_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/web/readable_copies.h"
#include "platform/web/store_zip.h"

namespace web_files {
namespace {

namespace fs = std::filesystem;

// Beside the readable copies, the program's own files, byte for byte.
const std::string OriginalsFolder = "original/";

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string LastName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Milliseconds since 1970, which std::filesystem does not promise for its clock.
int64_t ModifiedMilliseconds(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

// The paths must not be empty, since the first is read at once. A top folder shared by all paths
// gives the name, then the first text, then the first path: SAVED.2/A.TXT with SAVED.2/B.PCX gives
// SAVED.2.zip, ABRA1.PCX with KAL-01.TXT gives KAL-01.zip.
std::string ZipName(const std::vector<std::string>& paths) {
  const size_t slash = paths.front().find('/');
  // The slash stays in the prefix, so that SAVED.2/ does not match a path in SAVED.20/.
  const std::string top = slash == std::string::npos ? "" : paths.front().substr(0, slash + 1);
  const bool oneFolder = !top.empty() && std::all_of(paths.begin(), paths.end(), [&](const std::string& p) {
    return p.starts_with(top);
  });
  if (oneFolder) return top.substr(0, top.size() - 1) + ".zip";
  const auto text = std::find_if(paths.begin(), paths.end(),
                                 [](const std::string& p) { return Upper(p).ends_with(".TXT"); });
  const std::string name = LastName(text == paths.end() ? paths.front() : *text);
  const size_t dot = name.rfind('.');
  // A dot in first place does not start an extension; cutting there would leave nothing before
  // .zip.
  return (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) + ".zip";
}

}  // namespace

FolderSnapshot TakeSnapshot(const std::string& folder) {
  FolderSnapshot snapshot;
  std::error_code problem;
  // The error_code forms do not throw: a folder that cannot be opened gives an empty snapshot, and
  // a failure on the way ends the walk with what was gathered so far.
  fs::recursive_directory_iterator it(folder, problem), end;
  for (; !problem && it != end; it.increment(problem)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    FileStamp stamp;
    stamp.size = it->file_size(ignored);
    stamp.modified = ModifiedMilliseconds(it->path());
    // The generic form has '/' on every platform, which LastName and ZipName rely on.
    snapshot[fs::relative(it->path(), folder, ignored).generic_string()] = stamp;
  }
  return snapshot;
}

std::vector<std::string> ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after,
                                      const std::vector<std::string>& ignoredNames) {
  std::vector<std::string> changed;
  // Only `after` is walked, so a deleted file is not reported. The map's order makes the result
  // sorted.
  for (const auto& [path, stamp] : after) {
    const std::string name = Upper(LastName(path));
    const bool ignored = std::any_of(ignoredNames.begin(), ignoredNames.end(),
                                     [&](const std::string& n) { return Upper(n) == name; });
    if (ignored) continue;
    const auto old = before.find(path);
    // A rewrite of the same length shows only by its time, so both fields are compared.
    if (old == before.end() || !(old->second == stamp)) changed.push_back(path);
  }
  return changed;
}

Download MakeDownload(const std::string& folder, const std::vector<std::string>& paths) {
  Download download;
  if (paths.empty()) return download;
  std::vector<ZipMember> members;
  std::vector<ZipMember> originals;
  for (const std::string& path : paths) {
    const fs::path file = fs::path(folder) / path;
    const std::time_t modified = static_cast<std::time_t>(ModifiedMilliseconds(file) / 1000);
    std::vector<uint8_t> bytes = ReadBytes(file);
    ReadableCopy copy = MakeReadable(path, bytes);
    // The bytes are moved away only after MakeReadable has used them. An unconverted file is
    // already its own original and goes in once.
    if (copy.converted) originals.push_back({OriginalsFolder + path, std::move(bytes), modified});
    members.push_back({copy.name, std::move(copy.bytes), modified});
  }
  // The originals are gathered apart so that they follow all the readable copies in the member
  // list.
  members.insert(members.end(), originals.begin(), originals.end());
  download.name = ZipName(paths);
  download.bytes = StoreZip(members);
  download.note = paths.size() == 1 ? paths.front() : std::to_string(paths.size()) + " fájl";
  return download;
}

}  // namespace web_files
