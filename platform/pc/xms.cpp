// The XMS driver: its presence check, its entry point, and the functions the
// program calls through it (largest free block, allocate, free, move).
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

// Error numbers the driver returns in BL.
enum : uint8_t {
  NotImplemented = 0x80,
  OutOfMemory = 0xA0,
  OutOfHandles = 0xA1,
  BadHandle = 0xA2,
  BadSourceHandle = 0xA3,
  BadSourceOffset = 0xA4,
  BadDestinationHandle = 0xA5,
  BadDestinationOffset = 0xA6,
  BadLength = 0xA7,
};

constexpr size_t MaximumHandles = 32;

struct Block {
  uint32_t kilobytes = 0;
  // The whole block, zero until written, made at the first move into it
  // (the upload fills megabytes at start-up). Empty: all bytes read as 0.
  detail::HostPagesPtr bytes{nullptr, detail::HostPages{}};
};

struct XmsState {
  bool present = true;
  uint32_t freeKB = 32768;
  uint16_t nextHandle = 1;
  std::map<uint16_t, Block> blocks;
};

XmsState& State() {
  static XmsState state;
  return state;
}

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Fail(platform::XmsRegisters& r, uint8_t error) {
  r.ax = 0;
  r.bx = static_cast<uint16_t>((r.bx & 0xFF00) | error);
}

void Succeed(platform::XmsRegisters& r) {
  r.ax = 1;
  r.bx &= 0xFF00;
}

uint16_t Cap16(uint32_t value) { return static_cast<uint16_t>(std::min<uint32_t>(value, 0xFFFF)); }

// One end of a move: a range of a block, or of conventional memory for handle 0.
struct MoveEnd {
  Block* block = nullptr;
  uint32_t offset = 0;  // into the block, or linear into conventional memory
};

// Checks that length bytes from (handle, offset) lie inside memory the driver
// may touch; false with nothing done otherwise.
bool Locate(uint16_t handle, uint32_t offset, uint32_t length, MoveEnd& end, bool& badHandle) {
  badHandle = false;
  if (handle == 0) {
    // A real-mode segment:offset pair.
    const uint64_t linear = (static_cast<uint64_t>(offset >> 16) << 4) + (offset & 0xFFFF);
    if (linear + length > detail::ConventionalBytes) return false;
    end.offset = static_cast<uint32_t>(linear);
    return true;
  }
  auto it = State().blocks.find(handle);
  if (it == State().blocks.end()) {
    badHandle = true;
    return false;
  }
  if (static_cast<uint64_t>(offset) + length > static_cast<uint64_t>(it->second.kilobytes) * 1024)
    return false;
  end.block = &it->second;
  end.offset = offset;
  return true;
}

void Move(const uint8_t* record, platform::XmsRegisters& r) {
  if (record == nullptr) return Fail(r, BadSourceHandle);
  const uint32_t length = Read32(record);
  if (length % 2 != 0) return Fail(r, BadLength);
  if (length == 0) return Succeed(r);
  MoveEnd source, destination;
  bool badHandle;
  if (!Locate(Read16(record + 4), Read32(record + 6), length, source, badHandle)) {
    return Fail(r, badHandle ? BadSourceHandle : BadSourceOffset);
  }
  if (!Locate(Read16(record + 10), Read32(record + 12), length, destination, badHandle)) {
    return Fail(r, badHandle ? BadDestinationHandle : BadDestinationOffset);
  }
  uint8_t* target = nullptr;
  if (destination.block == nullptr) {
    target = detail::ConventionalMemory() + destination.offset;
  } else {
    auto& held = destination.block->bytes;
    if (!held) held = detail::MapZeroPages(size_t{destination.block->kilobytes} * 1024);
    if (!held) return Fail(r, OutOfMemory);
    target = held.get() + destination.offset;
  }
  // memmove, since source and destination may overlap.
  if (source.block == nullptr) {
    std::memmove(target, detail::ConventionalMemory() + source.offset, length);
  } else if (source.block->bytes) {
    std::memmove(target, source.block->bytes.get() + source.offset, length);
  } else {
    std::memset(target, 0, length);
  }
  Succeed(r);
}

void Allocate(platform::XmsRegisters& r) {
  XmsState& s = State();
  if (r.dx > s.freeKB) return Fail(r, OutOfMemory);
  if (s.blocks.size() >= MaximumHandles) return Fail(r, OutOfHandles);
  while (s.nextHandle == 0 || s.blocks.count(s.nextHandle) != 0) ++s.nextHandle;
  const uint16_t handle = s.nextHandle++;
  s.blocks[handle].kilobytes = r.dx;
  s.freeKB -= r.dx;
  Succeed(r);
  r.dx = handle;
}

void Free(platform::XmsRegisters& r) {
  XmsState& s = State();
  auto it = s.blocks.find(r.dx);
  if (it == s.blocks.end()) return Fail(r, BadHandle);
  s.freeKB += it->second.kilobytes;
  s.blocks.erase(it);
  Succeed(r);
}

void DriverEntry(platform::XmsRegisters& r) {
  if (!State().present) return Fail(r, NotImplemented);
  switch (r.ax >> 8) {
    case 0x08:
      // The free memory is one contiguous pool, so the largest block is all of it.
      r.ax = Cap16(State().freeKB);
      r.dx = Cap16(State().freeKB);
      r.bx &= 0xFF00;
      break;
    case 0x09:
      Allocate(r);
      break;
    case 0x0A:
      Free(r);
      break;
    case 0x0B:
      Move(r.si, r);
      break;
    default:
      Fail(r, NotImplemented);
      break;
  }
}

}  // namespace

namespace detail {

void ResetXms(const MachineConfig& config) {
  XmsState& s = State();
  s = XmsState{};
  s.present = config.xmsPresent;
  s.freeKB = config.xmsFreeKB;
}

}  // namespace detail
}  // namespace pc

namespace platform {

uint8_t XmsInstallCheck() { return pc::State().present ? 0x80 : 0x00; }

XmsEntryPoint XmsDriverEntry() { return pc::State().present ? &pc::DriverEntry : nullptr; }

}  // namespace platform
