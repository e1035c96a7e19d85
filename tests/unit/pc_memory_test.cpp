#include <gtest/gtest.h>

#include <cstring>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

pc::MachineConfig WithFreeKB(uint32_t kb) {
  pc::MachineConfig config;
  config.conventionalFreeKB = kb;
  return config;
}

TEST(Heap, FreeSizeIsTheHostSetting) {
  struct Case {
    uint32_t freeKB;
    uint32_t largest;
  };
  // 29 KB cannot hold a 30,000-byte buffer; 30 KB can, once.
  for (const Case c : {Case{560, 560 * 1024}, Case{30, 30720}, Case{29, 29696}, Case{0, 0}}) {
    pc::ResetMachine(WithFreeKB(c.freeKB));
    EXPECT_EQ(platform::HeapLargestFree(), c.largest) << c.freeKB;
  }
  pc::ResetMachine(WithFreeKB(29));
  EXPECT_EQ(platform::HeapAllocate(30000), nullptr);
  pc::ResetMachine(WithFreeKB(30));
  EXPECT_NE(platform::HeapAllocate(30000), nullptr);
  EXPECT_EQ(platform::HeapAllocate(30000), nullptr);
  // More than conventional memory can hold is capped, not granted.
  pc::ResetMachine(WithFreeKB(100000));
  EXPECT_LT(platform::HeapLargestFree(), 640u * 1024);
}

// Under AddressSanitizer, a byte past a block, or of a released one, is
// caught though it lies inside the 640 KB.
TEST(Heap, BytesNoBlockHoldsArePoisonedUnderTheSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
  struct Case {
    const char* what;
    void (*touch)();
  };
  const Case cases[] = {
      {"one past the block",
       [] {
         volatile uint8_t* block = platform::HeapAllocate(30000);
         block[30000] = 1;
       }},
      {"a released block",
       [] {
         uint8_t* block = platform::HeapAllocate(100);
         platform::HeapRelease(block, 100);
         static_cast<volatile uint8_t*>(block)[0] = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::ResetMachine(WithFreeKB(100));
    EXPECT_DEATH(c.touch(), "use-after-poison");
  }
  pc::ResetMachine(WithFreeKB(100));
  uint8_t* block = platform::HeapAllocate(30000);
  std::memset(block, 0xAA, 30000);  // the whole block is usable
  EXPECT_EQ(block[29999], 0xAA);
#else
  GTEST_SKIP() << "only the sanitizer build poisons memory";
#endif
}

TEST(Heap, ReleasedBlocksJoinAgain) {
  pc::ResetMachine(WithFreeKB(100));
  uint8_t* a = platform::HeapAllocate(30000);
  uint8_t* b = platform::HeapAllocate(30000);
  uint8_t* c = platform::HeapAllocate(30000);
  ASSERT_TRUE(a && b && c);
  EXPECT_GE(b, a + 30000);
  std::memset(a, 1, 30000);
  std::memset(c, 3, 30000);
  platform::HeapRelease(b, 30000);
  EXPECT_EQ(platform::HeapAllocate(40000), nullptr);  // the hole and the tail are apart
  platform::HeapRelease(a, 30000);
  platform::HeapRelease(c, 30000);
  EXPECT_EQ(platform::HeapLargestFree(), 100u * 1024);
  // A pointer the heap never gave out changes nothing.
  uint8_t outside[16];
  platform::HeapRelease(outside, 16);
  platform::HeapRelease(a, 30000);  // twice
  EXPECT_EQ(platform::HeapLargestFree(), 100u * 1024);
}

TEST(RealModeAddress, SegmentAndOffsetNameTheByteInConventionalMemory) {
  pc::ResetMachine(pc::MachineConfig{});
  uint8_t* block = platform::HeapAllocate(100);
  ASSERT_NE(block, nullptr);
  const uint32_t address = platform::RealModeAddress(block);
  const uint32_t next = platform::RealModeAddress(block + 17);
  EXPECT_NE(address, 0u);
  EXPECT_LT(address & 0xFFFF, 16u);  // blocks start on a paragraph
  const auto linear = [](uint32_t a) { return (a >> 16) * 16 + (a & 0xFFFF); };
  EXPECT_EQ(linear(next), linear(address) + 17);
  EXPECT_LT(linear(address), 640u * 1024);
  int local = 0;
  EXPECT_EQ(platform::RealModeAddress(&local), 0u);
}

}  // namespace
