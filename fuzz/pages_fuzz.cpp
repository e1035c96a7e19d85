// The packer's page count against the reader's own paging: the last page the
// reader reaches with PgDn must be the count the packer writes. On each page
// the reader's link and picture tables must be those of the markup walk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "platform/platform.h"
#include "reader/reader_state.h"
#include "tests/support/page_tables.h"
#include "tests/support/reader_screen.h"
#include "tools/pack/pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int64_t packer = pack::CountPages(text).pages;
  if (packer > 200) return 0;  // long texts page alike; keep each run short
  pc::MachineConfig config;
  config.currentDirectory = fuzz::RunFolder();
  StartReader({{"A.TXT", text, static_cast<uint16_t>(packer)}}, config);
  std::vector<InputEvent> keys(static_cast<size_t>(packer + 1), ExtendedKeyEvent(keys::PageDown.scan));
  // Keys at the feed's usual pace: faster ones fill the BIOS buffer while a
  // long page is drawn, and what overflows it is lost as on a PC.
  RunReaderWith("A.TXT", 0, 0, keys);
  if (Reader.CurrentPage != packer) __builtin_trap();
  const auto pages = static_cast<uint16_t>(packer);
  if (!FirstDifference(ReaderPageTables(text, pages, config), WalkedPageTables(text, pages)).empty())
    __builtin_trap();
  return 0;
}
