#include "platform/pc/folder_cache.h"

#include <sys/stat.h>

#include <map>
#include <set>
#include <unordered_map>

#include "platform/pc/dos_paths.h"

namespace pc::dospath {
namespace {

// Folders kept at most; more are never needed by one program, but a long test
// run may visit many temporary ones.
constexpr size_t MaxFolders = 64;

// What the folder was when it was listed. Another process that changes the
// folder changes its modification time, and the listing is read again.
struct Stamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  bool operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

struct Listing {
  Stamp stamp;
  std::set<std::string> names;
  std::map<std::u32string, std::set<std::string>> byFolded;
};

std::unordered_map<std::string, Listing>& Listings() {
  static std::unordered_map<std::string, Listing> listings;
  return listings;
}

bool StampOf(const std::string& folder, Stamp& stamp) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  stamp = Stamp{st.st_dev, st.st_ino, st.st_mtim};
  return true;
}

void Add(Listing& listing, const std::string& name) {
  listing.names.insert(name);
  listing.byFolded[Folded(name)].insert(name);
}

void Remove(Listing& listing, const std::string& name) {
  if (listing.names.erase(name) == 0) return;
  auto it = listing.byFolded.find(Folded(name));
  if (it == listing.byFolded.end()) return;
  it->second.erase(name);
  if (it->second.empty()) listing.byFolded.erase(it);
}

// The folder's listing as it is now; nullptr when the folder cannot be read.
const Listing* Current(const std::string& folder) {
  auto& listings = Listings();
  Stamp stamp;
  if (!StampOf(folder, stamp)) {
    listings.erase(folder);
    return nullptr;
  }
  auto it = listings.find(folder);
  if (it != listings.end() && it->second.stamp == stamp) return &it->second;
  if (it == listings.end()) {
    if (listings.size() >= MaxFolders) listings.clear();
    it = listings.emplace(folder, Listing{}).first;
  }
  Listing fresh;
  fresh.stamp = stamp;
  for (const std::string& name : FolderEntries(folder)) Add(fresh, name);
  it->second = std::move(fresh);
  return &it->second;
}

// The kept listing of the folder holding path, and the last name of path.
Listing* KeptListingOf(const std::string& path, std::string& name) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return nullptr;
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  name = path.substr(slash + 1);
  auto it = Listings().find(folder);
  if (it == Listings().end()) return nullptr;
  // The lookup of the path just before the change found the listing current,
  // so it takes the change and the folder's new stamp.
  Stamp stamp;
  if (!StampOf(folder, stamp)) {
    Listings().erase(it);
    return nullptr;
  }
  it->second.stamp = stamp;
  return &it->second;
}

}  // namespace

std::string MatchName(const std::string& folder, const std::string& name) {
  const Listing* listing = Current(folder);
  if (listing == nullptr) return {};
  if (listing->names.count(name) != 0) return name;
  const auto it = listing->byFolded.find(Folded(name));
  return it == listing->byFolded.end() ? std::string() : *it->second.begin();
}

void NoteAdded(const std::string& path) {
  std::string name;
  if (Listing* listing = KeptListingOf(path, name)) Add(*listing, name);
}

void NoteRemoved(const std::string& path) {
  std::string name;
  if (Listing* listing = KeptListingOf(path, name)) Remove(*listing, name);
}

void ForgetFolders() { Listings().clear(); }

}  // namespace pc::dospath
