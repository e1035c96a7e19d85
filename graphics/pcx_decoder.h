// Reading a PCX entry of the archive (header, run-length data, palette) and
// decoding its pixels straight into the bank window. Used by pictures.cpp.
#pragma once

#include <cstdint>
#include <string_view>

struct PcxEntry {
  uint16_t Index;  // directory row
  int32_t Size;
  uint16_t Width;
  uint16_t Height;
};

constexpr int32_t PcxHeaderBytes = 128;
constexpr int32_t PcxPaletteBytes = 768;
// Header, palette marker and palette: the bytes of an entry that are not image data.
constexpr int32_t PcxFrameBytes = PcxHeaderBytes + 1 + PcxPaletteBytes;

// Finds the upper-cased name and reads its header into Pictures.PictureHeader.
// False, with nothing else done, when the name is in no row, the entry is too
// short to hold a header, the data marker and a palette, or the header cannot
// be read whole.
bool OpenPcxEntry(std::string_view name, PcxEntry& entry);

// Decodes the image data row by row from screen offset start, each row width
// pixels and the next one rowLength bytes further on.
void DecodePcxRows(const PcxEntry& entry, uint32_t start, uint16_t rowLength);
// Decodes the image data as one run of consecutive bytes from the first pixel
// of the screen.
void DecodePcxRun(const PcxEntry& entry);

// The 256 triples at the end of the entry; those that cannot be read are black.
void ReadPcxPalette(const PcxEntry& entry, uint8_t palette[PcxPaletteBytes]);
// Palette entries first..last from the triples of the same numbers.
void SetPaletteFrom(const uint8_t palette[PcxPaletteBytes], int first, int last);
