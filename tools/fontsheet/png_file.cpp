#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

struct PngWriter {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;

  ~PngWriter() {
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (file != nullptr) std::fclose(file);
  }
};

}  // namespace

bool WritePng(const SheetImage& sheet, const std::string& path, std::string& error) {
  PngWriter writer;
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

  std::vector<png_byte> rows(static_cast<size_t>(sheet.Width) * sheet.Height * 3);
  for (size_t i = 0; i < sheet.Pixels.size(); ++i) {
    rows[i * 3] = sheet.Pixels[i].R;
    rows[i * 3 + 1] = sheet.Pixels[i].G;
    rows[i * 3 + 2] = sheet.Pixels[i].B;
  }
  std::vector<png_bytep> rowPointers(sheet.Height);
  for (int y = 0; y < sheet.Height; ++y)
    rowPointers[y] = rows.data() + static_cast<size_t>(y) * sheet.Width * 3;

  // libpng reports write failures by jumping back here.
  if (setjmp(png_jmpbuf(writer.png))) {
    error = "writing " + path + " failed";
    return false;
  }
  png_init_io(writer.png, writer.file);
  png_set_IHDR(writer.png, writer.info, sheet.Width, sheet.Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  png_write_image(writer.png, rowPointers.data());
  png_write_end(writer.png, nullptr);
  int closed = std::fclose(writer.file);
  writer.file = nullptr;
  if (closed != 0) {
    error = "writing " + path + " failed";
    return false;
  }
  return true;
}
