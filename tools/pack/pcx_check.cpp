/*
 * Reads the few PCX header fields the packer needs and words the complaint about a wrong row
 * length.
 */
#include "pcx_check.h"

#include <cstdint>

namespace pack {

namespace {

constexpr uint8_t PcxManufacturer = 0x0A;
constexpr size_t PcxHeaderBytes = 128;

// Low byte first: 0x40 0x01 gives 320. The casts keep bytes above 0x7F from turning negative.
int Word(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

}  // namespace

PcxHeaderFields ReadPcxHeader(std::string_view bytes) {
  PcxHeaderFields header;
  if (bytes.size() < PcxHeaderBytes || static_cast<uint8_t>(bytes[0]) != PcxManufacturer) return header;
  header.ok = true;
  // Both corners belong to the picture, hence the + 1: columns 0 to 319 make 320.
  header.width = static_cast<uint16_t>(Word(bytes, 8) - Word(bytes, 4) + 1);
  header.height = static_cast<uint16_t>(Word(bytes, 10) - Word(bytes, 6) + 1);
  header.bitsPerPixel = static_cast<uint8_t>(bytes[3]);
  header.planes = static_cast<uint8_t>(bytes[65]);
  header.bytesPerLine = Word(bytes, 66);
  return header;
}

std::string PcxRowProblem(const PcxHeaderFields& header) {
  if (!header.ok) return "";
  // An odd width is rounded up: 5 pixels need 6 bytes, 320 need 320.
  const int expected = header.width + (header.width & 1);
  if (header.bytesPerLine == expected) return "";
  std::string numbers = "its rows hold " + std::to_string(header.bytesPerLine) + " bytes for a width of " +
                        std::to_string(header.width) + " pixels, ";
  // After these two tests only an even length above the expected one remains, such as 8 bytes for
  // 5 pixels.
  if (header.bytesPerLine % 2 != 0) return numbers + "an odd number; the program reads rows of even length";
  if (header.bytesPerLine < header.width) return numbers + "fewer than its pixels";
  return numbers + "more than the one padding byte the program skips after an odd row";
}

}  // namespace pack
