/*
 * Streams packed RGB rows through libpng into a file. WriteRgbPng leaves cleanup to PngWriter,
 * which owns the file and the libpng structures, so each early return releases whatever was
 * created up to then.
 */
#include "rgb_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

struct PngWriter {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;

  ~PngWriter() {
    // The info pointer is still null if its creation failed, and libpng accepts null there. The
    // structures go before the file they write to.
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (file != nullptr) std::fclose(file);
  }
};

}  // namespace

bool WriteRgbPng(const std::string& path, int width, int height, const uint8_t* rgb, std::string& error) {
  PngWriter writer;
  // An existing file at path is emptied here, before libpng starts.
  writer.file = std::fopen(path.c_str(), "wb");
  if (writer.file == nullptr) {
    error = "cannot create " + path;
    return false;
  }
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer.png != nullptr) writer.info = png_create_info_struct(writer.png);
  if (writer.png == nullptr || writer.info == nullptr) {
    error = "libpng could not start";
    return false;
  }
  // libpng reports write failures by jumping back here.
  if (setjmp(png_jmpbuf(writer.png))) {
    error = "writing " + path + " failed";
    return false;
  }
  png_init_io(writer.png, writer.file);
  png_set_compression_level(writer.png, 9);
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  for (int y = 0; y < height; ++y) {
    png_write_row(writer.png,
                  const_cast<png_bytep>(rgb + static_cast<size_t>(y) * static_cast<size_t>(width) * 3));
  }
  png_write_end(writer.png, nullptr);
  // Closing flushes the buffered bytes, so a full disk may show up only now. The pointer is
  // cleared whatever the result, or the destructor would close the file a second time.
  const int closed = std::fclose(writer.file);
  writer.file = nullptr;
  if (closed != 0) {
    error = "writing " + path + " failed";
    return false;
  }
  return true;
}
