/*
 * Loads an 8-bit palette PNG through libpng into a PngImage, keeping the raw palette indices
 * instead of turning them into colours. The header is read and judged first, then the palette is
 * copied, and the pixel rows come last.
 */
#include "png_image.h"

#include <png.h>

#include <cstdio>
#include <string>

bool ReadPng(const std::string& path, PngImage& image, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + path;
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, so a damaged header or a truncated row
  // ends in this branch, which releases the reader and the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = path + " is no readable PNG";
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Palette images of 1, 2 or 4 bits pack several pixels into a byte; at 8 bits a row is exactly
  // Width bytes, as the reading loop below requires.
  bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  if (!indexed) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = path + " is no 8-bit palette PNG";
    return false;
  }
  image.Width = static_cast<int>(png_get_image_width(png, info));
  image.Height = static_cast<int>(png_get_image_height(png, info));
  // Shots are screens: a header declaring far more is refused before the
  // pixels get their memory.
  constexpr int MaxSide = 8192;
  if (image.Width > MaxSide || image.Height > MaxSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = path + " is larger than " + std::to_string(MaxSide) + "x" + std::to_string(MaxSide);
    return false;
  }
  png_colorp colours = nullptr;
  int count = 0;
  image.Palette.clear();
  // The colours belong to libpng's info struct, so they are copied before it is destroyed.
  if (png_get_PLTE(png, info, &colours, &count) != 0) {
    for (int i = 0; i < count; ++i)
      image.Palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  }
  image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height);
  for (int y = 0; y < image.Height; ++y) {
    png_read_row(png, image.Pixels.data() + static_cast<size_t>(y) * image.Width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}
