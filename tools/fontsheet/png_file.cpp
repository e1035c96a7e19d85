/*
 * Flattens the sheet into packed red, green, blue bytes, three per pixel with no row padding, and
 * returns WriteRgbPng's result and error unchanged.
 */
#include "png_file.h"

#include <cstdint>
#include <vector>

#include "rgb_png.h"

bool WritePng(const SheetImage& sheet, const std::string& path, std::string& error) {
  std::vector<uint8_t> rows(static_cast<size_t>(sheet.Width) * sheet.Height * 3);
  for (size_t i = 0; i < sheet.Pixels.size(); ++i) {
    rows[i * 3] = sheet.Pixels[i].R;
    rows[i * 3 + 1] = sheet.Pixels[i].G;
    rows[i * 3 + 2] = sheet.Pixels[i].B;
  }
  return WriteRgbPng(path, sheet.Width, sheet.Height, rows.data(), error);
}
