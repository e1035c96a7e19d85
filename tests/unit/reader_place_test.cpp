// The place on screen as the host sees it: what the reader tells it, the
// places the host asks for while the reader waits, and the settings a host
// that keeps them at once gets written as they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "reader/config.h"
#include "reader/history.h"
#include "reader/place.h"
#include "reader/reader_state.h"
#include "reader_screen.h"

namespace {

// Three pages whose first line links to N.TXT; N.TXT is a text of one page.
void StartThreePages(pc::MachineConfig config = {}) {
  std::string body;
  for (int page = 1; page <= 3; ++page) body += "\xEF'N.TXT'n\xEF\xEF\r\n" + NumberedLines(2, 17);
  StartReader({{"A.TXT", TextEntry("Pages", body), 3},
               {"N.TXT", TextEntry("N", "n"), 1},
               {"SEARCH.TXT", TextEntry("S", "s"), 1}},
              config);
}

// Each run ends with a key that leaves, so that the next run begins where
// the reader would.
TEST(ReaderPlace, TheHostHearsThePageOnScreenAndHowTheHistoryMoved) {
  StartThreePages();
  pc::ShownPlace shown;
  auto expectShown = [&](const char* name, uint16_t page, int steps) {
    return CheckEvent([&shown, name, page, steps] {
      ASSERT_TRUE(pc::TakeShownPlace(shown)) << name;
      EXPECT_EQ(shown.name, name);
      EXPECT_EQ(shown.page, page) << name;
      EXPECT_EQ(shown.historySteps, steps) << name;
      EXPECT_FALSE(pc::TakeShownPlace(shown)) << name;
    });
  };
  // A turned page is the same step; a link pushes the place on screen.
  ReaderRun run = RunReaderWith(
      "A.TXT", 1, 0,
      {ExtendedKeyEvent(keys::PageDown.scan), expectShown("A.TXT", 2, 0), KeyEvent(keys::Enter.character)});
  ASSERT_EQ(run.target, "N.TXT");
  run = RunReaderWith(run.target, run.page, run.link,
                      {expectShown("N.TXT", 1, 1), KeyEvent(keys::Backspace.character)});
  ASSERT_EQ(run.target, "A.TXT");
  run = RunReaderWith(run.target, run.page, run.link,
                      {expectShown("A.TXT", 2, -1), KeyEvent(keys::Enter.character)});
  EXPECT_EQ(run.target, "N.TXT");
}

TEST(ReaderPlace, AnAskedPlaceOpensAsALinkToItWould) {
  struct Case {
    const char* asked;
    uint16_t page;
    const char* target;  // "" : the reader stays
    uint16_t targetPage;
  };
  const Case cases[] = {
      {"n.txt", 0, "N.TXT", 0},           {"A.TXT", 3, "A.TXT", 3}, {"NOSUCH.TXT", 2, "FOMENU.TXT", 2},
      {"SEARCH.TXT", 1, "FOMENU.TXT", 1}, {"A.TXT", 2, "", 0},      {"", 0, "FOMENU.TXT", 0},
  };
  for (const Case& c : cases) {
    StartThreePages();
    pc::AskPlace(c.asked, c.page);
    const ReaderRun run = RunReaderWith("A.TXT", 2, 0, {});
    EXPECT_EQ(run.target, c.target) << c.asked;
    if (*c.target == '\0') {
      EXPECT_EQ(History.HistoryDepth, 0) << c.asked;
      continue;
    }
    EXPECT_EQ(run.page, c.targetPage) << c.asked;
    ASSERT_EQ(History.HistoryDepth, 1) << c.asked;
    EXPECT_EQ(History.Places[0].Name, "A.TXT");
    EXPECT_EQ(History.Places[0].Page, 2);
  }
}

TEST(ReaderPlace, AHostThatKeepsSettingsAtOnceGetsThemWrittenAsTheyChange) {
  for (const bool atOnce : {false, true}) {
    pc::MachineConfig config;
    config.keepSettingsAtOnce = atOnce;
    StartThreePages(config);
    bool storedAtOnce = false;
    RunReaderWith("A.TXT", 2, 0, {ExtendedKeyEvent(keys::Alt1.scan + 2), CheckEvent([&] {
                                    storedAtOnce = platform::DosFindFirst("kalvor02.CFG", 0x3F) == 0;
                                  })});
    EXPECT_EQ(storedAtOnce, atOnce);
  }
}

// Holding a brightness key writes nothing at each step: the record is written
// once the brightness has rested for about half a second.
TEST(ReaderPlace, TheBrightnessIsWrittenOnceItHasRested) {
  pc::MachineConfig config;
  config.keepSettingsAtOnce = true;
  StartThreePages(config);
  auto written = [] { return platform::DosFindFirst("kalvor02.CFG", 0x3F) == 0; };
  bool soon = true, later = false;
  RunReaderWith("A.TXT", 2, 0,
                {KeyEvent(']'), KeyEvent(']'), CheckEvent([&] {
                   soon = written();
                   AdvanceTestClock(600 * 1000);
                 }),
                 CheckEvent([&] { later = written(); })});
  EXPECT_FALSE(soon);
  EXPECT_TRUE(later);
  EXPECT_EQ(Config.Record.TextBrightness, 184);
  EXPECT_FALSE(Config.Unsaved);
}

}  // namespace
