// Any text as an issue folder's manifest.txt.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/pack/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pack::Manifest manifest =
      pack::ParseManifest(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const pack::ManifestRow& row : manifest.rows) {
    // The trap turns a broken parser rule into a crash the fuzzer reports: a slot row must not
    // come out with a negative size.
    if (row.slot && row.slotSize < 0) __builtin_trap();
  }
  return 0;
}
