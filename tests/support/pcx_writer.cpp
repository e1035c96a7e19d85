/*
 * Builds small pictures, palettes and whole PCX files in memory for tests, including files with
 * hand-written image data.
 */
#include "pcx_writer.h"

#include "pcx_encode.h"

PcxImage SolidPcxImage(uint16_t width, uint16_t height, uint8_t colour) {
  PcxImage image;
  image.width = width;
  image.height = height;
  // The cast makes the product a size_t; as int, 65535 x 65535 would overflow.
  image.pixels.assign(static_cast<size_t>(width) * height, colour);
  image.palette = DistinctPalette();
  return image;
}

PcxPalette DistinctPalette() {
  PcxPalette palette{};
  for (int k = 0; k < 256; ++k) {
    palette[3 * k] = static_cast<uint8_t>(k);
    palette[3 * k + 1] = static_cast<uint8_t>(255 - k);
    // The cast keeps the low byte: for k = 37, 259 becomes 3.
    palette[3 * k + 2] = static_cast<uint8_t>(7 * k);
  }
  return palette;
}

std::string EncodePcx(const PcxImage& image) {
  return EncodePcx(image.width, image.height, image.pixels.data(), image.palette.data());
}

std::string PcxWithData(uint16_t xmin, uint16_t ymin, uint16_t xmax, uint16_t ymax, const std::string& data,
                        const PcxPalette& palette) {
  std::string file = PcxHeader(xmin, ymin, xmax, ymax);
  file += data;
  // The marker stands directly before the palette, 769 bytes from the end of the file, whatever
  // the length of data.
  file.push_back(0x0C);
  file.append(reinterpret_cast<const char*>(palette.data()), palette.size());
  return file;
}

std::string PcxBytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(static_cast<char>(v));
  return bytes;
}
