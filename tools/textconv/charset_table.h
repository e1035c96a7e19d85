// The one-byte character set seen from Unicode: which byte a
// character of a UTF-8 source becomes.
#pragma once

#include <optional>
#include <cstdint>

namespace textconv {

// The byte for code point cp, or nothing when the character set lacks it.
std::optional<uint8_t> CharsetByteOf(char32_t cp);

}  // namespace textconv
