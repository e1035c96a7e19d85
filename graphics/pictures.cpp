#include "graphics/pictures.h"

#include "graphics/framebuffer.h"
#include "graphics/pcx_decoder.h"
#include "platform/platform.h"

namespace {

// Palette entries that pictures placed on a page may use.
constexpr int FirstPictureEntry = 1;
constexpr int LastPictureEntry = 146;

bool IsFullScreen(const PcxEntry& entry) {
  return (entry.Width == LowResWidth && entry.Height == LowResHeight) ||
         (entry.Width == ScreenWidth && entry.Height == ScreenHeight);
}

void LoadWholePalette(const PcxEntry& entry) {
  uint8_t palette[PcxPaletteBytes];
  ReadPcxPalette(entry, palette);
  SetPaletteFrom(palette, 0, 255);
}

}  // namespace

void ShowPictureAt(std::string_view name, uint16_t x, uint16_t y, bool withPalette) {
  PcxEntry entry{};
  if (!OpenPcxEntry(name, entry)) return;
  // Drawn while its colours are black, so that it appears at once.
  if (withPalette) {
    for (int index = FirstPictureEntry; index <= LastPictureEntry; ++index) {
      SetPaletteEntry(static_cast<uint8_t>(index), 0, 0, 0);
    }
  }
  SetWriteBank(0);
  uint16_t rowLength = ScreenRowLength();
  DecodePcxRows(entry, uint32_t{y} * rowLength + x, rowLength);
  platform::PictureDrawn(x, y, entry.Width, entry.Height);
  if (withPalette) {
    uint8_t palette[PcxPaletteBytes];
    ReadPcxPalette(entry, palette);
    SetPaletteFrom(palette, FirstPictureEntry, LastPictureEntry);
  }
}

void ShowFullScreenPicture(std::string_view name) {
  PcxEntry entry{};
  if (!OpenPcxEntry(name, entry)) return;
  if (entry.Width == LowResWidth && entry.Height == LowResHeight) SetLowResMode();
  BlackPalette();
  DecodePcxRun(entry);
  platform::PictureDrawn(0, 0, ScreenWidth, ScreenHeight);
  LoadWholePalette(entry);
}

bool ShowPicturePage(std::string_view name) {
  PcxEntry entry{};
  // A picture that is not there (or not a picture) leaves the page as it was.
  if (!OpenPcxEntry(name, entry)) return false;
  if (IsFullScreen(entry)) {
    ShowFullScreenPicture(name);
  } else {
    if (entry.Width <= LowResWidth && entry.Height <= LowResHeight) {
      SetLowResMode();
      BlackPalette();
      ShowPictureAt(name, static_cast<uint16_t>((LowResWidth - entry.Width) / 2),
                    static_cast<uint16_t>((LowResHeight - entry.Height) / 2), false);
    } else if (entry.Width <= ScreenWidth && entry.Height <= ScreenHeight) {
      SetGraphicsMode();
      BlackPalette();
      ShowPictureAt(name, static_cast<uint16_t>((ScreenWidth - entry.Width) / 2),
                    static_cast<uint16_t>((ScreenHeight - entry.Height) / 2), false);
    }
    // Larger than the screen: nothing is drawn, but its colours are still set.
    LoadWholePalette(entry);
  }
  return true;
}
