#include "pcx_reader.h"

#include <fstream>
#include <iterator>

std::optional<DecodedPcx> DecodePcx(const std::vector<uint8_t>& file) {
  if (file.size() < 128 + 769) return std::nullopt;
  auto word = [&](size_t at) { return int(file[at] | file[at + 1] << 8); };
  DecodedPcx pcx;
  pcx.Width = word(8) - word(4) + 1;
  pcx.Height = word(10) - word(6) + 1;
  if (pcx.Width <= 0 || pcx.Height <= 0) return std::nullopt;
  const size_t end = file.size() - 769;
  // A data byte gives at most 63 pixels: a header that declares more than the
  // data can hold is refused before anything is allocated for it.
  if (size_t(pcx.Width) * size_t(pcx.Height) > (end - 128) * 63) return std::nullopt;
  pcx.Pixels.assign(size_t(pcx.Width) * size_t(pcx.Height), 0);
  size_t at = 128, filled = 0;
  int column = 0;
  // Runs may cross row ends; an odd-width row is followed by one padding byte in the stream.
  while (filled < pcx.Pixels.size()) {
    if (at >= end) return std::nullopt;
    int count = 1;
    uint8_t value = file[at++];
    if (value > 0xC0) {
      if (at >= end) return std::nullopt;
      count = value & 0x3F;
      value = file[at++];
    }
    for (int i = 0; i < count && filled < pcx.Pixels.size(); ++i) {
      pcx.Pixels[filled++] = value;
      if (++column == pcx.Width) {
        column = 0;
        if (pcx.Width & 1) ++at;
      }
    }
  }
  for (size_t i = 0; i < 768; ++i) pcx.Palette[i] = file[file.size() - 768 + i];
  return pcx;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
