// A text's markup through the main loop, read with keys and clicks: the
// first byte says how many of the following bytes are actions, the rest is
// the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_actions.h"
#include "fuzz/fuzz_folder.h"
#include "platform/platform.h"
#include "reader/generated_page.h"
#include "shell/main_loop.h"
#include "tests/support/pcx_writer.h"
#include "tests/support/reader_screen.h"
#include "tools/pack/pages.h"

namespace {

std::vector<InputEvent> EventsOf(const uint8_t* bytes, size_t count) {
  std::vector<InputEvent> events;
  for (size_t i = 0; i < count; ++i) {
    const fuzz::Action& action = fuzz::ActionOf(bytes[i]);
    if (action.kind == fuzz::Action::Kind::Key) {
      events.push_back(KeyEvent(action.character, action.scan));
    } else {
      // ClickEvents is told only the button, so the move before it is what puts the click at the
      // action's position.
      events.push_back(MoveEvent(action.x, action.y));
      events = events + ClickEvents(action.kind == fuzz::Action::Kind::LeftClick);
    }
  }
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The count is capped by the bytes that remain. With size 5 and a first byte of 50, 50 % 40 asks
  // for 10 actions, but 4 are taken and the text is empty.
  const size_t actions = data[0] % 40 < size - 1 ? data[0] % 40 : size - 1;
  const std::string text(reinterpret_cast<const char*>(data) + 1 + actions, size - 1 - actions);
  // The page count comes from the packer's own counting, so the directory entry fits whatever text
  // the input holds.
  const auto pages = static_cast<uint16_t>(pack::CountPages(text).pages);
  pc::MachineConfig config;
  config.currentDirectory = fuzz::RunFolder();
  // The top bit also takes part in the action count: 80h gives 8 actions with XMS, 08h gives 8
  // without.
  config.xmsPresent = (data[0] & 0x80) != 0;
  StartReader({{"A.TXT", text, pages},
               {"B.TXT", "Bee\r\nb\r\n", 1},
               {"P.PCX", EncodePcx(SolidPcxImage(8, 8, 20))},
               {"IMPRESUM.TXT", "Impresszum\r\nx\r\n", 1},
               {"HELP.TXT", "Sugo\r\n\xEF'A.TXT'vissza\xEF\xEF\r\n", 1},
               {"FOMENU.TXT", "Menu\r\n\xEF'A.TXT'a\xEF\xEF\r\n", 1},
               {"BIZTOS.PCX", EncodePcx(SolidPcxImage(200, 100, 30))},
               {"BOOKMARK.TXT", std::string(3832, ' '), 1},
               {"SEARCH.TXT", "  ", 1}},
              config);
  ResetGeneratedPage();
  Assign(Shell.CurrentTarget, "A.TXT");
  ScopedInputFeed feed(EventsOf(data + 1, actions), 40, 200);
  try {
    // The limit of 200 passes ends inputs that never reach _EXIT. A closed window or a program
    // exit arrives as an exception and is an ordinary end too.
    for (int pass = 0; pass < 200 && !(Shell.CurrentTarget == "_EXIT"); ++pass) MainLoopPass();
  } catch (const platform::WindowClosed&) {
  } catch (const platform::ProgramExit&) {
  }
  return 0;
}
