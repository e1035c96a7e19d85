// The text screen the program leaves behind: the closing text, or the
// title banner when the issue has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "shell/exit_text.h"
#include "shell/title_banner.h"
#include "tests/support/fixture_archive.h"

namespace {

// The screen in graphics mode with the archive open and the buffers taken,
// as the shutdown finds it; with useXms the archive is copied into XMS first.
void StartShutdownWith(const std::vector<FixtureEntry>& entries, bool useXms = false) {
  MakeFixtureArchive(entries);
  AllocateEntryBuffers();
  OpenArchive();
  if (useXms) {
    UploadArchive();
    ASSERT_TRUE(Xms.XmsInUse);
  }
  platform::BiosSetVideoMode(0x13);
}

std::string BannerLine(int line) {
  const size_t split = TitleBanner.find("\r\n");
  return std::string(line == 1 ? TitleBanner.substr(0, split) : TitleBanner.substr(split + 2));
}

uint8_t AttributeAt(int row, int column) {
  return static_cast<uint8_t>(pc::Text().cells[row - 1][column - 1] >> 8);
}

TEST(ShowExitText, WithoutAClosingTextTheBannerStandsBetweenEmptyLines) {
  StartShutdownWith({{"FOMENU.TXT", "Menu\r\n", 1}});
  ShowExitText();
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Text80x25);
  EXPECT_EQ(ScreenRowText(1), "");
  EXPECT_EQ(ScreenRowText(2), "");
  EXPECT_EQ(ScreenRowText(3), "%[kal-vor]% #02");
  EXPECT_EQ(ScreenRowText(4), BannerLine(2));
  EXPECT_FALSE(BannerLine(2).empty());
  EXPECT_EQ(ScreenRowText(5), "");
  EXPECT_EQ(ScreenRowText(6), "");
  EXPECT_EQ(pc::Text().cursorRow, 7);
  EXPECT_EQ(pc::Text().cursorColumn, 1);
  EXPECT_EQ(AttributeAt(3, 1), 0x07);
  EXPECT_EQ(AttributeAt(4, 1), 0x07);
}

TEST(ShowExitText, AClosingTextIsWrittenAsItIsStored) {
  // An odd size, so that the XMS copy has to bring one byte more than asked.
  const std::string closing = "Viszl\xA0t\xA0sra!\r\n  a szerkeszt\x93s\x82g\r\n.";
  struct Case {
    const char* what;
    bool useXms;
  };
  const Case cases[] = {{"from the file", false}, {"from the XMS copy", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartShutdownWith({{"FOMENU.TXT", "Menu\r\n", 1}, {"KILEP.TXT", closing, 1}, {"X.PCX", "pcx"}}, c.useXms);
    ShowExitText();
    EXPECT_EQ(ScreenRowText(1), "Viszl\xA0t\xA0sra!");
    EXPECT_EQ(ScreenRowText(2), "  a szerkeszt\x93s\x82g");
    EXPECT_EQ(ScreenRowText(3), ".");
    EXPECT_EQ(ScreenRowText(4), "");
    EXPECT_EQ(pc::Text().cursorRow, 3);
    EXPECT_EQ(pc::Text().cursorColumn, 2);
    EXPECT_EQ(AttributeAt(1, 1), 0x07);
  }
}

TEST(ShowExitText, OnlyTheFirst115RowsAreSearched) {
  struct Case {
    size_t rowsBefore;  // rows in front of KILEP.TXT
    bool shown;
  };
  const Case cases[] = {{114, true}, {115, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowsBefore);
    std::vector<FixtureEntry> entries;
    for (size_t i = 1; i <= c.rowsBefore; ++i) entries.push_back({"P" + std::to_string(i) + ".PCX", "x"});
    entries.push_back({"KILEP.TXT", "Vege\r\n", 1});
    StartShutdownWith(entries);
    ShowExitText();
    EXPECT_EQ(ScreenRowText(1), c.shown ? "Vege" : "");
    EXPECT_EQ(ScreenRowText(3), c.shown ? "" : "%[kal-vor]% #02");
  }
}

TEST(ShowExitText, AFailedReadOfTheClosingTextIsIgnored) {
  struct Case {
    pc::DosOperation operation;
    uint16_t error;
  };
  const Case cases[] = {{pc::DosOperation::Seek, 25}, {pc::DosOperation::Read, 30}};
  for (const Case& c : cases) {
    StartShutdownWith({{"KILEP.TXT", "Vege\r\n", 1}});
    pc::InjectDosFault(c.operation, 1, c.error);
    EXPECT_EQ(ExitCodeOf([] { ShowExitText(); }), -1);
    pc::ClearDosFaults();
    EXPECT_EQ(ScreenRowText(1), "");
    EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Text80x25);
  }
}

}  // namespace
