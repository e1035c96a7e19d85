/*
 * Saves an indexed picture as a PNG through libpng. WritePng checks the picture, opens a temporary
 * file, lets Encode fill it, closes it and renames it to the final name. When libpng fails, the
 * error callback stores the message in PngErrors and jumps back into Encode, which frees the
 * libpng structures and returns false.
 */
#include "platform/capture/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace screen {
namespace {

// libpng reports errors by longjmp; the callbacks keep the message.
struct PngErrors {
  std::string message;
};

// libpng requires that this callback does not return, hence the jump.
void OnPngError(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  errors->message = message;
  png_longjmp(png, 1);
}

// With no callback given, libpng would print warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Separate from WritePng so that no object with a destructor lives across setjmp.
bool Encode(std::FILE* file, const IndexedImage& image, PngErrors& errors) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  if (png == nullptr) {
    errors.message = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    errors.message = "out of memory";
    return false;
  }
  // WritePng admits 1 to 256 colours, so the loop below stays inside this array.
  png_color palette[256];
  const int colours = static_cast<int>(image.palette.size());
  for (size_t i = 0; i < image.palette.size(); ++i) {
    palette[i].red = image.palette[i][0];
    palette[i].green = image.palette[i][1];
    palette[i].blue = image.palette[i][2];
  }
  // Set after png and info have their values and before the writing calls, so the cleanup sees
  // valid pointers. It yields 0 at first and 1 after a jump from OnPngError.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, colours);
  png_write_info(png, info);
  const size_t rowBytes = static_cast<size_t>(image.width);
  for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
    // Rows are one byte a pixel without padding: at width 320, row 2 starts at byte 640.
    png_write_row(png, image.pixels.data() + y * rowBytes);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const IndexedImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 || image.palette.empty() || image.palette.size() > 256 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    error = "no picture to write";
    return false;
  }
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  PngErrors errors;
  const bool encoded = Encode(file, image, errors);
  // Closed even after a failed encoding; buffered data may meet a full disk only here.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    error = encoded ? std::strerror(errno) : errors.message;
    std::remove(temporary.c_str());
    return false;
  }
  // Until this point an earlier picture at path is untouched.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace screen
