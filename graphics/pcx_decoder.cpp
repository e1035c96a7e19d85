#include "graphics/pcx_decoder.h"

#include <cstring>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "base/strings.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"

namespace {

// The image data, read from the archive in chunks of BufferSize bytes into
// WorkBuffer. Only the bytes a read actually delivered are used, and no more
// than the entry's data count.
struct DataStream {
  int32_t Left;  // data bytes of the entry not yet consumed
  int32_t ChunkLength;
  int32_t ChunkPos;
};

DataStream StartDataStream(const PcxEntry& entry) {
  SeekEntry(entry.Index, PcxHeaderBytes);
  return DataStream{entry.Size - PcxFrameBytes, 0, 0};
}

bool NextDataByte(DataStream& stream, uint8_t& byte) {
  if (stream.Left <= 0) return false;
  if (stream.ChunkPos >= stream.ChunkLength) {
    int32_t count = ReadArchive(EntryReader.WorkBuffer, BufferSize);
    // A read that delivers nothing means the archive ended inside the entry.
    if (count <= 0) {
      stream.Left = 0;
      return false;
    }
    stream.ChunkLength = count < BufferSize ? count : BufferSize;
    stream.ChunkPos = 0;
  }
  byte = EntryReader.WorkBuffer[stream.ChunkPos++];
  --stream.Left;
  return true;
}

// One run of the code: a count byte above C0h and the value after it, or a
// single pixel. A count byte without its value byte ends the data.
bool NextRun(DataStream& stream, uint32_t& length, uint8_t& value) {
  uint8_t byte = 0;
  if (!NextDataByte(stream, byte)) return false;
  if (byte > 0xC0) {
    length = byte & 0x3F;
    return NextDataByte(stream, value);
  }
  length = 1;
  value = byte;
  return true;
}

// The next pixel's place on the screen and the window it lies in. The window
// moves when the offset passes into the next bank, never beyond the screen,
// and nothing is stored at or past the screen's end.
struct WindowWriter {
  uint32_t Offset;
  uint32_t Limit;
  uint16_t Bank;
  uint8_t* Window;
};

WindowWriter StartWriter(uint32_t offset) {
  WindowWriter writer{offset, ScreenBytes(), static_cast<uint16_t>(offset >> 16), nullptr};
  SetWriteBank(writer.Bank);
  writer.Window = WriteWindowAddress();
  return writer;
}

void MoveWriter(WindowWriter& writer, uint32_t offset) {
  writer.Offset = offset;
  uint16_t bank = static_cast<uint16_t>(offset >> 16);
  if (offset < writer.Limit && bank != writer.Bank) {
    writer.Bank = bank;
    SetWriteBank(bank);
    writer.Window = WriteWindowAddress();
  }
}

bool StorePixel(WindowWriter& writer, uint8_t value) {
  if (writer.Offset >= writer.Limit) return false;
  writer.Window[writer.Offset & 0xFFFF] = value;
  MoveWriter(writer, writer.Offset + 1);
  return true;
}

// Reads count bytes at the read position into target by way of WorkBuffer,
// which lies in conventional memory, where the extended-memory copy can
// deliver. Bytes the archive does not deliver are zero; true when all came.
bool ReadThroughWorkBuffer(uint8_t* target, int32_t count) {
  int32_t read = ReadArchive(EntryReader.WorkBuffer, count);
  if (read < 0) read = 0;
  if (read > count) read = count;
  std::memset(target, 0, static_cast<size_t>(count));
  if (read > 0) std::memcpy(target, EntryReader.WorkBuffer, static_cast<size_t>(read));
  return read == count;
}

uint16_t HeaderWord(int at) {
  return static_cast<uint16_t>(Pictures.PictureHeader[at] | (Pictures.PictureHeader[at + 1] << 8));
}

}  // namespace

bool OpenPcxEntry(std::string_view name, PcxEntry& entry) {
  String255 key = MakePString<255>(name);
  UpcaseText(key);
  uint16_t index = FindEntry(key);
  if (index == 0) return false;
  int32_t size = DirRow(index).Size;
  if (size < PcxFrameBytes) return false;
  SeekEntry(index, 0);
  if (!ReadThroughWorkBuffer(Pictures.PictureHeader, PcxHeaderBytes)) return false;
  entry.Index = index;
  entry.Size = size;
  entry.Width = static_cast<uint16_t>(HeaderWord(8) - HeaderWord(4) + 1);
  entry.Height = static_cast<uint16_t>(HeaderWord(10) - HeaderWord(6) + 1);
  return true;
}

void DecodePcxRows(const PcxEntry& entry, uint32_t start, uint16_t rowLength) {
  if (entry.Width == 0 || entry.Height == 0) return;
  if (start >= ScreenBytes()) return;
  DataStream stream = StartDataStream(entry);
  WindowWriter writer = StartWriter(start);
  // Negative when the picture is wider than the screen: each row still starts
  // one screen row below the start of the one before.
  int32_t rowStep = int32_t{rowLength} - int32_t{entry.Width};
  bool padded = (entry.Width & 1) != 0;
  uint32_t column = 1;
  uint32_t rowsDone = 0;
  uint32_t runLeft = 0;
  uint8_t value = 0;
  for (;;) {
    if (runLeft == 0 && !NextRun(stream, runLeft, value)) return;
    if (!StorePixel(writer, value)) return;
    --runLeft;
    if (++column > entry.Width) {
      column = 1;
      if (++rowsDone == entry.Height) return;
      MoveWriter(writer, static_cast<uint32_t>(int64_t{writer.Offset} + rowStep));
      // The padding byte of an odd-width row is the next byte of the stream,
      // also when the row ended inside a run, which then goes on.
      uint8_t padding = 0;
      if (padded) NextDataByte(stream, padding);
    }
  }
}

void DecodePcxRun(const PcxEntry& entry) {
  DataStream stream = StartDataStream(entry);
  WindowWriter writer = StartWriter(0);
  uint32_t length = 0;
  uint8_t value = 0;
  while (NextRun(stream, length, value)) {
    for (uint32_t i = 0; i < length; ++i) {
      if (!StorePixel(writer, value)) return;
    }
  }
}

void ReadPcxPalette(const PcxEntry& entry, uint8_t palette[PcxPaletteBytes]) {
  SeekEntry(entry.Index, entry.Size - PcxPaletteBytes);
  ReadThroughWorkBuffer(palette, PcxPaletteBytes);
}

void SetPaletteFrom(const uint8_t palette[PcxPaletteBytes], int first, int last) {
  for (int k = first; k <= last; ++k) {
    SetPaletteEntry(static_cast<uint8_t>(k), palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]);
  }
}
