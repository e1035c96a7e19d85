// kalvor02-issue new DIR
#include <cstdio>
#include <string>

#include "commands.h"
#include "files.h"
#include "issue_folder.h"
#include "painters.h"
#include "pcx_writer.h"
#include "quantize.h"
#include "screen_pictures.h"
#include "skeleton.h"
#include "tools/textconv/convert_file.h"

namespace {

// Quantize gives the painting a palette of its own and returns its images in a list, so the one
// painting passed in comes back as Images[0].
std::vector<PcxFile> SkeletonPictures() {
  std::vector<PcxFile> pictures = MakeScreenPictures();
  pictures.push_back(MakeIntro());
  const RgbImage painted = PaintPlasma(SkeletonPictureWidth, SkeletonPictureHeight);
  PaletteRange pageEntries;  // 1 to 146, those of a page picture
  const QuantizeResult article = Quantize({&painted}, pageEntries, false);
  pictures.push_back({SkeletonPictureName, EncodePcx(article.Images[0], article.Colours)});
  return pictures;
}

// Stops at the first failure and leaves what is already written, so a second run on the same
// folder is refused by RunNew until that folder is emptied or removed.
bool WriteSkeleton(const fs::path& folder, std::string& error) {
  std::error_code failure;
  // create_directories makes missing parents too and reports no error for a folder that is already
  // there, so an empty folder the user made beforehand works as well.
  fs::create_directories(TextSourcesOf(folder), failure);
  if (failure) {
    error = folder.string() + ": cannot be made: " + failure.message();
    return false;
  }
  for (const PcxFile& picture : SkeletonPictures()) {
    if (!WriteWholeFile((folder / picture.Name).string(),
                        std::string(picture.Bytes.begin(), picture.Bytes.end()), error))
      return false;
  }
  for (const SkeletonFile& file : SkeletonSources()) {
    if (!WriteWholeFile((folder / file.path).string(), file.content, error)) return false;
  }
  // The texts are converted only now, against the pictures just written.
  for (const SkeletonFile& file : SkeletonSources()) {
    // The manifest comes in the same list but is no text entry, so only paths under texts/ are
    // converted.
    if (!file.path.starts_with("texts/")) continue;
    const fs::path source = folder / file.path;
    textconv::Conversion conversion =
        textconv::ConvertSourceFile(source.string(), ManifestOf(folder).string(), folder.string());
    // The converted entry goes into the issue folder itself, where pack looks for the manifest's
    // rows, and not beside its source in texts/.
    if (!textconv::WriteConversion(conversion, (folder / EntryNameOfSource(source)).string(), error))
      return false;
  }
  return true;
}

}  // namespace

int RunNew(const Words& words) {
  // A word beginning with -- is refused, so a mistyped option cannot become the name of a new
  // folder.
  if (words.size() != 1 || words[0].starts_with("--")) {
    std::fputs(HelpOf("new").c_str(), stderr);
    return 2;
  }
  const fs::path folder = words[0];
  std::error_code failure;
  // A missing path or an empty folder passes; a plain file or a folder with anything in it is
  // refused before anything is written.
  if (fs::exists(folder, failure) && !(fs::is_directory(folder, failure) && fs::is_empty(folder, failure))) {
    std::fprintf(stderr, "%s: already there and not an empty folder; name a new folder\n", folder.c_str());
    return 1;
  }
  std::string error;
  if (!WriteSkeleton(folder, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // The cmake line gets the absolute path, so it holds whatever folder cmake resolves names from;
  // the temporary path lives until printf returns.
  std::printf(
      "%s: a new issue, ready to build. Next:\n"
      "  edit %s/texts/*.txt, then: kalvor02-issue text %s/texts/*.txt\n"
      "  kalvor02-issue check %s\n"
      "  cmake -S SOURCE -B build-issue -DKALVOR_ISSUE=%s && cmake --build build-issue --target kalvor02\n",
      folder.c_str(), folder.c_str(), folder.c_str(), folder.c_str(), fs::absolute(folder).c_str());
  return 0;
}
