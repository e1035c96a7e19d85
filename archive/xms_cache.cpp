#include "archive/xms_cache.h"

#include <string_view>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/fatal_error.h"
#include "base/run_time_error.h"

XmsState Xms;

namespace {

constexpr uint16_t XmsSuccess = 1;
// Room behind the archive's copy into which the search results page grows.
constexpr uint32_t SpareKB = 768;
constexpr int BarDots = 25;
// The bar's room between its brackets.
constexpr int BarColumns = 27;

constexpr std::string_view LowMemoryMessage =
    "Nincs (el\x82g) XMS! \x22Kis-mem\xA2ria\x22 \x81zemm\xA2"
    "d... ";
constexpr std::string_view UploadMessage =
    "Az adatok felt\x94lt\x82se az XMS mem\xA2ri\xA0"
    "ba: [";
constexpr std::string_view EmptyBar = "                           ]";
constexpr std::string_view DoneMessage = "K\x82sz! ";
constexpr std::string_view LineBreak = "\r\n";

void Write(std::string_view text) { platform::ConsoleWrite(text.data(), text.size()); }

uint16_t CallDriver(uint8_t function, uint16_t dx, uint16_t& dxOut, const uint8_t* si = nullptr) {
  dxOut = 0;
  if (Xms.Entry == nullptr) return 0;
  platform::XmsRegisters registers{static_cast<uint16_t>(function << 8), 0, dx, si};
  Xms.Entry(registers);
  dxOut = registers.dx;
  return registers.ax;
}

void PutLong(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutWord(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// One move of function 0Bh; handle 0 means conventional memory, whose
// addresses travel as real-mode addresses.
uint16_t Move(uint32_t length, uint16_t sourceHandle, uint32_t sourceOffset, uint16_t destinationHandle,
              uint32_t destinationOffset) {
  uint8_t record[16];
  PutLong(record + 0, length);
  PutWord(record + 4, sourceHandle);
  PutLong(record + 6, sourceOffset);
  PutWord(record + 10, destinationHandle);
  PutLong(record + 12, destinationOffset);
  uint16_t unused = 0;
  return CallDriver(0x0B, 0, unused, record);
}

uint32_t ArchiveSizeKB() {
  uint32_t kb = 0;
  for (uint16_t index = 1; index <= Archive.RowCount; ++index) {
    if (DirRow(index).Size > 0) kb += static_cast<uint32_t>(DirRow(index).Size) / 1024;
  }
  return kb;
}

// The bar's length for the bytes copied so far, rounded to the nearest dot.
// The rows' rounded-down kilobytes add up to less than the file holds, so
// it may pass 25, but never the bar's end.
// A fatal error after the upload must still give the block back.
void ReleaseBlockOnFatalError() {
  if (Xms.XmsInUse) XmsFree(Xms.XmsHandle, Xms.XmsStatus);
}

int DotsFor(uint32_t copiedBytes, uint32_t archiveKB) {
  if (archiveKB == 0) return BarDots;
  uint64_t copiedKB = copiedBytes / 1024;
  uint64_t dots = (copiedKB * BarDots * 2 + archiveKB) / (2 * static_cast<uint64_t>(archiveKB));
  return dots > BarColumns ? BarColumns : static_cast<int>(dots);
}

}  // namespace

void ResetXms() {
  Xms = XmsState{};
  Xms.XmsAllowed = true;
}

void RefuseXms() { Xms.XmsAllowed = false; }

bool XmsPresent() { return platform::XmsInstallCheck() == 0x80; }

void XmsInit() { Xms.Entry = platform::XmsDriverEntry(); }

uint16_t XmsLargestFree() {
  uint16_t unused = 0;
  return CallDriver(0x08, 0, unused);
}

void XmsAlloc(uint16_t kb, uint16_t& handle, uint16_t& status) { status = CallDriver(0x09, kb, handle); }

void XmsFree(uint16_t handle, uint16_t& status) {
  uint16_t unused = 0;
  status = CallDriver(0x0A, handle, unused);
}

void XmsStore(uint16_t handle, const uint8_t* source, uint32_t length, uint32_t offset, uint16_t& status) {
  uint32_t address = platform::RealModeAddress(source);
  if (source == nullptr || address == 0) {
    status = 0;
    return;
  }
  // A move of nothing always succeeds; the driver is not asked.
  if (length == 0) {
    status = XmsSuccess;
    return;
  }
  // The driver moves even lengths only; the block has room for the extra byte.
  if (length % 2 != 0) ++length;
  status = Move(length, 0, address, handle, offset);
}

void XmsLoad(uint16_t handle, uint8_t* destination, uint32_t length, uint32_t offset, uint16_t& status) {
  uint32_t address = platform::RealModeAddress(destination);
  if (destination == nullptr || address == 0) {
    status = 0;
    return;
  }
  if (length == 0) {
    status = XmsSuccess;
    return;
  }
  if (length % 2 == 0) {
    status = Move(length, handle, offset, 0, address);
    return;
  }
  // The even move brings one byte too many; the byte it lands on is put back.
  uint8_t behind = destination[length];
  status = Move(length + 1, handle, offset, 0, address);
  destination[length] = behind;
}

void UploadArchive() {
  // Without its buffer the copy cannot be made; the program works from the file.
  if (!XmsPresent() || !Xms.XmsAllowed || EntryReader.WorkBuffer == nullptr) return;
  XmsInit();
  uint32_t archiveKB = ArchiveSizeKB();
  uint32_t needKB = archiveKB + SpareKB;
  Xms.XmsPos = 0;
  if (XmsLargestFree() <= needKB) {
    Write(LowMemoryMessage);
    Write(LineBreak);
    return;
  }
  Write(UploadMessage);
  uint8_t column = platform::ConsoleWhereX();
  uint8_t row = platform::ConsoleWhereY();
  Write(EmptyBar);
  platform::ConsoleGotoXY(column, row);
  Xms.XmsInUse = true;
  XmsAlloc(static_cast<uint16_t>(needKB), Xms.XmsHandle, Xms.XmsStatus);
  if (Xms.XmsStatus != XmsSuccess) {
    // Without a block every read would come back empty: stay with the file.
    Xms.XmsInUse = false;
    Write(LineBreak);
    Write(LowMemoryMessage);
    Write(LineBreak);
    return;
  }
  AtFatalError(ReleaseBlockOnFatalError);
  // The copy must start with the file's first byte, wherever an earlier
  // reader left the position.
  uint32_t position = 0;
  CheckIo(platform::DosSeek(Archive.File, 0, platform::DosFromStart, position));
  int shown = 0;
  uint16_t count = 0;
  do {
    CheckIo(platform::DosRead(Archive.File, EntryReader.WorkBuffer, BufferSize, count));
    Descramble(EntryReader.WorkBuffer, count);
    XmsStore(Xms.XmsHandle, EntryReader.WorkBuffer, count, Xms.XmsPos, Xms.XmsStatus);
    Xms.XmsPos += count;
    int dots = DotsFor(Xms.XmsPos, archiveKB);
    if (dots != shown) {
      Write(".");
      shown = dots;
    }
  } while (count == BufferSize);
  platform::ConsoleGotoXY(static_cast<uint8_t>(platform::ConsoleWhereX() + 3), platform::ConsoleWhereY());
  Write(DoneMessage);
  Write(LineBreak);
}
