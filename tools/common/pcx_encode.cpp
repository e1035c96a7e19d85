/*
 * Builds a picture file in memory as one growing byte string. EncodePcx starts from the fixed-size
 * block made by PcxHeader, appends each row through EncodeRow and closes with the palette. Only
 * the header is patched by offset; everything after it is appended in order.
 */
#include "pcx_encode.h"

namespace {

// Low byte first: 640 (0280h) is stored as 80h 02h. It overwrites, so the string must already
// reach at + 1.
void PutWord(std::string& out, size_t at, uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

void EncodeRow(std::string& out, const uint8_t* row, size_t width) {
  size_t i = 0;
  while (i < width) {
    const uint8_t value = row[i];
    size_t run = 1;
    while (i + run < width && run < 63 && row[i + run] == value) ++run;
    // Three bytes of 05h become C3h 05h, a lone 05h stays as it is, and a lone C5h becomes C1h
    // C5h.
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<char>(0xC0 | run));
    out.push_back(static_cast<char>(value));
    i += run;
  }
}

}  // namespace

std::string PcxHeader(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax) {
  const uint16_t width = static_cast<uint16_t>(xmax - xmin + 1);
  const uint16_t height = static_cast<uint16_t>(ymax - ymin + 1);
  std::string header(128, '\0');
  header[0] = 0x0A;  // manufacturer
  header[1] = 5;     // version with a 256-colour palette
  header[2] = 1;     // run-length coding
  header[3] = 8;     // bits per pixel
  PutWord(header, 4, xmin);
  PutWord(header, 6, ymin);
  PutWord(header, 8, xmax);
  PutWord(header, 10, ymax);
  PutWord(header, 12, 72);
  PutWord(header, 14, 72);
  header[65] = 1;                                                   // planes
  PutWord(header, 66, static_cast<uint16_t>(width + (width & 1)));  // bytes per line, even
  PutWord(header, 68, 1);                                           // colour palette
  PutWord(header, 70, width);
  PutWord(header, 72, height);
  return header;
}

std::string EncodePcx(uint16_t width, uint16_t height, const uint8_t* pixels, const uint8_t* palette) {
  std::string file = PcxHeader(0, 0, static_cast<uint16_t>(width - 1), static_cast<uint16_t>(height - 1));
  for (size_t y = 0; y < height; ++y) {
    EncodeRow(file, pixels + y * width, width);
    if (width & 1) file.push_back('\0');
  }
  // This marker and the 768 palette bytes form the 769-byte tail that DecodePcx cuts off.
  file.push_back(0x0C);
  file.append(reinterpret_cast<const char*>(palette), 768);
  return file;
}
