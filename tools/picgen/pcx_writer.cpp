#include "pcx_writer.h"

namespace {

void PutWord(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = uint8_t(value & 0xFF);
  out[at + 1] = uint8_t((value >> 8) & 0xFF);
}

// A run of one byte below C0h is stored as the byte itself; C0h and above need a count byte,
// since the reader takes any byte above C0h as a count.
void PutRun(std::vector<uint8_t>& out, uint8_t value, int count) {
  if (count == 1 && value < 0xC0) {
    out.push_back(value);
    return;
  }
  out.push_back(uint8_t(0xC0 | count));
  out.push_back(value);
}

}  // namespace

std::vector<uint8_t> EncodePcx(const IndexedImage& image, const Palette& palette) {
  const int bytesPerLine = image.Width + (image.Width & 1);
  std::vector<uint8_t> out(128, 0);
  out[0] = 0x0A;  // manufacturer
  out[1] = 5;     // version with a 256-colour palette
  out[2] = 1;     // run-length coding
  out[3] = 8;     // bits per pixel
  PutWord(out, 4, 0);
  PutWord(out, 6, 0);
  PutWord(out, 8, image.Width - 1);
  PutWord(out, 10, image.Height - 1);
  PutWord(out, 12, 72);
  PutWord(out, 14, 72);
  out[65] = 1;  // planes
  PutWord(out, 66, bytesPerLine);
  PutWord(out, 68, 1);  // colour palette
  PutWord(out, 70, image.Width);
  PutWord(out, 72, image.Height);

  // Runs stay within a row, and the padding byte of an odd-width row is written on its own,
  // so that a reader skipping one byte after each row finds exactly that byte.
  for (int y = 0; y < image.Height; ++y) {
    int x = 0;
    while (x < image.Width) {
      const uint8_t value = image.At(x, y);
      int count = 1;
      while (x + count < image.Width && count < 63 && image.At(x + count, y) == value) ++count;
      PutRun(out, value, count);
      x += count;
    }
    if (image.Width & 1) out.push_back(0);
  }

  out.push_back(0x0C);
  for (const Rgb& c : palette) {
    out.push_back(c.R);
    out.push_back(c.G);
    out.push_back(c.B);
  }
  return out;
}
