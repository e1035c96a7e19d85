// Writing the packer's outputs: the key option and files rewritten only when
// their content changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pack {

// A key of 0 to 255 in decimal or 0x hex.
bool ParseKey(std::string_view text, uint8_t& key);

// Leaves path untouched when it already holds bytes, so that packing on every
// build does not make the program be compiled again; otherwise writes a new
// file beside it and renames it over. False with a message in error.
bool WriteIfChanged(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace pack
