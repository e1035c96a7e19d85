/*
 * Turns the character bytes of each screen row into one line of UTF-8 text.
 */
#include "platform/headless/text_dump.h"

#include "platform/pc/charset.h"

namespace screen {

std::string TextScreenUtf8(const pc::TextScreen& text) {
  std::string out;
  for (const auto& row : text.cells) {
    std::string bytes;
    for (const uint16_t cell : row) bytes.push_back(static_cast<char>(cell & 0xFF));
    // A zero byte shows as a blank too.
    const size_t end = bytes.find_last_not_of(std::string_view(" \0", 2));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    out += charset::BytesToUtf8(bytes, charset::Screen::Text, charset::Controls::Symbols);
    out.push_back('\n');
  }
  return out;
}

}  // namespace screen
