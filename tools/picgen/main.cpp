// kalvor_picgen OUTDIR: paints every picture of the sample issue and writes them as PCX files.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalog.h"
#include "pcx_writer.h"
#include "quantize.h"
#include "screen_pictures.h"

namespace {

// Paints all article pictures, several at once; the result does not depend on the order.
std::vector<RgbImage> PaintAll(const std::vector<ArticlePicture>& list) {
  // Sized before the threads start, so each worker assigns to its own element and the vector never
  // reallocates under them.
  std::vector<RgbImage> images(list.size());
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the count is unknown; the outer max still gives one
  // worker.
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < workers; ++t)
    threads.emplace_back([&] {
      // The atomic increment hands each index to exactly one worker, so slow pictures do not hold
      // up a fixed share of the list.
      for (size_t i = next++; i < list.size(); i = next++)
        images[i] = list[i].Paint(list[i].Width, list[i].Height);
    });
  // The workers hold references to local variables, so they must finish before the function
  // returns.
  for (std::thread& t : threads) t.join();
  return images;
}

// Every article picture keeps to entries 1 to 146; the page pictures of one article share one
// palette, because the reader keeps the palette of one picture for the whole page.
std::vector<PcxFile> EncodeArticlePictures() {
  const std::vector<ArticlePicture>& list = ArticlePictures();
  const std::vector<RgbImage> images = PaintAll(list);
  PaletteRange range;
  range.First = 1;
  range.Count = 146;

  // Filled by list position, so the files keep the catalogue's order although page pictures are
  // encoded after the others.
  std::vector<PcxFile> files(list.size());
  std::map<int, std::vector<size_t>> pageGroups;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].Page) {
      pageGroups[list[i].Article].push_back(i);
      continue;
    }
    const QuantizeResult q = Quantize({&images[i]}, range, list[i].Dither);
    files[i] = {list[i].Name, EncodePcx(q.Images[0], q.Colours)};
  }
  for (const auto& [article, members] : pageGroups) {
    std::vector<const RgbImage*> group;
    // One picture asking for dithering turns it on for the whole group.
    bool dither = false;
    for (size_t i : members) {
      group.push_back(&images[i]);
      dither = dither || list[i].Dither;
    }
    // Quantize returns its images in the order of the group, which is why k indexes both members
    // and q.Images.
    const QuantizeResult q = Quantize(group, range, dither);
    for (size_t k = 0; k < members.size(); ++k)
      files[members[k]] = {list[members[k]].Name, EncodePcx(q.Images[k], q.Colours)};
  }
  return files;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // A failed open leaves the stream in a failed state, so the check at the end reports that too.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kalvor_picgen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // With an error code this reports failure without throwing, and a directory that already exists
  // is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "kalvor_picgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }

  std::vector<PcxFile> files = MakeScreenPictures();
  files.push_back(MakeIntro());
  for (PcxFile& f : EncodeArticlePictures()) files.push_back(std::move(f));

  std::set<std::string> seen;
  for (const PcxFile& f : files) {
    // Checked before writing, so a repeated name cannot overwrite the earlier picture. Files
    // already written stay in place.
    if (!seen.insert(f.Name).second) {
      std::fprintf(stderr, "kalvor_picgen: %s is made twice\n", f.Name.c_str());
      return 1;
    }
    if (!WriteFile(dir / f.Name, f.Bytes)) {
      std::fprintf(stderr, "kalvor_picgen: cannot write %s\n", (dir / f.Name).c_str());
      return 1;
    }
  }
  return 0;
}
