/*
 * Cuts a square from a palette picture and scales it by averaging 16 samples per output pixel;
 * ResampleIcon tests no bounds, so the cut must have passed CutFits.
 */
#include "icon_image.h"

bool CutFits(const DecodedPcx& picture, const IconCut& cut) {
  return cut.side > 0 && cut.x >= 0 && cut.y >= 0 && cut.x + cut.side <= picture.Width &&
         cut.y + cut.side <= picture.Height;
}

std::vector<uint8_t> ResampleIcon(const DecodedPcx& picture, const IconCut& cut, int size) {
  constexpr int Samples = 4;
  std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < Samples; ++sy) {
        for (int sx = 0; sx < Samples; ++sx) {
          // Multiplying before dividing keeps the precision: side 32, size 16, x 1 and sx 3 give 7
          // * 32 / 64 = 3. The offset stays below side.
          const int px = cut.x + (x * Samples + sx) * cut.side / (size * Samples);
          const int py = cut.y + (y * Samples + sy) * cut.side / (size * Samples);
          const uint8_t index = picture.Pixels[static_cast<size_t>(py) * picture.Width + px];
          for (int c = 0; c < 3; ++c) sum[c] += picture.Palette[index * 3 + c];
        }
      }
      for (int c = 0; c < 3; ++c) {
        rgb[(static_cast<size_t>(y) * size + x) * 3 + c] = static_cast<uint8_t>(sum[c] / (Samples * Samples));
      }
    }
  }
  return rgb;
}
