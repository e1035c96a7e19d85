/*
 * Turns a saved file into a form other programs open, choosing by the end of its name in either
 * case. MakeReadable sends .TXT bytes through the host's text conversion, and .PCX bytes through
 * DecodePcx and then EncodeStoredPng. Whatever is neither, or does not decode, comes back with its
 * own name and bytes and converted set to false. Nothing is kept between calls.
 */
#include "platform/web/readable_copies.h"

#include <string_view>

#include "platform/host/exported_text.h"
#include "platform/web/stored_png.h"

namespace web_files {
namespace {

constexpr size_t HeaderBytes = 128;
constexpr size_t PaletteBytes = 769;  // the marker 0x0C and 256 x 3 components
constexpr uint8_t PaletteMarker = 0x0C;
// Larger than any screen of the program; keeps a broken header from asking
// for gigabytes.
constexpr int LargestSide = 4096;

// Low byte first, giving 0 to 65535. The caller must have checked that at + 1 lies inside the
// bytes.
int Word(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// NAME.EXT -> NAME.ext, in the folder it stands in.
std::string WithExtension(const std::string& name, const char* extension) {
  const size_t dot = name.rfind('.');
  const size_t slash = name.rfind('/');
  // A dot counts only after the last slash, so the dot of a folder such as SAVED.2/ is never taken
  // for the start of an extension.
  const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasDot ? name.substr(0, dot) : name) + extension;
}

}  // namespace

std::optional<screen::IndexedImage> DecodePcx(const std::vector<uint8_t>& bytes) {
  // The size check stands first because the header offsets and the palette are read without
  // further checks: 128 + 769 = 897 bytes at least.
  if (bytes.size() < HeaderBytes + PaletteBytes || bytes[0] != 0x0A || bytes[3] != 8 || bytes[65] != 1) {
    return std::nullopt;
  }
  // The header gives the first and the last coordinate, both inside the picture, hence the + 1: x
  // from 0 to 2 is a width of 3.
  const int width = Word(bytes, 8) - Word(bytes, 4) + 1;
  const int height = Word(bytes, 10) - Word(bytes, 6) + 1;
  const int lineBytes = Word(bytes, 66);
  if (width < 1 || height < 1 || width > LargestSide || height > LargestSide || lineBytes < width) {
    return std::nullopt;
  }
  const size_t paletteAt = bytes.size() - PaletteBytes;
  if (bytes[paletteAt] != PaletteMarker) return std::nullopt;

  screen::IndexedImage image;
  image.width = width;
  image.height = height;
  const size_t total = static_cast<size_t>(width) * static_cast<size_t>(height);
  image.pixels.reserve(total);
  // Runs may cross from one line into the next; the padding of each line
  // beyond its width is dropped.
  size_t at = HeaderBytes;
  int column = 0;
  while (image.pixels.size() < total && at < paletteAt) {
    uint8_t value = bytes[at++];
    int count = 1;
    // Two set top bits mark a run, with its length in the low six bits: 0xC5 0x07 is five pixels
    // of 7. A single pixel of 0xC0 or more therefore has to come as a run of one.
    if ((value & 0xC0) == 0xC0) {
      count = value & 0x3F;
      if (at >= paletteAt) break;
      value = bytes[at++];
    }
    for (; count > 0 && image.pixels.size() < total; --count) {
      if (column < width) image.pixels.push_back(value);
      column = column + 1 == lineBytes ? 0 : column + 1;
    }
  }
  // Data that stops before the last pixel gives no picture; surplus bytes before the palette are
  // ignored.
  if (image.pixels.size() != total) return std::nullopt;
  for (size_t i = 0; i < 256; ++i) {
    const size_t c = paletteAt + 1 + i * 3;
    image.palette.push_back({bytes[c], bytes[c + 1], bytes[c + 2]});
  }
  return image;
}

ReadableCopy MakeReadable(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string upper = Upper(name);
  if (upper.ends_with(".TXT")) {
    const std::string text =
        host::ExportedTextToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return {WithExtension(name, ".txt"), std::vector<uint8_t>(text.begin(), text.end()), true};
  }
  if (upper.ends_with(".PCX")) {
    if (const std::optional<screen::IndexedImage> picture = DecodePcx(bytes)) {
      return {WithExtension(name, ".png"), EncodeStoredPng(*picture), true};
    }
  }
  return {name, bytes, false};
}

}  // namespace web_files
