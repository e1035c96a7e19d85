// Any bytes as a PCX file for the authoring tools (check, picture
// --palette-of, the contact sheet and the icon): decoded whole or refused,
// never with more memory than the data could fill.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/common/pcx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> file(data, data + size);
  const std::optional<DecodedPcx> pcx = DecodePcx(file);
  if (pcx && pcx->Pixels.size() != static_cast<size_t>(pcx->Width) * static_cast<size_t>(pcx->Height))
    __builtin_trap();
  return 0;
}
