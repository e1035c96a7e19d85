// Any text as a script, and any words as the host's command line (the input
// split at NUL bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host/run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const script::ParseResult script = script::Parse(text);
  if (!script.ok && script.error.empty()) __builtin_trap();
  std::vector<std::string> arguments;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\0', start), text.size());
    arguments.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  const host::ParseResult options = host::ParseArguments(arguments);
  if (!options.ok && options.error.empty()) __builtin_trap();
  return 0;
}
