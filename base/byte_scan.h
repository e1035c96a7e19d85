// Finding the first of a few byte values in a block of bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// The index of the first byte of bytes[0, size) that is a, b or c; size when
// there is none.
size_t FirstOfThree(const uint8_t* bytes, size_t size, uint8_t a, uint8_t b, uint8_t c);
