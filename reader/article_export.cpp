#include "reader/article_export.h"

#include <cstring>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/run_time_error.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "reader/markup_codes.h"

namespace {

// Room for every picture command of a long text, not only of one page.
constexpr int PictureListSize = 255;

// Failures are collected, also when they end the program, so that a text
// not written whole is removed first.
struct ExportRun {
  uint16_t Error;  // the first failure
  platform::DosHandle File;
  int32_t AbsPos;
  int32_t BufPos;
  int32_t Size;
  int32_t OutPos;  // 1-based position in WorkBuffer
  PString<12> Pictures[PictureListSize];
  int PictureCount;
};

void WriteChecked(ExportRun& run, const uint8_t* bytes, int32_t count) {
  if (count <= 0 || run.Error != 0) return;
  uint16_t written = 0;
  uint16_t asked = static_cast<uint16_t>(count);
  // The count is read only after the write has set it.
  uint16_t error = platform::DosWrite(run.File, bytes, asked, written);
  if (error == 0 && written < asked) error = ShortWriteError;
  run.Error = error;
}

uint8_t ByteAt(const ExportRun& run) { return EntryReader.TextBuffer[run.BufPos - 1]; }

// AbsPos counts in the whole text and BufPos in the window, both from 1; they must move together
// for ByteAt to read the right byte.
void Step(ExportRun& run) {
  ++run.AbsPos;
  ++run.BufPos;
  RefillTextWindow(run.AbsPos, run.BufPos);
}

bool InText(const ExportRun& run) { return run.AbsPos <= run.Size; }

// The plain bytes from here to the next markup escape, the window's end or
// the text's end, copied as one run into the work buffer, which is written
// out whenever it is full.
void PutPlainRun(ExportRun& run) {
  const int32_t inWindow = BufferSize - run.BufPos + 1;
  const int32_t inText = run.Size - run.AbsPos + 1;
  const int32_t limit = inWindow < inText ? inWindow : inText;
  const uint8_t* from = EntryReader.TextBuffer + (run.BufPos - 1);
  const auto* escape =
      static_cast<const uint8_t*>(std::memchr(from, MarkupEscape, static_cast<size_t>(limit)));
  const int32_t count = escape != nullptr ? static_cast<int32_t>(escape - from) : limit;
  for (int32_t done = 0; done < count;) {
    const int32_t room = BufferSize - run.OutPos + 1;
    const int32_t n = count - done < room ? count - done : room;
    std::memcpy(EntryReader.WorkBuffer + (run.OutPos - 1), from + done, static_cast<size_t>(n));
    run.OutPos += n;
    done += n;
    if (run.OutPos > BufferSize) {
      WriteChecked(run, EntryReader.WorkBuffer, BufferSize);
      run.OutPos = 1;
    }
  }
  run.AbsPos += count;
  run.BufPos += count;
  RefillTextWindow(run.AbsPos, run.BufPos);
}

// The whole impressum as stored, also when it is longer than one window.
void WriteImpressum(ExportRun& run) {
  uint16_t index = FindEntry("IMPRESUM.TXT");
  if (index == 0) return;
  int32_t size = DirRow(index).Size;
  int32_t done = LoadEntryHead(index);
  WriteChecked(run, EntryReader.TextBuffer, done);
  while (done > 0 && done < size) {
    SeekEntry(index, done);
    int32_t count = ReadArchive(EntryReader.TextBuffer, size - done < BufferSize ? size - done : BufferSize);
    // A read that yields nothing would otherwise repeat at the same offset forever.
    if (count <= 0) break;
    WriteChecked(run, EntryReader.TextBuffer, count);
    done += count;
  }
}

void ReadPictureCommand(ExportRun& run) {
  // Once the list is full the name is null: the command is still skipped, but its picture is not
  // exported.
  PString<12>* name = run.PictureCount < PictureListSize ? &run.Pictures[run.PictureCount++] : nullptr;
  if (name) name->length = 0;
  Step(run);
  while (InText(run) && ByteAt(run) != PictureQuote) {
    if (name) Append(*name, static_cast<char>(UpcaseChar(ByteAt(run))));
    Step(run);
  }
  Step(run);
}

void SkipLinkCommand(ExportRun& run) {
  Step(run);
  while (InText(run) && ByteAt(run) != LinkQuote) Step(run);
  Step(run);
}

void WriteBodyWithoutMarkup(ExportRun& run) {
  while (InText(run)) {
    if (ByteAt(run) != MarkupEscape) {
      PutPlainRun(run);
      continue;
    }
    Step(run);
    if (!InText(run)) break;
    uint8_t c = ByteAt(run);
    if (c == LinkEndByte || IsColourDigit(c)) {
      Step(run);
    } else if (c == PictureQuote) {
      ReadPictureCommand(run);
    } else if (c == LinkQuote) {
      SkipLinkCommand(run);
    }
  }
}

// A batch's export reports its failures and writes each picture once.
uint16_t Export(std::string_view name, ExportedRows* batch) {
  const bool reporting = batch != nullptr;
  static ExportRun run;
  run = ExportRun{};
  std::string fileName(name);
  const uint16_t createError = platform::DosCreate(fileName.c_str(), 0, run.File);
  if (reporting && createError != 0) return createError;
  CheckIo(createError);
  WriteImpressum(run);

  uint16_t index = FindEntry(name);
  if (index != 0) {
    run.Size = DirRow(index).Size;
    LoadEntryHead(index);
    run.AbsPos = 1;
    run.BufPos = 1;
    while (InText(run) && ByteAt(run) != 0x0D) Step(run);
    Step(run);
    Step(run);
    run.OutPos = 1;
    WriteBodyWithoutMarkup(run);
    WriteChecked(run, EntryReader.WorkBuffer, run.OutPos - 1);
    // A text that could not be written is not followed by its pictures.
    for (int i = run.PictureCount - 1; i >= 0 && run.Error == 0; --i) {
      if (batch != nullptr) {
        ExportEntryOnce(run.Pictures[i].view(), *batch);
      } else {
        ExportEntry(run.Pictures[i].view());
      }
    }
  }
  const uint16_t closeError = platform::DosClose(run.File);
  const uint16_t error = run.Error != 0 ? run.Error : closeError;
  if (error != 0) platform::DosDelete(fileName.c_str());
  if (!reporting) CheckIo(error);
  return error;
}

}  // namespace

void ArticleExport(std::string_view name) { Export(name, nullptr); }

uint16_t ArticleExportReporting(std::string_view name, ExportedRows& batch) { return Export(name, &batch); }
