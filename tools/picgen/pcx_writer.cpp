/*
 * Flattens the palette into 768 bytes in R, G, B order, passes it with the pixel indices to the
 * raw-buffer overload and returns the result as bytes.
 */
#include "pcx_writer.h"

#include "pcx_encode.h"

std::vector<uint8_t> EncodePcx(const IndexedImage& image, const Palette& palette) {
  uint8_t bytes[768];
  for (int k = 0; k < 256; ++k) {
    bytes[3 * k] = palette[k].R;
    bytes[3 * k + 1] = palette[k].G;
    bytes[3 * k + 2] = palette[k].B;
  }
  const std::string file = EncodePcx(static_cast<uint16_t>(image.Width), static_cast<uint16_t>(image.Height),
                                     image.Pixels.data(), bytes);
  return std::vector<uint8_t>(file.begin(), file.end());
}
