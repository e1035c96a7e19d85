// A script's `click` right after a key reaches the reader and the exit
// dialog at the place it names: the move first, then the press, then the
// release, each once the program has looked at the one before.
#include <gtest/gtest.h>

#include <string>

#include "graphics/buttons.h"
#include "graphics/exit_dialog.h"
#include "pcx_writer.h"
#include "platform/headless/headless_presenter.h"
#include "platform/headless/script.h"
#include "platform/platform.h"
#include "reader/reader_loop.h"
#include "reader/reader_state.h"
#include "reader_screen.h"

namespace {

// Page 1 of two, with one link in columns 4 to 6 of its second line.
std::string TwoPagesWithALink() { return "intro\r\n    \xEF'B.TXT'one\xEF\xEF\r\n" + NumberedLines(3, 30); }

struct Outcome {
  std::string target;  // "" when the script ran out while the reader waited
  uint16_t page = 0;
  bool confirmed = false;  // the exit dialog's answer, when the reader asked to leave
};

// The reader on page 1, and the exit dialog when it returns "_EXIT", while
// the script runs.
Outcome RunScript(const char* text) {
  // B.TXT is a row: a link to a name in no row does nothing.
  StartReader({{"A.TXT", TextEntry("Clicks", TwoPagesWithALink()), 2},
               {"B.TXT", TextEntry("B", "b"), 1},
               {"BIZTOS.PCX", EncodePcx(SolidPcxImage(300, 80, 9))}});
  script::ParseResult parsed = script::Parse(text);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  headless::Start(std::move(parsed.steps), "");
  Outcome outcome;
  try {
    uint16_t page = 1, link = 0;
    outcome.target = std::string(RunReader(MakePString<255>("A.TXT"), page, link).view());
    if (outcome.target == "_EXIT") outcome.confirmed = ConfirmExit();
  } catch (const platform::WindowClosed&) {
  }
  outcome.page = Reader.CurrentPage;
  headless::Stop();
  return outcome;
}

TEST(HeadlessClick, AClickRightAfterAKeyActsWhereItIsMade) {
  struct Case {
    const char* name;
    const char* script;
    const char* target;
    uint16_t page;
    bool confirmed;
  };
  const Case cases[] = {
      {"on a link, after a brightness key", "key [\nclick left 55 139\n", "B.TXT", 1, false},
      // The pointer was over button 2 when the key came.
      {"on empty text", "move 615 420\nkey Up\nclick left 300 300\n", "", 1, false},
      {"on the exit dialog's yes", "move 100 100\nkey Esc\nclick left 372 240\n", "_EXIT", 1, true},
      {"on the exit dialog's no", "move 100 100\nkey Esc\nclick left 400 240\n", "_EXIT", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome got = RunScript(c.script);
    EXPECT_EQ(got.target, c.target);
    EXPECT_EQ(got.page, c.page);
    EXPECT_EQ(got.confirmed, c.confirmed);
  }
}

}  // namespace
