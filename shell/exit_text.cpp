/*
 * Ends the session on the text screen with the head of KILEP.TXT, or with the title banner when
 * the search finds no such row. The text comes from extended memory when that is in use, otherwise
 * from the archive file, and passes through TextBuffer. The buffer and the source in use must
 * therefore still exist when ShowExitText runs.
 */
#include "shell/exit_text.h"

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "graphics/framebuffer.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/title_banner.h"

namespace {

// The closing text is looked for among the first 115 rows only.
constexpr uint16_t ExitTextSearchRows = 115;

uint16_t FindExitText() {
  // With 40 rows the search covers 1 to 40, with 300 rows 1 to 115. Rows count from 1, which
  // leaves 0 free to mean not found.
  uint16_t rows = Archive.RowCount < ExitTextSearchRows ? Archive.RowCount : ExitTextSearchRows;
  for (uint16_t index = 1; index <= rows; ++index) {
    if (DirRow(index).Name == "KILEP.TXT") return index;
  }
  return 0;
}

// Reads the head of the entry into TextBuffer, descrambled. Read errors are
// of no consequence here: whatever arrived is shown.
int32_t ReadHeadIgnoringErrors(uint16_t index) {
  const DirEntry& row = DirRow(index);
  int32_t wanted = row.Size < BufferSize ? row.Size : BufferSize;
  if (wanted <= 0) return 0;
  if (Xms.XmsInUse) {
    uint16_t status = 0;
    XmsLoad(Xms.XmsHandle, EntryReader.TextBuffer, static_cast<uint32_t>(wanted),
            static_cast<uint32_t>(row.Offset), status);
    return status == 1 ? wanted : 0;
  }
  uint32_t position = 0;
  if (platform::DosSeek(Archive.File, row.Offset, platform::DosFromStart, position) != 0) return 0;
  uint16_t count = 0;
  if (platform::DosRead(Archive.File, EntryReader.TextBuffer, static_cast<uint16_t>(wanted), count) != 0)
    return 0;
  // Just the bytes that arrived are descrambled; the XMS branch above returns its bytes without
  // this step.
  Descramble(EntryReader.TextBuffer, count);
  return count;
}

void Write(std::string_view text) { platform::ConsoleWrite(text.data(), text.size()); }

}  // namespace

void ShowExitText() {
  SetTextMode();
  platform::ConsoleTextColor(7);
  platform::ConsoleTextBackground(0);
  uint16_t index = FindExitText();
  if (index == 0) {
    Write("\r\n\r\n");
    Write(TitleBanner);
    Write("\r\n\r\n\r\n");
    return;
  }
  int32_t count = ReadHeadIgnoringErrors(index);
  // The count bounds the output, so the buffer needs no terminator.
  platform::ConsoleWrite(reinterpret_cast<const char*>(EntryReader.TextBuffer), static_cast<size_t>(count));
}
