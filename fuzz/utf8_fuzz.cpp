// Any bytes as an exported text for --to-utf8: the result is valid UTF-8 and
// holds no control character but tab and line feed, so nothing in a text
// can steer the terminal it is printed on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/exported_text.h"
#include "platform/pc/charset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string utf8 =
      host::ExportedTextToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const size_t length = charset::DecodeUtf8(utf8, i, c);
    if (length == 0) __builtin_trap();
    if ((c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c < 0xA0)) __builtin_trap();
    i += length;
  }
  return 0;
}
