// Looks into the palette PNGs that a headless run's `shot` writes, for the
// end-to-end runner:
//   shot_probe palette FILE INDEX   prints the palette entry as "R G B"
//   shot_probe same A B             exit 0 when pixels and palettes are equal
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One decoded screenshot. The pixels are palette indices, one byte each, row after row without
// padding, so pixel (x, y) is at y * width + x.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;
};

// Gives false for a file that cannot be opened, that libpng rejects, or that is a PNG of another
// kind than 8-bit palette; in the last case the size is still filled in and the pixels stay 0.
bool ReadShot(const char* path, Shot& shot) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No error callbacks are given, so libpng reports an error by jumping back here; this branch
  // then releases the reader and closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  shot.width = static_cast<int>(png_get_image_width(png, info));
  shot.height = static_cast<int>(png_get_image_height(png, info));
  bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  png_colorp colours = nullptr;
  int count = 0;
  if (indexed) png_get_PLTE(png, info, &colours, &count);
  // Without a palette the pointer is null and the count 0, which leaves the vector empty.
  shot.palette.assign(colours, colours + count);
  shot.pixels.assign(static_cast<size_t>(shot.width) * shot.height, 0);
  if (indexed) {
    std::vector<png_bytep> rows(shot.height);
    // libpng wants one pointer per row; at width 640, row 2 starts at byte 1280.
    for (int y = 0; y < shot.height; ++y) rows[y] = shot.pixels.data() + static_cast<size_t>(y) * shot.width;
    png_read_image(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return indexed;
}

// Indices are compared, not the colours they lead to, so the same picture drawn through a
// reordered palette counts as different.
bool Same(const Shot& a, const Shot& b) {
  if (a.width != b.width || a.height != b.height || a.pixels != b.pixels) return false;
  if (a.palette.size() != b.palette.size()) return false;
  for (size_t i = 0; i < a.palette.size(); ++i) {
    const png_color& p = a.palette[i];
    const png_color& q = b.palette[i];
    if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
  }
  return true;
}

int Usage() {
  std::fputs("usage: shot_probe palette FILE INDEX | same A B\n", stderr);
  return 2;
}

}  // namespace

// Both commands name a shot in the same place, so it is read before the command is looked at. Exit
// code 1 is kept for shots that differ; wrong usage and unreadable files give 2.
int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  Shot first;
  if (!ReadShot(argv[2], first)) {
    std::fprintf(stderr, "shot_probe: %s is no 8-bit palette PNG\n", argv[2]);
    return 2;
  }
  if (command == "palette") {
    const int index = std::atoi(argv[3]);
    // With 256 palette entries the valid indices are 0 to 255.
    if (index < 0 || index >= static_cast<int>(first.palette.size())) return Usage();
    const png_color& c = first.palette[index];
    std::printf("%d %d %d\n", c.red, c.green, c.blue);
    return 0;
  }
  if (command == "same") {
    Shot second;
    if (!ReadShot(argv[3], second)) {
      std::fprintf(stderr, "shot_probe: %s is no 8-bit palette PNG\n", argv[3]);
      return 2;
    }
    return Same(first, second) ? 0 : 1;
  }
  return Usage();
}
