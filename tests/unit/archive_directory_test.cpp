// The archive file and its directory: opening, name lookup, and the shutdown's
// truncation, close and attributes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

std::string ArchivePath(const Fixture& fixture) { return fixture.folder + "/kalvor02.DAT"; }

uintmax_t ArchiveLength(const Fixture& fixture) { return std::filesystem::file_size(ArchivePath(fixture)); }

bool HostWritable(const std::string& path) {
  struct stat st {};
  // Looks at the owner's write bit instead of trying to write, so the answer is the same for a
  // user who may write to any file. A missing file counts as not writable.
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

void MakeHostReadOnly(const std::string& path) { chmod(path.c_str(), 0444); }

// A directory with the search slot last, as every issue has it.
std::vector<FixtureEntry> IssueEntries() {
  // The lengths matter to the tests below: 5000, 11, 6 and 107 bytes. A change here needs the same
  // change in SearchOffset and in the full length used by the truncation test.
  return {{"INTRO.PCX", std::string(5000, 'i')},
          {"KAL02-01.TXT", "Cikk\r\nsor\r\n", 1},
          {"FOMENU.TXT", "Menu\r\n", 1},
          {"SEARCH.TXT", "Keres\r\n" + std::string(100, 'x'), 1}};
}

// The sum of the three entries in front of the search slot, 5017.
constexpr int32_t SearchOffset = 5000 + 11 + 6;

TEST(FindEntry, MatchesNamesByteForByte) {
  MakeFixtureArchive({{"INTRO.PCX", "a"}, {"KAL02-01.TXT", "b"}, {"FOMENU.TXT", "c"}, {"INTRO.PCX", "d"}});
  struct Case {
    const char* name;
    uint16_t index;
  };
  // Rows count from 1 and 0 means not found. Case, a missing letter and a blank at either end each
  // make a name different.
  const Case cases[] = {
      {"FOMENU.TXT", 3}, {"KAL02-01.TXT", 2}, {"fomenu.txt", 0},  {"Fomenu.txt", 0},
      {"FOMENU.TX", 0},  {"FOMENU.TXT ", 0},  {" FOMENU.TXT", 0}, {"", 0},
      {"OPTIO.PCX", 0},  {"INTRO.PCX", 1},  // the first of two equal rows
  };
  for (const Case& c : cases) EXPECT_EQ(FindEntry(c.name), c.index) << '"' << c.name << '"';
  // With four rows the valid indexes are 1 to 4, so both neighbours of that range are tried.
  EXPECT_FALSE(ValidEntry(0));
  EXPECT_TRUE(ValidEntry(4));
  EXPECT_FALSE(ValidEntry(5));
}

TEST(OpenArchive, OpensAReadOnlyArchiveAndRestoresItsAttributeAtShutdown) {
  Fixture fixture = MakeFixtureArchive(IssueEntries());
  MakeHostReadOnly(ArchivePath(fixture));
  OpenArchive();
  EXPECT_TRUE(Archive.FileOpen);
  EXPECT_NE(Archive.ArchiveAttr & platform::DosAttrReadOnly, 0);
  // Cleared while the program runs, so the generated pages can be written.
  EXPECT_TRUE(HostWritable(ArchivePath(fixture)));
  // Starts at a value the call is not expected to give, so the 0 checked below must have come from
  // DosGetAttributes.
  uint16_t attributes = 0xFFFF;
  ASSERT_EQ(platform::DosGetAttributes(ArchiveFileName, attributes), 0);
  EXPECT_EQ(attributes, 0);
  CloseArchive();
  EXPECT_FALSE(Archive.FileOpen);
  EXPECT_FALSE(HostWritable(ArchivePath(fixture)));
  // Asked through the DOS layer as well as the host, so both views of the restored attribute must
  // agree.
  ASSERT_EQ(platform::DosGetAttributes(ArchiveFileName, attributes), 0);
  EXPECT_EQ(attributes, Archive.ArchiveAttr);
}

TEST(OpenArchive, AMissingArchiveEndsTheStartWithCode3) {
  Fixture fixture = MakeFixtureArchive(IssueEntries());
  std::filesystem::remove(ArchivePath(fixture));
  EXPECT_EQ(ExitCodeOf([] { OpenArchive(); }), 3);
  // The letter after \xA0 must not be a hex digit, or the compiler would read it as part of the
  // escape.
  EXPECT_EQ(ScreenRowText(1), "HIBA: Hi\xA0nyzik a kalvor02.DAT file!");
  EXPECT_EQ(Archive.ArchiveAttr, 0);
}

TEST(CloseArchive, CutsTheFileBackToTwoBytesOfTheSearchSlot) {
  struct Case {
    const char* what;
    int64_t lengthChange;  // bytes added to (or, negative, cut from) the file before the shutdown
    bool xms;
    uintmax_t expected;
  };
  // 5017 + 107 = 5124 bytes, the length before a case changes it.
  const uintmax_t full = SearchOffset + 107;
  // The cut lands at 5019 whether the file had 5124 or 45124 bytes. In the third case 125 bytes
  // are taken off first, leaving 4999, which is already below the cut and must stay so.
  const Case cases[] = {
      {"no search made", 0, false, SearchOffset + 2},
      {"a results page that grew the file", 40000, false, SearchOffset + 2},
      // The cut never makes the file longer.
      {"a file cut short while the program ran", -105 - 20, false, SearchOffset - 18},
      {"the XMS copy in use", 0, true, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture = MakeFixtureArchive(IssueEntries());
    AllocateEntryBuffers();
    OpenArchive();
    // The length changes while the program has the archive open, so the shutdown has to deal with
    // the file as it is then, not as it was when opened.
    std::filesystem::resize_file(ArchivePath(fixture), full + c.lengthChange);
    if (c.xms) {
      UploadArchive();
      ASSERT_TRUE(Xms.XmsInUse);
    }
    CloseArchive();
    EXPECT_EQ(ArchiveLength(fixture), c.expected);
  }
}

TEST(CloseArchive, KeepsTheEntriesInFrontOfTheCut) {
  Fixture fixture = MakeFixtureArchive(IssueEntries());
  std::string before = ReadHostFile(ArchivePath(fixture));
  OpenArchive();
  CloseArchive();
  // The comparison includes the first two bytes of the search slot, which must be the original
  // ones and not newly written.
  EXPECT_EQ(ReadHostFile(ArchivePath(fixture)), before.substr(0, SearchOffset + 2));
}

TEST(CloseArchive, WithoutASearchRowNothingIsCut) {
  // With no SEARCH.TXT the lookup gives 0, which is no valid row to cut at, so all 300 bytes must
  // remain.
  Fixture fixture = MakeFixtureArchive({{"INTRO.PCX", std::string(300, 'i')}});
  OpenArchive();
  CloseArchive();
  EXPECT_EQ(ArchiveLength(fixture), 300u);
}

TEST(CloseArchive, AFailingStepEndsTheProgramWithItsErrorNumber) {
  struct Case {
    pc::DosOperation operation;
    uint16_t error;
  };
  const Case cases[] = {
      {pc::DosOperation::Seek, 25},
      {pc::DosOperation::Write, 5},
      {pc::DosOperation::Close, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Fixture fixture = MakeFixtureArchive(IssueEntries());
    // A read-only archive makes the last step visible: had the attributes been restored after the
    // failure, the file would not be writable at the end.
    MakeHostReadOnly(ArchivePath(fixture));
    OpenArchive();
    // Set after OpenArchive, so that the fault strikes in the shutdown and not in the opening.
    pc::InjectDosFault(c.operation, 1, c.error);
    EXPECT_EQ(ExitCodeOf([] { CloseArchive(); }), c.error);
    EXPECT_EQ(ScreenRowText(1), "Fut\xA0si hiba " + std::to_string(c.error) + ": I/O hiba");
    // Nothing after the failed step ran: the attributes stay cleared.
    EXPECT_TRUE(HostWritable(ArchivePath(fixture)));
    // Keeps a fault from reaching the next round or a later test.
    pc::ClearDosFaults();
  }
}

}  // namespace
