#include "pcx_writer.h"

namespace {

void PutWord(std::string& out, size_t at, uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

std::string Header(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax) {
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
  header[65] = 1;  // planes
  uint16_t width = static_cast<uint16_t>(xmax - xmin + 1);
  PutWord(header, 66, static_cast<uint16_t>(width + (width & 1)));  // bytes per line, even
  PutWord(header, 68, 1);                                           // colour palette
  return header;
}

void EncodeRow(std::string& out, const uint8_t* row, size_t width) {
  size_t i = 0;
  while (i < width) {
    uint8_t value = row[i];
    size_t run = 1;
    while (i + run < width && run < 63 && row[i + run] == value) ++run;
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<char>(0xC0 | run));
    out.push_back(static_cast<char>(value));
    i += run;
  }
}

}  // namespace

PcxImage SolidPcxImage(uint16_t width, uint16_t height, uint8_t colour) {
  PcxImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, colour);
  image.palette = DistinctPalette();
  return image;
}

PcxPalette DistinctPalette() {
  PcxPalette palette{};
  for (int k = 0; k < 256; ++k) {
    palette[3 * k] = static_cast<uint8_t>(k);
    palette[3 * k + 1] = static_cast<uint8_t>(255 - k);
    palette[3 * k + 2] = static_cast<uint8_t>(7 * k);
  }
  return palette;
}

std::string EncodePcx(const PcxImage& image) {
  std::string data;
  for (size_t y = 0; y < image.height; ++y) {
    EncodeRow(data, image.pixels.data() + y * image.width, image.width);
    if (image.width & 1) data.push_back('\0');
  }
  return PcxWithData(0, 0, static_cast<uint16_t>(image.width - 1), static_cast<uint16_t>(image.height - 1),
                     data, image.palette);
}

std::string PcxWithData(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax, const std::string& data,
                        const PcxPalette& palette) {
  std::string file = Header(xmin, ymin, xmax, ymax);
  file += data;
  file.push_back(0x0C);
  file.append(reinterpret_cast<const char*>(palette.data()), palette.size());
  return file;
}

std::string PcxBytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}
