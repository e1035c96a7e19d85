// CRC-32 as zip files and PNG chunks use it (polynomial EDB88320h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace web_files {

// Continues a CRC over more bytes; start with 0.
uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count);

}  // namespace web_files
