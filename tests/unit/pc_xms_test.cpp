/*
 * Checks the emulated extended memory (XMS) driver through its register interface, as a program
 * would call it. Call loads the registers and enters the driver; Allocate and Move build on it for
 * the two requests used most. Data travels between a heap buffer in conventional memory and an XMS
 * block by way of a 16-byte move record. On failure ax is 0 and the low byte of bx holds the error
 * code.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

// The function number goes into the high byte of ax, so 0x09 is sent as 0x0900. The driver changes
// the registers in place. Its entry is null when XMS is absent, so Call needs a machine that has
// it.
platform::XmsRegisters Call(uint8_t function, uint16_t dx = 0, const uint8_t* si = nullptr) {
  platform::XmsRegisters r{static_cast<uint16_t>(function << 8), 0, dx, si};
  platform::XmsDriverEntry()(r);
  return r;
}

// The 16-byte move record.
struct MoveRecord {
  // The fields are packed without padding: 4 + 2 + 4 + 2 + 4 = 16 bytes.
  uint8_t bytes[16] = {};
  MoveRecord(uint32_t length, uint16_t sourceHandle, uint32_t sourceOffset, uint16_t destinationHandle,
             uint32_t destinationOffset) {
    Put(0, length, 4);
    Put(4, sourceHandle, 2);
    Put(6, sourceOffset, 4);
    Put(10, destinationHandle, 2);
    Put(12, destinationOffset, 4);
  }
  // Writes the low byte first, whatever the host's byte order: 30000 (0x7530) in four bytes
  // becomes 30 75 00 00.
  void Put(int at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
};

platform::XmsRegisters Move(const MoveRecord& record) { return Call(0x0B, 0, record.bytes); }

uint16_t Allocate(uint16_t kb) {
  const platform::XmsRegisters r = Call(0x09, kb);
  EXPECT_EQ(r.ax, 1);
  return r.dx;
}

TEST(Xms, PresenceFollowsTheHostSetting) {
  pc::MachineConfig config;
  config.xmsPresent = false;
  pc::ResetMachine(config);
  EXPECT_NE(platform::XmsInstallCheck(), 0x80);
  EXPECT_EQ(platform::XmsDriverEntry(), nullptr);
  pc::ResetMachine(pc::MachineConfig{});
  EXPECT_EQ(platform::XmsInstallCheck(), 0x80);
  EXPECT_NE(platform::XmsDriverEntry(), nullptr);
}

TEST(Xms, LargestFreeBlockIsCappedAt16Bits) {
  struct Case {
    uint32_t freeKB;
    uint16_t ax;
  };
  // 65535 KB still fits into ax; one more would wrap to 0 if it were cut off instead of capped.
  for (const Case c :
       {Case{4564, 4564}, Case{65535, 65535}, Case{65536, 65535}, Case{200000, 65535}, Case{0, 0}}) {
    pc::MachineConfig config;
    config.xmsFreeKB = c.freeKB;
    pc::ResetMachine(config);
    const platform::XmsRegisters r = Call(0x08);
    EXPECT_EQ(r.ax, c.ax) << c.freeKB;
    EXPECT_EQ(r.dx, c.ax) << c.freeKB;
  }
}

TEST(Xms, AllocationTakesFromTheFreeMemoryAndFreeingGivesItBack) {
  pc::MachineConfig config;
  config.xmsFreeKB = 5000;
  pc::ResetMachine(config);
  const platform::XmsRegisters tooLarge = Call(0x09, 5001);
  EXPECT_EQ(tooLarge.ax, 0);
  EXPECT_EQ(tooLarge.bx & 0xFF, 0xA0);
  const uint16_t handle = Allocate(4564);
  EXPECT_NE(handle, 0);
  // 5000 - 4564 = 436 KB remain.
  EXPECT_EQ(Call(0x08).ax, 436);
  EXPECT_EQ(Call(0x0A, handle).ax, 1);
  EXPECT_EQ(Call(0x08).ax, 5000);
  // The handle died with the first release, so releasing it again reports an invalid handle
  // (0xA2).
  const platform::XmsRegisters again = Call(0x0A, handle);
  EXPECT_EQ(again.ax, 0);
  EXPECT_EQ(again.bx & 0xFF, 0xA2);
}

TEST(Xms, StoreAndLoadRoundTripThroughAHeapBuffer) {
  pc::ResetMachine(pc::MachineConfig{});
  const uint16_t handle = Allocate(4564);
  uint8_t* buffer = platform::HeapAllocate(30000);
  ASSERT_NE(buffer, nullptr);
  // Multiplying by 7 gives neighbouring bytes different values, so data that comes back shifted
  // would not match.
  for (int i = 0; i < 30000; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
  const uint32_t address = platform::RealModeAddress(buffer);
  // Far into the 4.5 MB block.
  const uint32_t offset = 4500 * 1024;
  // Handle 0 stands for conventional memory, and its offset field then holds a segment:offset
  // address. The target range ends at 4,638,000, inside the block's 4,673,536 bytes.
  EXPECT_EQ(Move(MoveRecord(30000, 0, address, handle, offset)).ax, 1);
  std::memset(buffer, 0, 30000);
  EXPECT_EQ(Move(MoveRecord(1000, handle, offset + 2000, 0, address)).ax, 1);
  // The load began 2,000 bytes into the stored data, so buffer[0] must equal 2000 * 7 cut to a
  // byte, which is 176.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(buffer[i], static_cast<uint8_t>((i + 2000) * 7)) << i;
  EXPECT_EQ(buffer[1000], 0);
  // Bytes of the block never written read as zero.
  buffer[0] = 0xFF;
  EXPECT_EQ(Move(MoveRecord(2, handle, 0, 0, address)).ax, 1);
  EXPECT_EQ(buffer[0], 0);
}

TEST(Xms, BadMovesFailWithoutTouchingMemory) {
  pc::MachineConfig config;
  pc::ResetMachine(config);
  const uint16_t handle = Allocate(64);
  uint8_t* buffer = platform::HeapAllocate(64);
  std::memset(buffer, 0x5A, 64);
  const uint32_t address = platform::RealModeAddress(buffer);
  struct Case {
    const char* name;
    MoveRecord record;
    uint8_t error;
  };
  // Each record breaks one rule. The second starts two bytes before the end of the 64 KB block but
  // asks for four; the last names segment 0xA000, which begins right at 640 KB.
  const Case cases[] = {
      {"odd length", MoveRecord(31, handle, 0, 0, address), 0xA7},
      {"past the block's end", MoveRecord(4, handle, 64 * 1024 - 2, 0, address), 0xA4},
      {"unknown source handle", MoveRecord(4, 77, 0, 0, address), 0xA3},
      {"unknown destination handle", MoveRecord(4, 0, address, 77, 0), 0xA5},
      {"past conventional memory", MoveRecord(4, handle, 0, 0, 0xA000FFFE), 0xA6},
  };
  for (const Case& c : cases) {
    const platform::XmsRegisters r = Move(c.record);
    EXPECT_EQ(r.ax, 0) << c.name;
    EXPECT_EQ(r.bx & 0xFF, c.error) << c.name;
    // The whole buffer is compared after each case, so a move that fails halfway would be noticed
    // too.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(buffer[i], 0x5A) << c.name;
  }
  // An even length one short of the odd one goes through.
  EXPECT_EQ(Move(MoveRecord(30, handle, 0, 0, address)).ax, 1);
  // The fresh block reads as zero, so the 30 bytes moved are 0 and byte 30 keeps its filler.
  EXPECT_EQ(buffer[29], 0);
  EXPECT_EQ(buffer[30], 0x5A);
}

}  // namespace
