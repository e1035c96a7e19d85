// The one property of a picture entry the packer insists on: rows of the
// length the program's decoder reads.
#pragma once

#include <string>
#include <string_view>

namespace pack {

// The header fields the checks look at; ok is false when the bytes are too
// short for a header or do not start like a PCX file.
struct PcxHeaderFields {
  bool ok = false;
  int width = 0;  // Xmax - Xmin + 1, as an unsigned 16-bit value, like the program
  int height = 0;
  int bitsPerPixel = 0;
  int planes = 0;
  int bytesPerLine = 0;
};

PcxHeaderFields ReadPcxHeader(std::string_view bytes);

// The program decodes a row of width pixels plus one padding byte when the
// width is odd, so a file whose rows hold another number of bytes is shown
// sheared. Empty when the rows are right (or the header is not readable);
// otherwise the reason, naming the numbers.
std::string PcxRowProblem(const PcxHeaderFields& header);

}  // namespace pack
