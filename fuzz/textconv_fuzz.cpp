// Any UTF-8 (or not) as the readable source of an issue text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/pack/pages.h"
#include "tools/textconv/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const textconv::Catalogue catalogue = [] {
    textconv::Catalogue c;
    c.names = {"KAL02-01.TXT", "HELP.TXT", "FOMENU.TXT", "KEP.PCX", "_OPTIONS", "_EXIT"};
    c.pictures["KEP.PCX"] = textconv::PictureSize{64, 32};
    return c;
  }();
  const textconv::Conversion conversion = textconv::ConvertText(
      "FUZZ.txt", std::string_view(reinterpret_cast<const char*>(data), size), catalogue);
  // A text the converter accepts is one the packer pages alike.
  if (conversion.ok &&
      pack::CountPages(conversion.bytes).pages != (conversion.pages < 1 ? 1 : conversion.pages))
    __builtin_trap();
  return 0;
}
