#include "reader/save_all.h"

#include <string>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/run_time_error.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "reader/article_export.h"

namespace {

constexpr std::string_view IssueWord = "kalvor02";

void Write(std::string_view text) { platform::ConsoleWrite(text.data(), text.size()); }

// part * 100 / whole rounded to the nearest, a half upwards, in whole numbers.
int32_t RoundedPercent(uint16_t part, uint16_t whole) {
  return static_cast<int32_t>((uint32_t{part} * 200 + whole) / (uint32_t{whole} * 2));
}

bool SavedAsText(const PString<12>& name) {
  return ExtOf(name) == "TXT" && !(name == "SEARCH.TXT") && !(name == "IMPRESUM.TXT") &&
         !(name == "BOOKMARK.TXT");
}

bool SavedAsPicture(const PString<12>& name) {
  return ExtOf(name) == "PCX" && name.view().substr(0, 4) != "GOMB";
}

constexpr std::string_view NotWrittenText = "HIBA: Nem siker\x81lt ki\xA1rni: ";

// The files of this run that could not be written whole, and the DOS error
// of the first, which becomes the exit code.
struct SaveAllState {
  PString<12> NotWritten[MaxDirectoryRows];
  uint16_t NotWrittenCount;
  uint16_t FirstError;
  // A picture a text shows is written with the text and not again at its
  // own row (or the other way round): the second copy would be the same bytes.
  ExportedRows Written;
};
SaveAllState SaveAll;

// On the screen and on the standard error device, each with its line end.
void WriteErrorLine(std::string_view head, std::string_view name) {
  Write(head);
  Write(name);
  Write("\r\n");
  std::string line(head);
  line += name;
  line += '\n';
  uint16_t written = 0;
  platform::DosWrite(platform::DosStandardError, line.data(), static_cast<uint16_t>(line.size()), written);
}

// The exports have removed what they left half-written, so that nothing in
// the folder looks like a saved article that is not one.
void NoteNotWritten(const PString<12>& name, uint16_t error) {
  if (error == 0) return;
  if (SaveAll.FirstError == 0) SaveAll.FirstError = error;
  SaveAll.NotWritten[SaveAll.NotWrittenCount++] = name;
}

void ReportNotWritten() {
  for (uint16_t i = 0; i < SaveAll.NotWrittenCount; ++i) {
    WriteErrorLine(NotWrittenText, SaveAll.NotWritten[i].view());
  }
}

}  // namespace

void SaveAllArticles() {
  SaveAll = SaveAllState{};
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
    if (SavedAsText(name)) NoteNotWritten(name, ArticleExportReporting(name.view(), SaveAll.Written));
    if (SavedAsPicture(name)) NoteNotWritten(name, ExportEntryOnce(name.view(), SaveAll.Written));
    platform::ConsoleGotoXY(35, platform::ConsoleWhereY());
    Write(IntToText(RoundedPercent(i, rows)).view());
    Write("%");
  }
  Write("\r\n");
  ReportNotWritten();
  CheckIo(platform::DosChangeDirectory(".."));
  platform::DosExit(static_cast<uint8_t>(SaveAll.FirstError));
}
