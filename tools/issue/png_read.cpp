/*
 * Reads PNG files through libpng's simplified interface. Both public functions begin with the same
 * step, which opens the file and parses its header; one then takes only the size, the other goes
 * on to decode the pixels into RGB. libpng holds memory in the png_image between those two steps,
 * so a path that stops after the header has to free it.
 */
#include "png_read.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the file and reads its header into png.
bool BeginRead(const std::string& path, png_image& png, std::string& error) {
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) != 0) return true;
  error = png.message;
  return false;
}

}  // namespace

bool ReadPngSize(const std::string& path, int& width, int& height, std::string& error) {
  png_image png;
  if (!BeginRead(path, png, error)) return false;
  width = static_cast<int>(png.width);
  height = static_cast<int>(png.height);
  png_image_free(&png);
  return true;
}

bool ReadPngAsRgb(const std::string& path, RgbImage& image, std::string& error) {
  png_image png;
  if (!BeginRead(path, png, error)) return false;
  // A few bytes of a compressed file can declare any size: the header is
  // checked before the pixels get their memory.
  if (png.width > MaxPngSide || png.height > MaxPngSide) {
    error = "the picture is " + std::to_string(png.width) + "x" + std::to_string(png.height) +
            ", larger than " + std::to_string(MaxPngSide) + "x" + std::to_string(MaxPngSide);
    png_image_free(&png);
    return false;
  }
  // Set before the buffer is sized, since PNG_IMAGE_SIZE works from the format: four bytes a pixel
  // here.
  png.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  image = RgbImage(static_cast<int>(png.width), static_cast<int>(png.height));
  for (size_t i = 0; i < image.Pixels.size(); ++i) {
    const png_byte* p = &rgba[4 * i];
    // Adding 127 rounds to the nearest: channel 200 at alpha 128 gives 25727 / 255 = 100. Alpha
    // 255 leaves the channel unchanged, alpha 0 gives black.
    auto over_black = [&](png_byte channel) { return static_cast<uint8_t>((channel * p[3] + 127) / 255); };
    image.Pixels[i] = {over_black(p[0]), over_black(p[1]), over_black(p[2])};
  }
  return true;
}
