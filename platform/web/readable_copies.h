// The program's saved files as any device opens them: its texts as UTF-8
// with LF line ends, its PCX pictures as PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/capture/screen_image.h"

namespace web_files {

// An 8-bit PCX picture with its 256-colour palette at the end; nothing for
// bytes that are not one.
std::optional<screen::IndexedImage> DecodePcx(const std::vector<uint8_t>& bytes);

struct ReadableCopy {
  std::string name;  // the copy's name: NAME.txt, NAME.png, or the file's own
  std::vector<uint8_t> bytes;
  bool converted = false;  // false: the file as it is
};

// A .TXT file as UTF-8 text, a .PCX picture as PNG (a PCX that cannot be
// read stays as it is), anything else as it is.
ReadableCopy MakeReadable(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace web_files
