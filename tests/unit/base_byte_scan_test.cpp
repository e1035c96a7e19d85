// Finding the first of three byte values, in and across the 16-byte steps
// the scan takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/byte_scan.h"

namespace {

TEST(FirstOfThree, FindsTheFirstOfTheValuesWhereverItLies) {
  struct Case {
    const char* name;
    size_t size;
    std::vector<std::pair<size_t, uint8_t>> placed;  // index, value
    size_t expected;
  };
  const Case cases[] = {
      {"nothing to look at", 0, {}, 0},
      {"none of the values in a short block", 7, {}, 7},
      {"none in several steps and a tail", 45, {}, 45},
      {"the first value at the start", 40, {{0, 0xEF}}, 0},
      {"the second value at the end of the first step", 40, {{15, 0x0D}}, 15},
      {"the third value at the start of the second step", 40, {{16, 0x1A}}, 16},
      {"in the tail after the last whole step", 37, {{35, 0x0D}}, 35},
      {"the earlier of two in one step", 40, {{9, 0x1A}, {4, 0xEF}}, 4},
      {"the earlier of two steps apart", 64, {{50, 0xEF}, {20, 0x0D}}, 20},
      {"a value just past the size does not count", 20, {{20, 0xEF}}, 20},
  };
  for (const Case& c : cases) {
    // Bytes near the values, but none of them; one more byte than size.
    std::vector<uint8_t> bytes(c.size + 1, 0);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>("\xEE\x0C\x1B\xF0 a"[i % 6]);
    for (const auto& [index, value] : c.placed) bytes[index] = value;
    EXPECT_EQ(FirstOfThree(bytes.data(), c.size, 0xEF, 0x0D, 0x1A), c.expected) << c.name;
  }
}

}  // namespace
