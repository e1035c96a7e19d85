// Any bytes as kalvor02.CFG: read at the start, shown on the bookmark page,
// recalled with the digit keys, and written back at the exit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "platform/platform.h"
#include "reader/bookmarks.h"
#include "reader/config.h"
#include "reader/generated_page.h"
#include "tests/support/reader_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::MachineConfig config;
  config.currentDirectory = fuzz::RunFolder();
  StartReader({{"A.TXT", "Alfa\r\na\r\n", 1},
               {"HELP.TXT", "Sugo\r\nh\r\n", 1},
               {"BOOKMARK.TXT", std::string(3832, ' '), 1},
               {"SEARCH.TXT", "  ", 1}},
              config);
  ResetGeneratedPage();
  WriteHostFile(fuzz::RunFolder() + "/kalvor02.CFG", std::string(reinterpret_cast<const char*>(data), size));
  try {
    LoadConfig();
    BuildBookmarkPage();
    RunReaderWith("BOOKMARK.TXT", 0, 0,
                  {ExtendedKeyEvent(0x50), KeyEvent(0x0D), KeyEvent('1'), KeyEvent('7'), KeyEvent('0')});
    SaveConfig();
  } catch (const platform::ProgramExit&) {
  }
  return 0;
}
