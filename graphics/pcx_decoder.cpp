#include "graphics/pcx_decoder.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Stores count bytes of value; short runs, the most common, without a call.
void FillSpan(uint8_t* target, uint8_t value, uint32_t count) {
  if (count < 8) {
    for (uint32_t k = 0; k < count; ++k) target[k] = value;
    return;
  }
  const uint64_t pattern = value * 0x0101010101010101ull;
  uint32_t k = 0;
  for (; k + 8 <= count; k += 8) std::memcpy(target + k, &pattern, 8);
  // The last eight bytes again, overlapping: nothing past the span is touched.
  if (k < count) std::memcpy(target + count - 8, &pattern, 8);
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

// How many pixels from the writer's offset on can be stored with one copy:
// up to the end of the bank and never past the screen; 0 at the screen's end.
uint32_t RoomInWindow(const WindowWriter& writer, uint32_t wanted) {
  if (writer.Offset >= writer.Limit) return 0;
  uint32_t room = 0x10000 - (writer.Offset & 0xFFFF);
  uint32_t onScreen = writer.Limit - writer.Offset;
  if (room > onScreen) room = onScreen;
  return room < wanted ? room : wanted;
}

// The picture's rows as the decoder fills them. A picture written as one run
// of bytes has rows too long ever to end.
struct RowLayout {
  uint32_t Width;
  uint32_t Height;
  int32_t RowStep;  // from the end of one row to the start of the next
  bool Padded;      // a padding byte follows each row in the stream
};

// One step of the fast loop starts below byte 16 of a 32-byte look ahead,
// reads at most 18 bytes and stores at most 16 + 63 pixels, writing up to 16
// bytes beyond them. It runs only while, after any step, the chunk still
// holds 34 bytes (at least 16 more pixels: a code unit is at most two bytes)
// and the room 32 pixels, so the careful loop that finishes the span
// overwrites every byte stored beyond the pixels.
constexpr uint32_t FastInputSlack = 16 + 18 + 34;
constexpr uint32_t FastOutputSlack = 16 + 63 + 32;

// Bit k is set when byte k of the 32 at p is a count byte (above C0h).
uint32_t CountBytesAhead(const uint8_t* p) {
#if defined(__SSE2__)
  // Above C0h unsigned is above 40h once the top bit is flipped, signed.
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  const __m128i limit = _mm_set1_epi8(0x40);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const auto lowBits =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_xor_si128(low, flip), limit)));
  const auto highBits =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_xor_si128(high, flip), limit)));
  return lowBits | highBits << 16;
#else
  uint32_t bits = 0;
  for (uint32_t k = 0; k < 32; ++k) bits |= static_cast<uint32_t>(p[k] > 0xC0) << k;
  return bits;
#endif
}

// Stores 16 bytes of value, or more in steps of 16 for a longer run.
void FillRun(uint8_t* target, uint8_t value, uint32_t length) {
#if defined(__SSE2__)
  const __m128i pattern = _mm_set1_epi8(static_cast<char>(value));
  uint32_t k = 0;
  do {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + k), pattern);
    k += 16;
  } while (k < length);
#else
  const uint64_t pattern = value * 0x0101010101010101ull;
  uint32_t k = 0;
  do {
    std::memcpy(target + k, &pattern, 8);
    std::memcpy(target + k + 8, &pattern, 8);
    k += 16;
  } while (k < length);
#endif
}

// What one pass over the chunk in hand stored: the pixels and the stream
// bytes they came from. A run cut short by the room left holds its rest.
struct SpanResult {
  uint32_t Stored;
  uint32_t Used;
};

// Decodes from the chunk already read straight into the window, for at most
// room pixels. Stops before a count byte whose value byte is not in the
// chunk, so that the archive is read only where one pixel at a time would.
SpanResult DecodeSpan(const uint8_t* in, uint32_t available, uint8_t* out, uint32_t room, uint32_t& runLeft,
                      uint8_t& value) {
  uint32_t used = 0;
  uint32_t stored = 0;
  // While the chunk and the room hold plenty more, each step copies a
  // stretch of single pixels (up to 16, found with one comparison of 16 bytes)
  // and the run after it with whole 8- and 16-byte stores. Bytes stored past
  // the pixels are overwritten by those that follow, which the slack ensures.
  while (available - used >= FastInputSlack && room - stored >= FastOutputSlack) {
    // The code units that begin in the first 16 of 32 bytes, found from one
    // look at which of them are count bytes.
    const uint8_t* ahead = in + used;
    const uint32_t counts = CountBytesAhead(ahead);
    uint32_t p = 0;
    do {
      const auto literals = static_cast<uint32_t>(__builtin_ctz((counts >> p) | 0x10000u));
      std::memcpy(out + stored, ahead + p, 16);
      stored += literals;
      p += literals;
      if (literals == 16) break;
      const uint32_t length = ahead[p] & 0x3Fu;
      FillRun(out + stored, ahead[p + 1], length);
      stored += length;
      p += 2;
    } while (p < 16 && room - stored >= FastOutputSlack);
    used += p;
  }
  while (used < available && stored < room) {
    const uint8_t byte = in[used];
    if (byte <= 0xC0) {
      out[stored++] = byte;
      ++used;
      continue;
    }
    if (used + 1 >= available) break;
    const uint32_t length = byte & 0x3F;
    const uint8_t runValue = in[used + 1];
    const uint32_t take = length < room - stored ? length : room - stored;
    FillSpan(out + stored, runValue, take);
    stored += take;
    used += 2;
    if (take < length) {
      runLeft = length - take;
      value = runValue;
      break;
    }
  }
  return SpanResult{stored, used};
}

// Stores the pixels of the code into the window a span at a time, each span
// ending where it meets the end of a bank, of a row or of the chunk in hand;
// the same pixels, window changes and archive reads as storing them one by one.
void DecodeInto(const PcxEntry& entry, uint32_t start, const RowLayout& rows) {
  DataStream stream = StartDataStream(entry);
  WindowWriter writer = StartWriter(start);
  uint32_t rowLeft = rows.Width;
  uint32_t rowsDone = 0;
  uint32_t runLeft = 0;
  uint8_t value = 0;
  for (;;) {
    uint32_t stored = 0;
    uint8_t* out = writer.Window + (writer.Offset & 0xFFFF);
    if (runLeft > 0) {
      stored = RoomInWindow(writer, runLeft < rowLeft ? runLeft : rowLeft);
      if (stored == 0) return;
      FillSpan(out, value, stored);
      runLeft -= stored;
    } else {
      const uint32_t room = RoomInWindow(writer, rowLeft);
      if (room == 0) return;
      const int32_t inChunk = stream.ChunkLength - stream.ChunkPos;
      const int32_t available = inChunk < stream.Left ? inChunk : stream.Left;
      if (available > 0) {
        SpanResult span = DecodeSpan(EntryReader.WorkBuffer + stream.ChunkPos,
                                     static_cast<uint32_t>(available), out, room, runLeft, value);
        stream.ChunkPos += static_cast<int32_t>(span.Used);
        stream.Left -= static_cast<int32_t>(span.Used);
        stored = span.Stored;
      }
      // At the chunk's end, or a count byte whose value is in the next chunk.
      if (stored == 0) {
        if (!NextRun(stream, runLeft, value)) return;
        continue;
      }
    }
    MoveWriter(writer, writer.Offset + stored);
    rowLeft -= stored;
    if (rowLeft == 0) {
      rowLeft = rows.Width;
      if (++rowsDone == rows.Height) return;
      MoveWriter(writer, static_cast<uint32_t>(int64_t{writer.Offset} + rows.RowStep));
      // The padding byte of an odd-width row is the next byte of the stream,
      // also when the row ended inside a run, which then goes on.
      uint8_t padding = 0;
      if (rows.Padded) NextDataByte(stream, padding);
    }
  }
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
  // Negative when the picture is wider than the screen: each row still starts
  // one screen row below the start of the one before.
  int32_t rowStep = int32_t{rowLength} - int32_t{entry.Width};
  DecodeInto(entry, start, RowLayout{entry.Width, entry.Height, rowStep, (entry.Width & 1) != 0});
}

void DecodePcxRun(const PcxEntry& entry) { DecodeInto(entry, 0, RowLayout{UINT32_MAX, 0, 0, false}); }

void ReadPcxPalette(const PcxEntry& entry, uint8_t palette[PcxPaletteBytes]) {
  SeekEntry(entry.Index, entry.Size - PcxPaletteBytes);
  ReadThroughWorkBuffer(palette, PcxPaletteBytes);
}

void SetPaletteFrom(const uint8_t palette[PcxPaletteBytes], int first, int last) {
  for (int k = first; k <= last; ++k) {
    SetPaletteEntry(static_cast<uint8_t>(k), palette[3 * k], palette[3 * k + 1], palette[3 * k + 2]);
  }
}
