#include "platform/web/download_offers.h"

#include <vector>

#include "platform/web/page_bridge.h"
#include "platform/web/saved_files.h"

namespace web_downloads {
namespace {

// The program's own files in its folder, never offered.
const std::vector<std::string> OwnFiles = {"kalvor02.DAT", "kalvor02.CFG"};

struct Watch {
  std::string folder;
  web_files::FolderSnapshot seen;
};

Watch& W() {
  static Watch watch;
  return watch;
}

}  // namespace

void WatchFolder(const std::string& folder) {
  W().folder = folder;
  W().seen = folder.empty() ? web_files::FolderSnapshot{} : web_files::TakeSnapshot(folder);
}

void OfferNewFiles(bool programWrote) {
  Watch& w = W();
  if (w.folder.empty()) return;
  const web_files::FolderSnapshot now = web_files::TakeSnapshot(w.folder);
  const std::vector<std::string> changed = web_files::ChangedFiles(w.seen, now, OwnFiles);
  // The settings, written as they change, are kept in the browser's storage
  // but never offered. Two writes within a second may leave the same stamp.
  const bool anyChange = programWrote || !(now == w.seen);
  w.seen = now;
  if (changed.empty()) {
    if (anyChange) web_page::SaveFolder();
    return;
  }
  const web_files::Download download = web_files::MakeDownload(w.folder, changed);
  web_page::OfferDownload(download.name, download.bytes.data(), download.bytes.size(), download.note);
  web_page::SaveFolder();
}

}  // namespace web_downloads
