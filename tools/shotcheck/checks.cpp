/*
 * Runs one line of a check file against palette screenshots and reports the first mismatch as
 * text, with an empty string meaning that the check holds. RunCheck reads the command word and the
 * file name, then parses the remaining arguments before it loads a shot, so a badly written line
 * is reported as malformed even when the shot is missing. The pixel work for text cells and for
 * comparing two shots lies in CheckCells and CheckSame, which get loaded images and know nothing
 * of the line's syntax.
 */
#include "checks.h"

#include <sstream>
#include <vector>

#include "graphics/font.h"
#include "platform/pc/charset.h"
#include "png_image.h"

namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;

bool Load(const std::string& dir, const std::string& name, PngImage& image, std::string& error) {
  // A name starting with a slash is used as it stands; any other is taken relative to dir.
  return ReadPng(name.size() > 0 && name[0] == '/' ? name : dir + "/" + name, image, error);
}

// At does no range check of its own, so coordinates from a check line must pass here first.
bool Inside(const PngImage& image, long x, long y) {
  return x >= 0 && y >= 0 && x < image.Width && y < image.Height;
}

std::string Where(long x, long y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string CheckCells(const PngImage& image, long x, long y, long fg, long bg, const std::string& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t* glyph = Font8x16[static_cast<uint8_t>(bytes[i])];
    for (int r = 0; r < CellHeight; ++r) {
      for (int k = 0; k < CellWidth; ++k) {
        // X and Y count from 1 here, unlike in the index and same checks, which count from 0. With
        // X = 1 the second character (i = 1) starts at pixel column 1 - 1 + 8 = 8.
        long px = x - 1 + static_cast<long>(CellWidth * i) + k;
        long py = y - 1 + r;
        if (!Inside(image, px, py)) return "cell " + std::to_string(i + 1) + " lies off the screen";
        // The high bit of a glyph row is its leftmost pixel: a row of 0x81 expects fg at k = 0 and
        // k = 7 and bg between them.
        long expected = (glyph[r] & (0x80 >> k)) != 0 ? fg : bg;
        if (image.At(static_cast<int>(px), static_cast<int>(py)) != expected) {
          return "cell " + std::to_string(i + 1) + ": pixel " + Where(px, py) + " is " +
                 std::to_string(image.At(static_cast<int>(px), static_cast<int>(py))) + ", expected " +
                 std::to_string(expected);
        }
      }
    }
  }
  return "";
}

std::string CheckSame(const PngImage& a, const PngImage& b, long x1, long y1, long x2, long y2) {
  if (a.Width != b.Width || a.Height != b.Height) return "the shots differ in size";
  // A negative x2 stands for "no rectangle given" and selects the whole screen.
  if (x2 < 0) {
    x1 = 0;
    y1 = 0;
    x2 = a.Width - 1;
    y2 = a.Height - 1;
  }
  // The sizes are already known to be equal, so testing both corners against a covers b as well.
  if (!Inside(a, x1, y1) || !Inside(a, x2, y2)) return "the rectangle lies off the screen";
  for (long y = y1; y <= y2; ++y) {
    for (long x = x1; x <= x2; ++x) {
      uint8_t p = a.At(static_cast<int>(x), static_cast<int>(y));
      uint8_t q = b.At(static_cast<int>(x), static_cast<int>(y));
      if (p != q) return "pixel " + Where(x, y) + ": " + std::to_string(p) + " and " + std::to_string(q);
      // Equal indices can still show different colours. Only entries used inside the rectangle are
      // compared, and only where both palettes have them.
      if (p < a.Palette.size() && p < b.Palette.size() && a.Palette[p] != b.Palette[p]) {
        return "palette entry " + std::to_string(p) + " at " + Where(x, y) + " differs";
      }
    }
  }
  return "";
}

}  // namespace

std::string RunCheck(const std::string& line, const std::string& shotsDir, bool& malformed) {
  malformed = false;
  std::istringstream words(line);
  std::string command, file;
  words >> command >> file;
  auto bad = [&](const std::string& why) {
    malformed = true;
    return why;
  };
  PngImage image;
  std::string error;
  if (command == "cells") {
    long x = 0, y = 0, fg = 0, bg = 0;
    size_t open = line.find('|');
    size_t close = line.rfind('|');
    // With a single bar, open and close are the same position, so the line is refused. The
    // outermost bars delimit the text, which may itself hold spaces and bars: |a|b| gives a|b.
    if (!(words >> x >> y >> fg >> bg) || open == std::string::npos || close <= open) {
      return bad("usage: cells FILE X Y FG BG |TEXT|");
    }
    std::string bytes;
    if (!charset::Utf8ToBytes(line.substr(open + 1, close - open - 1), bytes)) {
      return bad("the text has a character the program's set lacks");
    }
    if (!Load(shotsDir, file, image, error)) return error;
    return CheckCells(image, x, y, fg, bg, bytes);
  }
  if (command == "index") {
    long x = 0, y = 0, n = 0;
    if (!(words >> x >> y >> n)) return bad("usage: index FILE X Y N");
    if (!Load(shotsDir, file, image, error)) return error;
    if (!Inside(image, x, y)) return "pixel " + Where(x, y) + " lies off the screen";
    long found = image.At(static_cast<int>(x), static_cast<int>(y));
    return found == n ? "" : "pixel " + Where(x, y) + " is " + std::to_string(found);
  }
  if (command == "palette") {
    long n = 0, r = 0, g = 0, b = 0;
    if (!(words >> n >> r >> g >> b)) return bad("usage: palette FILE N R G B");
    if (!Load(shotsDir, file, image, error)) return error;
    if (n < 0 || static_cast<size_t>(n) >= image.Palette.size())
      return "no palette entry " + std::to_string(n);
    const auto& c = image.Palette[static_cast<size_t>(n)];
    if (c[0] == r && c[1] == g && c[2] == b) return "";
    return "palette entry " + std::to_string(n) + " is " + std::to_string(c[0]) + ", " +
           std::to_string(c[1]) + ", " + std::to_string(c[2]);
  }
  if (command == "same") {
    std::string other;
    long x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    if (!(words >> other)) return bad("usage: same FILE1 FILE2 [X1 Y1 X2 Y2]");
    // The rectangle is all or nothing: once X1 is read, the other three must follow. Without it x2
    // stays -1, which CheckSame understands.
    if (words >> x1 && !(words >> y1 >> x2 >> y2)) return bad("usage: same FILE1 FILE2 [X1 Y1 X2 Y2]");
    PngImage second;
    if (!Load(shotsDir, file, image, error) || !Load(shotsDir, other, second, error)) return error;
    return CheckSame(image, second, x1, y1, x2, y2);
  }
  return bad("unknown check '" + command + "'");
}
