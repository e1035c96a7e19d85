#include "reader/generated_page.h"

#include <cstring>
#include <limits>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "reader/reader_state.h"
#include "reader/screen_layout.h"

GeneratedPageState GeneratedPage;

namespace {

constexpr char LineEnd[] = "\r\n";
constexpr size_t LineEndLength = 2;

}  // namespace

void ResetGeneratedPage() { GeneratedPage = GeneratedPageState{}; }

void BeginGeneratedPage(uint16_t row) {
  GeneratedPage.Row = ValidEntry(row) ? row : 0;
  GeneratedPage.RunningSize = 0;
  GeneratedPage.SlotWritePos = GeneratedPage.Row != 0 ? static_cast<uint32_t>(DirRow(row).Offset) : 0;
}

void WriteGeneratedLine(std::string_view line) {
  uint8_t* buffer = EntryReader.WorkBuffer;
  if (GeneratedPage.Row == 0 || buffer == nullptr) return;
  // Cut before the line end rather than dropping it, so that a long line
  // cannot run into the next one.
  if (line.size() > GeneratedLineLimit) line = line.substr(0, GeneratedLineLimit);
  std::memcpy(buffer, line.data(), line.size());
  std::memcpy(buffer + line.size(), LineEnd, LineEndLength);
  uint16_t length = static_cast<uint16_t>(line.size() + LineEndLength);
  // From WorkBuffer: the XMS driver moves only from conventional memory, and
  // nothing else holds WorkBuffer while a page is generated.
  WriteArchive(GeneratedPage.SlotWritePos, buffer, length);
  GeneratedPage.RunningSize += length;
  GeneratedPage.SlotWritePos += length;
}

void FinishGeneratedPage(uint16_t pages) {
  if (GeneratedPage.Row == 0) return;
  DirEntry& row = DirRow(GeneratedPage.Row);
  row.Size = GeneratedPage.RunningSize;
  row.Pages = pages;
}

uint16_t PagesForLines(uint32_t lineCount) {
  uint32_t pages = lineCount / LinesPerPage + (lineCount % LinesPerPage > 0 ? 1 : 0);
  constexpr uint32_t most = std::numeric_limits<uint16_t>::max();
  return static_cast<uint16_t>(pages < most ? pages : most);
}
