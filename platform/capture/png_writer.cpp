/*
 * Turns an indexed picture into a palette PNG with a libpng that is opened at run time instead of
 * being linked. WritePng checks the picture, fetches the function table, has Encode write to a
 * temporary file and then renames that file into place. Errors inside libpng travel from
 * OnPngError by longjmp back into Encode, which frees the libpng structures and returns false,
 * leaving the message in PngErrors for WritePng to pass on. The function table is shared by all
 * calls and filled at the first one that needs it.
 */
#include "platform/capture/png_writer.h"

#include <dlfcn.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace screen {
namespace {

// libpng is loaded at the first picture written, not at every start: most
// runs write none, and loading it and zlib is a good part of a start.
struct PngLibrary {
  // decltype takes the signatures from png.h without evaluating the operand, so the program gets
  // typed pointers but no link-time reference to libpng.
  decltype(&png_create_write_struct) createWriteStruct = nullptr;
  decltype(&png_create_info_struct) createInfoStruct = nullptr;
  decltype(&png_destroy_write_struct) destroyWriteStruct = nullptr;
  decltype(&png_get_error_ptr) getErrorPtr = nullptr;
  decltype(&png_set_longjmp_fn) setLongjmpFn = nullptr;
  decltype(&png_longjmp) longjmpTo = nullptr;
  decltype(&png_init_io) initIo = nullptr;
  decltype(&png_set_IHDR) setIhdr = nullptr;
  decltype(&png_set_PLTE) setPlte = nullptr;
  decltype(&png_write_info) writeInfo = nullptr;
  decltype(&png_write_row) writeRow = nullptr;
  decltype(&png_write_end) writeEnd = nullptr;
  std::string failure;  // why it could not be loaded, empty when it was
};

// The pointer type is deduced from the member passed in, so the cast always matches its
// declaration.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

PngLibrary LoadPngLibrary() {
  PngLibrary png;
  void* library = dlopen("libpng16.so.16", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror may return null, and a std::string must not be assigned from a null pointer.
    const char* why = dlerror();
    png.failure = why != nullptr ? why : "libpng16.so.16 cannot be loaded";
    return png;
  }
  // The chain stops at the first missing name and leaves the later pointers null, so the table may
  // be used only while failure is empty.
  const bool found =
      Find(library, "png_create_write_struct", png.createWriteStruct) &&
      Find(library, "png_create_info_struct", png.createInfoStruct) &&
      Find(library, "png_destroy_write_struct", png.destroyWriteStruct) &&
      Find(library, "png_get_error_ptr", png.getErrorPtr) &&
      Find(library, "png_set_longjmp_fn", png.setLongjmpFn) && Find(library, "png_longjmp", png.longjmpTo) &&
      Find(library, "png_init_io", png.initIo) && Find(library, "png_set_IHDR", png.setIhdr) &&
      Find(library, "png_set_PLTE", png.setPlte) && Find(library, "png_write_info", png.writeInfo) &&
      Find(library, "png_write_row", png.writeRow) && Find(library, "png_write_end", png.writeEnd);
  if (!found) png.failure = "libpng16.so.16 lacks a function it should have";
  return png;
}

// Loaded once; the library stays for the rest of the run.
const PngLibrary& Png() {
  // A failed load is kept as well: later calls report the same failure and do not try again.
  static const PngLibrary png = LoadPngLibrary();
  return png;
}

// libpng reports errors by longjmp; the callbacks keep the message.
struct PngErrors {
  std::string message;
};

// libpng requires that its error handler not return. The error pointer is the PngErrors given to
// createWriteStruct, and the message is copied before the jump abandons the calls in between.
void OnPngError(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(Png().getErrorPtr(png));
  errors->message = message;
  Png().longjmpTo(png, 1);
}

// Without a handler of its own, libpng would print warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Separate from WritePng so that no object with a destructor lives across setjmp.
bool Encode(const PngLibrary& lib, std::FILE* file, const IndexedImage& image, PngErrors& errors) {
  png_structp png = lib.createWriteStruct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
  if (png == nullptr) {
    errors.message = "out of memory";
    return false;
  }
  png_infop info = lib.createInfoStruct(png);
  if (info == nullptr) {
    lib.destroyWriteStruct(&png, nullptr);
    errors.message = "out of memory";
    return false;
  }
  png_color palette[256];
  const int colours = static_cast<int>(image.palette.size());
  for (size_t i = 0; i < image.palette.size(); ++i) {
    palette[i].red = image.palette[i][0];
    palette[i].green = image.palette[i][1];
    palette[i].blue = image.palette[i][2];
  }
  // What png_jmpbuf expands to, through the loaded library.
  if (setjmp(*lib.setLongjmpFn(png, longjmp, sizeof(jmp_buf)))) {
    // Reached when a libpng call below fails. png and info were set before setjmp and not changed
    // after it, so their values are still valid here.
    lib.destroyWriteStruct(&png, &info);
    return false;
  }
  lib.initIo(png, file);
  lib.setIhdr(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
              PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
              PNG_FILTER_TYPE_DEFAULT);
  lib.setPlte(png, info, palette, colours);
  lib.writeInfo(png, info);
  // At 8 bits per palette index a row is exactly width bytes, without padding.
  const size_t rowBytes = static_cast<size_t>(image.width);
  for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
    lib.writeRow(png, image.pixels.data() + y * rowBytes);
  }
  lib.writeEnd(png, info);
  lib.destroyWriteStruct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const IndexedImage& image, std::string& error) {
  // Encode relies on these checks: its palette array has 256 entries, and it reads height rows of
  // width bytes. A 320x200 picture must therefore have exactly 64000 pixels.
  if (image.width <= 0 || image.height <= 0 || image.palette.empty() || image.palette.size() > 256 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    error = "no picture to write";
    return false;
  }
  const PngLibrary& lib = Png();
  if (!lib.failure.empty()) {
    error = lib.failure;
    return false;
  }
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  PngErrors errors;
  const bool encoded = Encode(lib, file, image, errors);
  // Closing flushes buffered data, so a full disk may show up only here. The file is closed after
  // a failed encoding too, before it is removed.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    error = encoded ? std::strerror(errno) : errors.message;
    std::remove(temporary.c_str());
    return false;
  }
  // The temporary file is in the same directory, so the rename replaces an older picture in one
  // step.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace screen
