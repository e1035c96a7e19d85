#include "reader/save_all.h"

#include <cmath>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/run_time_error.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "reader/article_export.h"

namespace {

constexpr std::string_view IssueWord = "kalvor02";

void Write(std::string_view text) { platform::ConsoleWrite(text.data(), text.size()); }

bool SavedAsText(const PString<12>& name) {
  return ExtOf(name) == "TXT" && !(name == "SEARCH.TXT") && !(name == "IMPRESUM.TXT") &&
         !(name == "BOOKMARK.TXT");
}

bool SavedAsPicture(const PString<12>& name) {
  return ExtOf(name) == "PCX" && name.view().substr(0, 4) != "GOMB";
}

}  // namespace

void SaveAllArticles() {
  uint8_t issueNumber = static_cast<uint8_t>((IssueWord[6] - '0') * 10 + (IssueWord[7] - '0'));
  String255 folder = MakePString<255>("SAVED.");
  Append(folder, IntToText(issueNumber).view());
  std::string folderName = ToCString(folder);
  platform::DosMakeDirectory(folderName.c_str());
  CheckIo(platform::DosChangeDirectory(folderName.c_str()));
  Write("A cikkek kiment\x82se folyamatban...");
  uint16_t rows = Archive.RowCount;
  for (uint16_t i = 1; i <= rows; ++i) {
    const PString<12> name = DirRow(i).Name;
    if (SavedAsText(name)) ArticleExport(name.view());
    if (SavedAsPicture(name)) ExportEntry(name.view());
    platform::ConsoleGotoXY(35, platform::ConsoleWhereY());
    Write(IntToText(static_cast<int32_t>(std::lround(i * 100.0 / rows))).view());
    Write("%");
  }
  Write("\r\n");
  CheckIo(platform::DosChangeDirectory(".."));
  platform::DosExit(0);
}
