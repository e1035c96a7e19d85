#include "archive/directory.h"

#include <string>
#include <string_view>

#include "archive/xms_cache.h"
#include "base/fatal_error.h"
#include "base/run_time_error.h"
#include "base/strings.h"

namespace {

// The search slot is the last entry; the shutdown keeps only its first two
// bytes, so a results page that made the file grow does not stay behind.
constexpr const char* SearchSlotName = "SEARCH.TXT";
constexpr int32_t KeptSearchSlotBytes = 2;

constexpr uint16_t SharingViolation = 32;
constexpr uint8_t AlreadyOpenCode = 1;
constexpr std::string_view AlreadyOpenMessage =
    "HIBA: Ez a sz\xA0m m\xA0r nyitva van ebben a k\x94nyvt\xA0rban!";

// Ends the start-up with a message of its own, on the screen and on the
// standard error device; nothing is held yet that would need giving back.
[[noreturn]] void StopStartUp(std::string_view message, uint8_t code) {
  platform::ConsoleWrite(message.data(), message.size());
  platform::ConsoleWrite("\r\n", 2);
  uint16_t written = 0;
  platform::DosWrite(platform::DosStandardError, message.data(), static_cast<uint16_t>(message.size()),
                     written);
  platform::DosWrite(platform::DosStandardError, "\n", 1, written);
  platform::DosExit(code);
}

// Another run shows this issue already: that run's window comes to the front,
// and this one says why it ends, once, on the standard error device (its own
// screen is never seen).
[[noreturn]] void StopAsSecondRun() {
  platform::ShowRunHolding(ArchiveFileName);
  uint16_t written = 0;
  platform::DosWrite(platform::DosStandardError, AlreadyOpenMessage.data(),
                     static_cast<uint16_t>(AlreadyOpenMessage.size()), written);
  platform::DosWrite(platform::DosStandardError, "\n", 1, written);
  platform::DosExit(AlreadyOpenCode);
}

constexpr uint8_t MissingCode = 3;
constexpr std::string_view FolderMessage = "HIBA: A kalvor02.DAT nem file, hanem k\x94nyvt\xA0r!";
constexpr std::string_view UnreadableMessage = "HIBA: A kalvor02.DAT file nem olvashat\xA2!";
constexpr uint8_t DamagedCode = 1;

// The archive could not be opened: says why, where that is more than "missing".
[[noreturn]] void StopWithoutArchive() {
  uint16_t attributes = 0;
  if (platform::DosGetAttributes(ArchiveFileName, attributes) == 0) {
    if (attributes & platform::DosAttrDirectory) StopStartUp(FolderMessage, MissingCode);
    platform::DosHandle probe = 0;
    if (platform::DosOpen(ArchiveFileName, platform::DosReadOnly, probe) != 0)
      StopStartUp(UnreadableMessage, MissingCode);
    platform::DosClose(probe);
  }
  FatalError(MissingCode);
}

// The length the directory needs: every row's bytes, of the search slot only
// the two that every shutdown keeps.
int64_t NeededLength() {
  int64_t needed = 0;
  for (uint16_t index = 1; index <= Archive.RowCount; ++index) {
    const DirEntry& row = DirRow(index);
    const int64_t size = row.Name == SearchSlotName ? KeptSearchSlotBytes : row.Size;
    if (row.Offset + size > needed) needed = row.Offset + size;
  }
  return needed;
}

int64_t FileLength(platform::DosHandle file) {
  uint32_t length = 0;
  CheckIo(platform::DosSeek(file, 0, platform::DosFromEnd, length));
  uint32_t start = 0;
  CheckIo(platform::DosSeek(file, 0, platform::DosFromStart, start));
  return length;
}

// A cut or emptied archive would show blank or stale pages: the start-up
// stops instead, and the file is left as it was found.
void CheckArchiveLength() {
  // A file DOS cannot seek to the end of (4 GB or more) is no archive of
  // this program: damaged, as one that is too short.
  uint32_t end = 0;
  if (platform::DosSeek(Archive.File, 0, platform::DosFromEnd, end) != 0) {
    platform::DosClose(Archive.File);
    Archive.FileOpen = false;
    platform::DosSetAttributes(ArchiveFileName, Archive.ArchiveAttr);
    FatalError(DamagedCode);
  }
  const int64_t length = FileLength(Archive.File);
  const int64_t needed = NeededLength();
  if (length >= needed) return;
  String255 line = MakePString<255>("HIBA: S\x82r\x81lt a kalvor02.DAT file: ");
  Append(line, IntToText(static_cast<int32_t>(length)).view());
  Append(line, " b\xA0jt, a tartalomjegyz\x82k ");
  Append(line, IntToText(static_cast<int32_t>(needed)).view());
  Append(line, " b\xA0jtot ig\x82nyel.");
  platform::DosClose(Archive.File);
  Archive.FileOpen = false;
  platform::DosSetAttributes(ArchiveFileName, Archive.ArchiveAttr);
  const std::string text(line.view());
  platform::ConsoleWrite(text.data(), text.size());
  platform::ConsoleWrite("\r\n", 2);
  FatalError(DamagedCode);
}

ArchiveState ArchiveOf(const DirEntry* rows, uint16_t rowCount, uint8_t key) {
  ArchiveState state{};
  state.RowCount = rowCount < MaxDirectoryRows ? rowCount : MaxDirectoryRows;
  for (uint16_t i = 0; i < state.RowCount; ++i) state.Rows[i] = rows[i];
  state.Key = key;
  return state;
}

}  // namespace

// Every start begins with the built-in directory, also before any reset; the
// built-in tables are constants, set before this initialiser runs.
ArchiveState Archive = ArchiveOf(BuiltInDirectory, BuiltInRowCount, ArchiveKey);

void ResetArchive() { Archive = ArchiveOf(BuiltInDirectory, BuiltInRowCount, ArchiveKey); }

void ResetArchive(const DirEntry* rows, uint16_t rowCount, uint8_t key) {
  Archive = ArchiveOf(rows, rowCount, key);
}

void OpenArchive() {
  // Another run in this folder holds the archive: this one leaves every file
  // as it is, its attributes too.
  platform::DosHandle handle = 0;
  if (platform::DosOpen(ArchiveFileName, platform::DosReadOnly | platform::DosDenyAll, handle) ==
      SharingViolation)
    StopAsSecondRun();
  if (handle != 0) platform::DosClose(handle);
  uint16_t attributes = 0;
  Archive.ArchiveAttr = platform::DosGetAttributes(ArchiveFileName, attributes) == 0 ? attributes : 0;
  // Cleared so that a read-only archive can still be opened for writing.
  platform::DosSetAttributes(ArchiveFileName, 0);
  const uint16_t error =
      platform::DosOpen(ArchiveFileName, platform::DosReadWrite | platform::DosDenyAll, handle);
  if (error == SharingViolation) StopAsSecondRun();
  if (error != 0) StopWithoutArchive();
  Archive.File = handle;
  Archive.FileOpen = true;
  CheckArchiveLength();
}

uint16_t FindEntry(std::string_view name) {
  for (uint16_t index = 1; index <= Archive.RowCount; ++index) {
    if (DirRow(index).Name.view() == name) return index;
  }
  return 0;
}

void CloseArchive() {
  if (!Archive.FileOpen) return;
  uint16_t search = FindEntry(SearchSlotName);
  if (!Xms.XmsInUse && search != 0) {
    int64_t cut = static_cast<int64_t>(DirRow(search).Offset) + KeptSearchSlotBytes;
    // Cutting back never makes the file longer than it is.
    const int64_t length = FileLength(Archive.File);
    if (cut > length) cut = length;
    uint32_t position = 0;
    CheckIo(platform::DosSeek(Archive.File, static_cast<int32_t>(cut), platform::DosFromStart, position));
    uint16_t written = 0;
    CheckIo(platform::DosWrite(Archive.File, nullptr, 0, written));
  }
  CheckIo(platform::DosClose(Archive.File));
  Archive.FileOpen = false;
  platform::DosSetAttributes(ArchiveFileName, Archive.ArchiveAttr);
}
