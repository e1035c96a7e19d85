// The KIMENT run: every article and picture saved into SAVED.2, with the
// progress on the text screen, and the program ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/xms_cache.h"
#include "platform/host/run.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/save_all.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "shell/program.h"
#include "tests/support/fixture_archive.h"

namespace {

const std::string Impressum = "Impresszum\r\n";
const std::string Progress = "A cikkek kiment\x82se folyamatban...";

std::vector<FixtureEntry> Issue() {
  return {{"P1.PCX", "p1"},
          {"GOMB1BE.PCX", "button"},
          {"GOMBA.PCX", "gomba"},
          {"XGOMB.PCX", "xgomb"},
          {"DATA.BIN", "data"},
          {"KAL02-01.TXT", "Cikk\r\nszoveg\xEF\"P1.PCX\"", 1},
          {"IMPRESUM.TXT", Impressum, 1},
          {"BOOKMARK.TXT", "Konyvjelzok\r\n", 1},
          {"HELP.TXT", "Sugo\r\nsegitseg", 1},
          {"FOMENU.TXT", "Menu\r\nfomenu", 1},
          {"SEARCH.TXT", "Kereses\r\n", 1}};
}

Fixture StartSave(const std::vector<FixtureEntry>& entries, pc::MachineConfig config = {}) {
  Fixture fixture = MakeFixtureArchive(entries, 0x5A, config);
  AllocateEntryBuffers();
  OpenArchive();
  return fixture;
}

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

TEST(SaveAllArticles, SavesTheArticlesAndPicturesButNotTheButtonsAndSlots) {
  Fixture fixture = StartSave(Issue());
  EXPECT_EQ(ExitCodeOf([] { SaveAllArticles(); }), 0);
  const std::string saved = fixture.folder + "/SAVED.2";
  EXPECT_EQ(FilesIn(saved),
            (std::set<std::string>{"P1.PCX", "XGOMB.PCX", "KAL02-01.TXT", "HELP.TXT", "FOMENU.TXT"}))
      << "the rows starting with GOMB are button pictures";
  EXPECT_EQ(ReadHostFile(saved + "/KAL02-01.TXT"), Impressum + "szoveg");
  EXPECT_EQ(ReadHostFile(saved + "/FOMENU.TXT"), Impressum + "fomenu");
  EXPECT_EQ(ReadHostFile(saved + "/P1.PCX"), "p1");
  // Nothing lands beside the archive, and the program ends where it started.
  EXPECT_EQ(FilesIn(fixture.folder), (std::set<std::string>{"kalvor02.DAT", "SAVED.2"}));
  EXPECT_EQ(platform::DosFindFirst("kalvor02.DAT", 0), 0);

  EXPECT_EQ(ScreenRowText(1), Progress + " 100%");
  EXPECT_EQ(pc::Text().cursorRow, 2);
  EXPECT_EQ(pc::Text().cursorColumn, 1);
}

TEST(SaveAllArticles, ASecondRunReplacesWhatTheFirstWrote) {
  Fixture fixture = StartSave(Issue());
  const std::string saved = fixture.folder + "/SAVED.2";
  std::filesystem::create_directory(saved);
  WriteHostFile(saved + "/HELP.TXT", std::string(3000, 'o'));
  WriteHostFile(saved + "/OTHER.TXT", "kept");
  EXPECT_EQ(ExitCodeOf([] { SaveAllArticles(); }), 0);
  EXPECT_EQ(ReadHostFile(saved + "/HELP.TXT"), Impressum + "segitseg");
  EXPECT_EQ(ReadHostFile(saved + "/OTHER.TXT"), "kept");
}

TEST(SaveAllArticles, ThePercentageStandsAtColumn35RoundedToTheNearest) {
  // Three rows: after the second 67 (not 66) is shown, and then reading the
  // third row from the archive fails, which ends the run there.
  StartSave({{"A.PCX", "a"}, {"B.PCX", "b"}, {"C.TXT", "C\r\nc", 1}});
  pc::InjectDosFault(pc::DosOperation::Seek, 3, 25);
  EXPECT_EQ(ExitCodeOf([] { SaveAllArticles(); }), 25);
  pc::ClearDosFaults();
  EXPECT_EQ(ScreenRowText(1), Progress + " 67%Fut\xA0si hiba 25: I/O hiba");
}

// A picture that a text shows is made once, with the text or at its own row,
// whichever comes first: a kill at the create after the last file's hits
// nothing.
TEST(SaveAllArticles, MakesEachFileOnce) {
  struct Case {
    const char* what;
    std::vector<FixtureEntry> entries;
    std::set<std::string> files;
  };
  const std::vector<FixtureEntry> issue = Issue();
  std::vector<FixtureEntry> textFirst = issue;
  std::rotate(textFirst.begin(), textFirst.begin() + 5, textFirst.begin() + 6);
  const std::set<std::string> files = {"P1.PCX", "XGOMB.PCX", "KAL02-01.TXT", "HELP.TXT", "FOMENU.TXT"};
  const Case cases[] = {
      {"the picture's row before its text", issue, files},
      {"the text before the picture's row", textFirst, files},
      {"a text that shows its picture twice",
       {{"P1.PCX", "p1"},
        {"KAL02-01.TXT", "Cikk\r\nszoveg\xEF\"P1.PCX\"\xEF\"p1.pcx\"", 1},
        {"IMPRESUM.TXT", Impressum, 1},
        {"SEARCH.TXT", "Kereses\r\n", 1}},
       {"P1.PCX", "KAL02-01.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture = StartSave(c.entries);
    pc::InjectDosKill(pc::DosOperation::Create, static_cast<uint32_t>(c.files.size() + 1));
    EXPECT_EQ(ExitCodeOf([] { SaveAllArticles(); }), 0);
    pc::ClearDosFaults();
    const std::string saved = fixture.folder + "/SAVED.2";
    EXPECT_EQ(FilesIn(saved), c.files);
    EXPECT_EQ(ReadHostFile(saved + "/P1.PCX"), "p1");
    EXPECT_EQ(ReadHostFile(saved + "/KAL02-01.TXT"), Impressum + "szoveg");
  }
}

// A file that cannot be written whole is named on the screen and on the
// standard error, removed when the run made it, and the run goes on; the
// exit code is the DOS error of the first.
TEST(SaveAllArticles, NamesEveryFileItCouldNotWriteAndEndsWithItsError) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& saved);
    std::vector<std::string> notWritten;
    int exitCode;
  };
  const Case cases[] = {
      {"a folder in a picture's place",
       [](const std::string& saved) { std::filesystem::create_directory(saved + "/P1.PCX"); },
       {"P1.PCX"},
       5},
      {"a read-only text",
       [](const std::string& saved) {
         WriteHostFile(saved + "/HELP.TXT", "mine");
         std::filesystem::permissions(saved + "/HELP.TXT", std::filesystem::perms::owner_read);
       },
       {"HELP.TXT"},
       5},
      // Room for P1.PCX, XGOMB.PCX and the text KAL02-01.TXT: the two texts
      // after find the disk full. The text's picture, written whole at its
      // row already, is not written again, so it stays.
      {"a full disk",
       [](const std::string&) { pc::LimitDiskSpace(2 + 5 + 18); },
       {"HELP.TXT", "FOMENU.TXT"},
       29},
      // A link in a file's place is refused as a read-only file is.
      {"a link in a text's place",
       [](const std::string& saved) {
         WriteHostFile(saved + "/../elsewhere", "theirs");
         std::filesystem::create_symlink("../elsewhere", saved + "/HELP.TXT");
       },
       {"HELP.TXT"},
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture = StartSave(Issue());
    const std::string saved = fixture.folder + "/SAVED.2";
    std::filesystem::create_directory(saved);
    c.prepare(saved);
    pc::TakeCreatedFiles();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExitCodeOf([] { SaveAllArticles(); }), c.exitCode);
    pc::ClearDosFaults();
    const std::string errors = testing::internal::GetCapturedStderr();
    // No file is left that could not be written whole, and the run names as
    // written only files that hold their bytes.
    for (const std::string& path : pc::TakeCreatedFiles()) {
      EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
    }
    for (const auto& entry : std::filesystem::directory_iterator(saved)) {
      if (entry.is_regular_file()) {
        EXPECT_GT(entry.file_size(), 0u) << entry.path();
      }
    }
    EXPECT_EQ(ScreenRowText(1), Progress + " 100%");
    std::string expectedErrors;
    for (size_t i = 0; i < c.notWritten.size(); ++i) {
      EXPECT_EQ(ScreenRowText(static_cast<int>(2 + i)),
                "HIBA: Nem siker\x81lt ki\xA1rni: " + c.notWritten[i]);
      expectedErrors += "HIBA: Nem sikerült kiírni: " + c.notWritten[i] + "\n";
    }
    EXPECT_EQ(errors, expectedErrors);
    // The others are written.
    EXPECT_EQ(ReadHostFile(saved + "/KAL02-01.TXT"), Impressum + "szoveg");
    const std::string what = c.what;
    if (what == "a full disk") {
      EXPECT_EQ(FilesIn(saved), (std::set<std::string>{"P1.PCX", "XGOMB.PCX", "KAL02-01.TXT"}));
      EXPECT_EQ(ReadHostFile(saved + "/P1.PCX"), "p1");
    } else if (what == "a link in a text's place") {
      EXPECT_EQ(ReadHostFile(fixture.folder + "/elsewhere"), "theirs");
      EXPECT_TRUE(std::filesystem::is_symlink(saved + "/HELP.TXT"));
    } else if (what == "a read-only text") {
      EXPECT_EQ(ReadHostFile(saved + "/HELP.TXT"), "mine");
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(saved + "/P1.PCX"));
    }
  }
}

TEST(SaveAllArticles, AFolderThatCannotBeEnteredEndsTheRun) {
  Fixture fixture = StartSave(Issue());
  WriteHostFile(fixture.folder + "/SAVED.2", "a file, not a folder");
  EXPECT_EQ(ExitCodeOf([] { SaveAllArticles(); }), 3);
  EXPECT_EQ(ScreenRowText(1), "Fut\xA0si hiba 3: I/O hiba");
  EXPECT_EQ(ReadHostFile(fixture.folder + "/SAVED.2"), "a file, not a folder");

  // A link of that name to a folder elsewhere is not entered: nothing is written there.
  Fixture linked = StartSave(Issue());
  std::filesystem::create_directory(linked.folder + "/elsewhere");
  std::filesystem::create_directory_symlink(linked.folder + "/elsewhere", linked.folder + "/SAVED.2");
  EXPECT_EQ(ExitCodeOf([] { SaveAllArticles(); }), 3);
  EXPECT_TRUE(std::filesystem::is_empty(linked.folder + "/elsewhere"));
}

TEST(SaveAllArticles, KimentEndsTheStartUpAfterNoxmsAndBeforeNoanim) {
  pc::MachineConfig config;
  config.parameters = {"/NOXMS", "kiment", "NOANIM"};
  Fixture fixture = StartSave(Issue(), config);
  ResetShell();
  Shell.AnimEnabled = true;
  Xms.XmsAllowed = true;
  EXPECT_EQ(ExitCodeOf([] { ProcessOptions(); }), 0);
  EXPECT_FALSE(Xms.XmsAllowed);
  EXPECT_TRUE(Shell.AnimEnabled);
  EXPECT_TRUE(std::filesystem::exists(fixture.folder + "/SAVED.2/HELP.TXT"));
}

TEST(SaveAllArticles, AStartWithKimentNeedsNoDisplayAndSkipsTheShutdown) {
  pc::MachineConfig config;
  config.parameters = {"kiment"};
  config.vesaPresent = false;
  config.driveCRoot = MakeTempFolder();
  Fixture fixture = MakeFixtureArchive(Issue(), 0x5A, config);
  ResetShell();
  ASSERT_EQ(platform::DosSetAttributes("kalvor02.DAT", platform::DosAttrReadOnly), 0);
  const uintmax_t archiveBytes = std::filesystem::file_size(fixture.folder + "/kalvor02.DAT");

  EXPECT_EQ(host::RunGuarded({RunProgram, RunShutdown}), 0);
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Text80x25);
  EXPECT_EQ(ScreenRowText(4), Progress + " 100%");
  EXPECT_TRUE(std::filesystem::exists(fixture.folder + "/SAVED.2/KAL02-01.TXT"));
  // The archive keeps its cleared attributes and its length; no settings file.
  uint16_t attributes = 0xFFFF;
  platform::DosGetAttributes("kalvor02.DAT", attributes);
  EXPECT_EQ(attributes, 0);
  EXPECT_EQ(std::filesystem::file_size(fixture.folder + "/kalvor02.DAT"), archiveBytes);
  EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/kalvor02.CFG"));
  EXPECT_TRUE(std::filesystem::is_empty(config.driveCRoot));
}

}  // namespace
