// Host memory behind the machine's large memories: zero pages, mapped by the
// host only where written, in 2 MB pages where the host offers them. A fresh
// small page costs the host a fault of its own, and video memory, conventional
// memory and the XMS copy of the archive are written over hundreds of them
// within the first milliseconds; one large page costs one fault.
#include <sys/mman.h>

#include "platform/pc/internal.h"

namespace pc::detail {
namespace {

constexpr size_t LargePage = 2 * 1024 * 1024;

// Video memory first, at the large page's start, then conventional memory,
// then the room for a copy of the screen: together they fit one large page.
constexpr size_t ScreenCopyRoomStart = VideoMemoryBytes + ConventionalBytes;
constexpr size_t MachineMemoryBytes = ScreenCopyRoomStart + ScreenCopyRoomBytes;
static_assert(MachineMemoryBytes <= LargePage);
static_assert(VideoMemoryBytes % 64 == 0, "conventional memory keeps video memory's alignment");

bool screenCopyRoomOut = false;

}  // namespace

void HostPages::operator()(uint8_t* /*bytes*/) const { munmap(mapping, size); }

HostPagesPtr MapZeroPages(size_t bytes) {
  if (bytes == 0) return HostPagesPtr(nullptr, HostPages{});
  // Mapped a large page longer than asked, so that the block can start on
  // the 2 MB boundary a large page needs.
  const size_t size = bytes + LargePage;
  void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return HostPagesPtr(nullptr, HostPages{});
  const uintptr_t start = (reinterpret_cast<uintptr_t>(mapping) + LargePage - 1) & ~uintptr_t{LargePage - 1};
  auto* pages = reinterpret_cast<uint8_t*>(start);
  // Only the large pages that lie wholly inside the block are taken: the
  // last small pages of a block stay small ones.
  madvise(pages, bytes, MADV_HUGEPAGE);
  return HostPagesPtr(pages, HostPages{mapping, size});
}

uint8_t* MachineMemory() {
  // Kept for the whole run, as static storage would be; plain static storage
  // stands in when the host has no mapping to give.
  alignas(64) static uint8_t fallback[MachineMemoryBytes];
  // A whole large page: the host gives one only for a range that covers it.
  static const HostPagesPtr pages = MapZeroPages(LargePage);
  return pages ? pages.get() : fallback;
}

}  // namespace pc::detail

namespace pc {

uint8_t* TakeScreenCopyRoom() {
  if (detail::screenCopyRoomOut) return nullptr;
  detail::screenCopyRoomOut = true;
  return detail::MachineMemory() + detail::ScreenCopyRoomStart;
}

void ReturnScreenCopyRoom(uint8_t* room) {
  if (room == detail::MachineMemory() + detail::ScreenCopyRoomStart) detail::screenCopyRoomOut = false;
}

}  // namespace pc
