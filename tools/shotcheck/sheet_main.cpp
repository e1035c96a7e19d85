// kalvor_shotsheet OUT.png COLUMNS SHOT.png...: the shots side by side at half
// size, COLUMNS to a row, each under a strip with its file name, for looking
// over many pages at once.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "png_image.h"
#include "rgb_png.h"

namespace {

constexpr int TileWidth = 320;
constexpr int TileHeight = 240;
constexpr int LabelHeight = 18;

// Three bytes per pixel, row by row. At points to the red byte and checks no range, so Rgb must
// have its full size before the first call.
struct Sheet {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
  uint8_t* At(int x, int y) { return &Rgb[(static_cast<size_t>(y) * Width + x) * 3]; }
};

void Label(Sheet& sheet, int x, int y, const std::string& text) {
  // The label stops at the tile's width, 320 / 8 = 40 characters, so a long name can't run into
  // the next tile.
  for (size_t i = 0; i < text.size() && (i + 1) * 8 <= TileWidth; ++i) {
    for (int r = 0; r < 16; ++r) {
      for (int k = 0; k < 8; ++k) {
        if ((Font8x16[static_cast<uint8_t>(text[i])][r] & (0x80 >> k)) == 0) continue;
        uint8_t* p = sheet.At(x + static_cast<int>(8 * i) + k, y + r);
        p[0] = p[1] = p[2] = 255;
      }
    }
  }
}

// Each tile pixel is the average of a 2x2 block of the shot.
void Paste(Sheet& sheet, int left, int top, const PngImage& shot) {
  // Only whole 2x2 blocks are read. A shot below 640x480 leaves background showing, and a larger
  // one is cut at the right and bottom.
  for (int y = 0; y < TileHeight && 2 * y + 1 < shot.Height; ++y) {
    for (int x = 0; x < TileWidth && 2 * x + 1 < shot.Width; ++x) {
      int sum[3] = {};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          uint8_t index = shot.At(2 * x + dx, 2 * y + dy);
          // An index without a palette entry adds nothing to the sum, which is still divided by 4,
          // so it counts as black.
          if (index >= shot.Palette.size()) continue;
          for (int c = 0; c < 3; ++c) sum[c] += shot.Palette[index][c];
        }
      }
      uint8_t* p = sheet.At(left + x, top + y);
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(sum[c] / 4);
    }
  }
}

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for a word that is no number, so this refuses it too and keeps the divisions by
  // columns below from dividing by zero.
  if (argc < 4 || std::atoi(argv[2]) < 1) {
    std::fprintf(stderr, "usage: kalvor_shotsheet OUT.png COLUMNS SHOT.png...\n");
    return 2;
  }
  const int columns = std::atoi(argv[2]);
  const int count = argc - 3;
  // Rounds up so that a part-filled row gets its space: 7 shots in 3 columns make (7 + 2) / 3 = 3
  // rows.
  const int rows = (count + columns - 1) / columns;
  Sheet sheet;
  sheet.Width = columns * (TileWidth + 4);
  sheet.Height = rows * (TileHeight + LabelHeight + 4);
  sheet.Rgb.assign(static_cast<size_t>(sheet.Width) * sheet.Height * 3, 40);
  for (int i = 0; i < count; ++i) {
    PngImage shot;
    std::string error;
    // One unreadable shot ends the run before the sheet is written.
    if (!ReadPng(argv[3 + i], shot, error)) {
      std::fprintf(stderr, "kalvor_shotsheet: %s\n", error.c_str());
      return 1;
    }
    // The 2 is half of the 4 pixel gap, leaving a border on each side. With 3 columns, shot i = 4
    // lands at left 324 + 2 = 326 and top 262 + 2 = 264.
    int left = (i % columns) * (TileWidth + 4) + 2;
    int top = (i / columns) * (TileHeight + LabelHeight + 4) + 2;
    Label(sheet, left, top, BaseName(argv[3 + i]));
    Paste(sheet, left, top + LabelHeight, shot);
  }
  std::string error;
  if (!WriteRgbPng(argv[1], sheet.Width, sheet.Height, sheet.Rgb.data(), error)) {
    std::fprintf(stderr, "kalvor_shotsheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
