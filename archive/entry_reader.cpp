#include "archive/entry_reader.h"

#include <cstring>
#include <limits>

#include "archive/xms_cache.h"
#include "base/run_time_error.h"
#include "base/strings.h"

EntryReaderState EntryReader;

namespace {

// Where a seek lands that asks for a place outside the archive (before its
// start, beyond 32 bits, or of no row): far past the end, so that reads
// there deliver nothing, from the file as from the XMS copy.
constexpr int64_t NowherePosition = std::numeric_limits<int32_t>::max();

int32_t ClampToInt32(int64_t value) {
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

int32_t EntrySize(uint16_t index) {
  if (!ValidEntry(index)) return 0;
  return DirRow(index).Size > 0 ? DirRow(index).Size : 0;
}

// Moves the window so that its first byte is byte (delta + 1) of the
// current entry, without ever starting it before the archive's first byte;
// the delta actually used.
int32_t LoadWindowAt(int64_t delta) {
  uint16_t index = EntryReader.CurrentEntry;
  if (ValidEntry(index)) {
    int64_t lowest = -static_cast<int64_t>(DirRow(index).Offset);
    if (delta < lowest) delta = lowest;
  }
  int32_t used = ClampToInt32(delta);
  SeekEntry(index, used);
  ReadArchive(EntryReader.TextBuffer, BufferSize);
  return used;
}

int32_t ClampToWindow(int64_t bufPos) {
  if (bufPos < 1) return 1;
  if (bufPos > BufferSize) return BufferSize;
  return static_cast<int32_t>(bufPos);
}

// Copies are not checked: a file that cannot be written is simply left as far
// as it got. The error is handed back for a caller that reports it.
uint16_t WriteUnchecked(platform::DosHandle file, const uint8_t* bytes, int32_t count) {
  if (count <= 0) return 0;
  uint16_t written = 0;
  const uint16_t error = platform::DosWrite(file, bytes, static_cast<uint16_t>(count), written);
  if (error != 0) return error;
  return written == count ? 0 : ShortWriteError;
}

}  // namespace

void ResetEntryReader() { EntryReader = EntryReaderState{}; }

void Descramble(uint8_t* bytes, int32_t count) {
  if (bytes == nullptr) return;
  for (int32_t i = 0; i < count; ++i) bytes[i] ^= Archive.Key;
}

void SeekEntry(uint16_t index, int32_t delta) {
  int64_t target = NowherePosition;
  if (ValidEntry(index)) target = static_cast<int64_t>(DirRow(index).Offset) + delta;
  if (target < 0 || target > NowherePosition) target = NowherePosition;
  if (Xms.XmsInUse) {
    Xms.XmsPos = static_cast<uint32_t>(target);
    return;
  }
  uint32_t position = 0;
  CheckIo(platform::DosSeek(Archive.File, static_cast<int32_t>(target), platform::DosFromStart, position));
}

int32_t ReadArchive(uint8_t* buffer, int32_t n) {
  if (buffer == nullptr || n <= 0) return 0;
  // Both buffers hold BufferSize bytes, and every caller reads at most that.
  if (n > BufferSize) n = BufferSize;
  if (Xms.XmsInUse) {
    XmsLoad(Xms.XmsHandle, buffer, static_cast<uint32_t>(n), Xms.XmsPos, Xms.XmsStatus);
    Xms.XmsPos += static_cast<uint32_t>(n);
    if (Xms.XmsStatus == 1) return n;
    std::memset(buffer, 0, static_cast<size_t>(n));
    return 0;
  }
  uint16_t count = 0;
  CheckIo(platform::DosRead(Archive.File, buffer, static_cast<uint16_t>(n), count));
  if (count > n) count = static_cast<uint16_t>(n);
  Descramble(buffer, count);
  // Bytes the file did not deliver are zero, never what an earlier read left.
  std::memset(buffer + count, 0, static_cast<size_t>(n - count));
  return count;
}

void WriteArchive(uint32_t position, uint8_t* bytes, uint16_t count) {
  if (Xms.XmsInUse) {
    XmsStore(Xms.XmsHandle, bytes, count, position, Xms.XmsStatus);
    Xms.XmsPos = position + count;
    return;
  }
  uint32_t reached = 0;
  CheckIo(platform::DosSeek(Archive.File, static_cast<int32_t>(position), platform::DosFromStart, reached));
  Descramble(bytes, count);
  uint16_t written = 0;
  const uint16_t error = platform::DosWrite(Archive.File, bytes, count, written);
  CheckWrite(error, count, written);
}

int32_t LoadEntryHead(uint16_t index) {
  EntryReader.CurrentEntry = index;
  if (!ValidEntry(index)) return 0;
  SeekEntry(index, 0);
  int32_t count = ReadArchive(EntryReader.TextBuffer, BufferSize);
  int32_t size = EntrySize(index);
  return count > size ? size : count;
}

int32_t LoadEntryBytes(uint16_t index) {
  EntryReader.CurrentEntry = index;
  if (!ValidEntry(index)) return 0;
  SeekEntry(index, 0);
  const int32_t size = EntrySize(index);
  const int32_t wanted = size < BufferSize ? (size + 1) / 2 * 2 : BufferSize;
  const int32_t count = ReadArchive(EntryReader.TextBuffer, wanted);
  return count > size ? size : count;
}

void MoveTextWindow(int32_t absPos, int32_t& bufPos) {
  if (bufPos < 1) {
    // The new window ends at absPos, or starts at the archive's first byte
    // when there are fewer bytes than a window in front of absPos.
    int32_t delta = LoadWindowAt(static_cast<int64_t>(absPos) - BufferSize);
    bufPos = ClampToWindow(static_cast<int64_t>(absPos) - delta);
  } else if (bufPos > BufferSize) {
    LoadWindowAt(static_cast<int64_t>(absPos) - 1);
    bufPos = 1;
  }
}

uint16_t ExportEntry(std::string_view name) {
  String255 copy = MakePString<255>(name);
  UpcaseText(copy);
  uint16_t index = FindEntry(copy);
  if (!ValidEntry(index)) return 0;
  int32_t size = EntrySize(index);
  int32_t chunks = size / BufferSize;
  int32_t rest = size % BufferSize;
  SeekEntry(index, 0);
  std::string path = ToCString(copy);
  platform::DosHandle file = 0;
  if (const uint16_t error = platform::DosCreate(path.c_str(), 0, file)) return error;
  uint16_t error = 0;
  for (int32_t chunk = 0; chunk < chunks && error == 0; ++chunk) {
    int32_t count = ReadArchive(EntryReader.WorkBuffer, BufferSize);
    error = WriteUnchecked(file, EntryReader.WorkBuffer, count);
  }
  if (error == 0 && rest > 0) {
    int32_t count = ReadArchive(EntryReader.WorkBuffer, rest);
    error = WriteUnchecked(file, EntryReader.WorkBuffer, count);
  }
  const uint16_t closeError = platform::DosClose(file);
  if (error == 0) error = closeError;
  // A copy that could not be written whole is not left to look like one.
  if (error != 0) platform::DosDelete(path.c_str());
  return error;
}

uint16_t ExportEntryOnce(std::string_view name, ExportedRows& batch) {
  String255 copy = MakePString<255>(name);
  UpcaseText(copy);
  const uint16_t index = FindEntry(copy);
  if (!ValidEntry(index)) return 0;
  if (batch.Written[index]) return 0;
  const uint16_t error = ExportEntry(name);
  batch.Written[index] = error == 0;
  return error;
}
