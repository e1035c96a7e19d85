/*
 * Builds an indexed picture from the state of the emulated display. CaptureScreen picks the path
 * by display mode: graphics modes copy video memory and convert the DAC, while text mode draws
 * each cell from the font with a fixed 16-colour palette. CaptureScreenWithoutPointer starts from
 * that picture and puts back the pixels the pointer covers.
 */
#include "platform/capture/screen_image.h"

#include "platform/pc/machine.h"
#include "platform/pc/text_font.h"

namespace screen {
namespace {

constexpr int Columns = 80;
constexpr int Rows = 25;
constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

void CaptureGraphics(IndexedImage& image, int width, int height) {
  image.width = width;
  image.height = height;
  // Video memory is read as one byte per pixel with rows following each other directly, so 640x480
  // takes the first 307200 bytes.
  image.pixels.assign(pc::VideoMemory(),
                      pc::VideoMemory() + static_cast<size_t>(width) * static_cast<size_t>(height));
  const auto& dac = pc::DacPalette();
  image.palette.resize(256);
  for (size_t i = 0; i < 256; ++i) {
    // For example, a component of 42 becomes (42 * 255 + 31) / 63 = 170.
    for (size_t c = 0; c < 3; ++c) image.palette[i][c] = DacTo8Bit(dac[i][c]);
  }
}

void CaptureText(IndexedImage& image) {
  image.width = Columns * CellWidth;
  image.height = Rows * CellHeight;
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
  image.palette.assign(TextColours().begin(), TextColours().end());
  const auto& font = platform::TextModeFont();
  const pc::TextScreen& text = pc::Text();
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      // The low byte is the character and the high byte the attribute: 0x1F41 is character 0x41 in
      // colour 15 on colour 1, and 0x9F41 gives the same pixels.
      const uint16_t cell = text.cells[row][column];
      const uint8_t attribute = static_cast<uint8_t>(cell >> 8);
      const uint8_t foreground = attribute & 0x0F;
      // Bit 7 is the blink bit, not a background colour.
      const uint8_t background = (attribute >> 4) & 0x07;
      const uint8_t* glyph = font[cell & 0xFF];
      for (int y = 0; y < CellHeight; ++y) {
        uint8_t* out =
            &image.pixels[static_cast<size_t>((row * CellHeight + y) * image.width + column * CellWidth)];
        // The top bit of a glyph byte is the leftmost pixel.
        for (int x = 0; x < CellWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? foreground : background;
      }
    }
  }
}

}  // namespace

// The order matters: CaptureText stores attribute colour numbers as pixels, and they index this
// table directly.
const std::array<std::array<uint8_t, 3>, 16>& TextColours() {
  static const std::array<std::array<uint8_t, 3>, 16> colours = {{
      {0x00, 0x00, 0x00},
      {0x00, 0x00, 0xAA},
      {0x00, 0xAA, 0x00},
      {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00},
      {0xAA, 0x00, 0xAA},
      {0xAA, 0x55, 0x00},
      {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55},
      {0x55, 0x55, 0xFF},
      {0x55, 0xFF, 0x55},
      {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55},
      {0xFF, 0x55, 0xFF},
      {0xFF, 0xFF, 0x55},
      {0xFF, 0xFF, 0xFF},
  }};
  return colours;
}

IndexedImage CaptureScreen() {
  IndexedImage image;
  switch (pc::CurrentDisplayMode()) {
    case pc::DisplayMode::Vesa640x480:
      CaptureGraphics(image, 640, 480);
      break;
    case pc::DisplayMode::Vga320x200:
      CaptureGraphics(image, 320, 200);
      break;
    case pc::DisplayMode::Text80x25:
      CaptureText(image);
      break;
  }
  return image;
}

IndexedImage CaptureScreenWithoutPointer() {
  IndexedImage image = CaptureScreen();
  // The pointer is drawn in the graphics mode only.
  if (pc::CurrentDisplayMode() != pc::DisplayMode::Vesa640x480) return image;
  // Each entry holds the palette index under one pointer pixel. Entries beyond the right or bottom
  // edge are skipped, as they would land in another row or past the end of pixels.
  for (const pc::CoveredPixel& covered : pc::PointerCover()) {
    if (covered.x < image.width && covered.y < image.height) {
      image.pixels[static_cast<size_t>(covered.y) * static_cast<size_t>(image.width) + covered.x] =
          covered.under;
    }
  }
  return image;
}

}  // namespace screen
