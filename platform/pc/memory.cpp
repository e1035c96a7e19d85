// Conventional memory: 640 KB with real-mode addresses, and the DOS heap at
// its top whose free size is a host setting.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

// DOS, the drivers and the program itself occupy the bottom of memory; the
// heap can never reach below this.
constexpr uint32_t LowestHeapByte = 64 * 1024;
constexpr uint32_t Paragraph = 16;

// In the machine's host memory after video memory, zero until written.
uint8_t* ConventionalStorage() { return detail::MachineMemory() + VideoMemoryBytes; }
static_assert(VideoMemoryBytes % Paragraph == 0, "conventional memory starts on a paragraph");
// Whether any of it may have been written since it was last cleared.
bool conventionalTouched = false;

struct HeapState {
  // Free ranges and allocated blocks, by their start offset in conventional memory.
  std::map<uint32_t, uint32_t> free;
  std::map<uint32_t, uint32_t> used;
};

// A heap of the given free size at the top of conventional memory.
HeapState FreshHeap(const MachineConfig& config) {
  HeapState heap;
  const uint64_t wanted = static_cast<uint64_t>(config.conventionalFreeKB) * 1024;
  const uint32_t size =
      static_cast<uint32_t>(std::min<uint64_t>(wanted, detail::ConventionalBytes - LowestHeapByte));
  if (size > 0) heap.free.emplace(detail::ConventionalBytes - size, size);
  return heap;
}

// Before the first reset the heap is the one of the default machine.
HeapState& State() {
  static HeapState state = FreshHeap(MachineConfig{});
  return state;
}

uint32_t RoundToParagraphs(uint32_t bytes) {
  const uint64_t rounded = (static_cast<uint64_t>(bytes) + Paragraph - 1) / Paragraph * Paragraph;
  return static_cast<uint32_t>(std::max<uint64_t>(rounded, Paragraph));
}

// The offset of a byte inside conventional memory, or false for any other address.
bool LinearAddress(const void* address, uint32_t& linear) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  const auto base = reinterpret_cast<uintptr_t>(ConventionalStorage());
  if (at < base || at - base >= detail::ConventionalBytes) return false;
  linear = static_cast<uint32_t>(at - base);
  return true;
}

void AddFree(uint32_t start, uint32_t size) {
  auto& free = State().free;
  auto next = free.lower_bound(start);
  if (next != free.end() && start + size == next->first) {
    size += next->second;
    next = free.erase(next);
  }
  if (next != free.begin()) {
    auto previous = std::prev(next);
    if (previous->first + previous->second == start) {
      previous->second += size;
      return;
    }
  }
  free.emplace(start, size);
}

}  // namespace

namespace detail {

uint8_t* ConventionalMemory() {
  conventionalTouched = true;
  return ConventionalStorage();
}

// Under AddressSanitizer every byte of conventional memory that no block
// holds is poisoned, so that an overrun inside the 640 KB is caught too.
void ResetMemory(const MachineConfig& config) {
  State() = FreshHeap(config);
  // Memory never handed out is still the zero pages the process started
  // with; clearing it would only make the host map them.
  ASAN_UNPOISON_MEMORY_REGION(ConventionalStorage(), detail::ConventionalBytes);
  if (conventionalTouched) std::memset(ConventionalStorage(), 0, detail::ConventionalBytes);
  conventionalTouched = false;
  ASAN_POISON_MEMORY_REGION(ConventionalStorage(), detail::ConventionalBytes);
}

}  // namespace detail
}  // namespace pc

namespace platform {

uint32_t HeapLargestFree() {
  uint32_t largest = 0;
  for (const auto& [start, size] : pc::State().free) largest = std::max(largest, size);
  return largest;
}

uint8_t* HeapAllocate(uint32_t bytes) {
  pc::HeapState& s = pc::State();
  if (bytes > pc::detail::ConventionalBytes) return nullptr;
  const uint32_t size = pc::RoundToParagraphs(bytes);
  for (auto it = s.free.begin(); it != s.free.end(); ++it) {
    if (it->second < size) continue;
    const uint32_t start = it->first;
    const uint32_t rest = it->second - size;
    s.free.erase(it);
    if (rest > 0) s.free.emplace(start + size, rest);
    s.used.emplace(start, size);
    pc::conventionalTouched = true;
    // Only the bytes asked for: the rounding up to paragraphs stays poisoned.
    ASAN_UNPOISON_MEMORY_REGION(pc::ConventionalStorage() + start, bytes);
    return pc::ConventionalStorage() + start;
  }
  return nullptr;
}

void HeapRelease(uint8_t* block, uint32_t /*bytes*/) {
  // The heap knows each block's size; a pointer it never handed out is ignored
  // rather than corrupting the free list.
  uint32_t linear;
  if (!pc::LinearAddress(block, linear)) return;
  pc::HeapState& s = pc::State();
  const auto it = s.used.find(linear);
  if (it == s.used.end()) return;
  const auto [start, size] = *it;
  s.used.erase(it);
  ASAN_POISON_MEMORY_REGION(pc::ConventionalStorage() + start, size);
  pc::AddFree(start, size);
}

uint32_t RealModeAddress(const void* address) {
  uint32_t linear;
  if (!pc::LinearAddress(address, linear)) return 0;
  return (linear / pc::Paragraph) << 16 | (linear % pc::Paragraph);
}

}  // namespace platform
