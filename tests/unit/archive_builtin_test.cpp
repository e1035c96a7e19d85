// The program built for a packed issue: this test is compiled with the
// directory that the packer generated from tests/fixtures/archive_small, so
// it sees what kalvor_add_issue_program gives a program, and checks the
// listing and the unpacking that run instead of the program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "inspect.h"
#include "platform/pc/charset.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

// Compares three things that have to agree: the directory compiled into this test, the packed
// archive on disk and the fixture folder both came from. Some tests look straight at the rows;
// others run the packer as a child process through Pack, or unpack within this process through
// UnpackFrom, and compare the resulting files byte for byte. The directory, entry reader and XMS
// state are global, so tests reset what they depend on. PackedArchive is shared, so tests that cut
// or run an archive work on a copy in a temporary folder.
const std::string IssueDir = KALVOR_FIXTURE_ISSUE_DIR;
const std::string PackedArchive = std::string(KALVOR_FIXTURE_OUTPUT_DIR) + "/kalvor02.DAT";

std::string FixtureFile(const std::string& name) { return ReadHostFile(IssueDir + "/" + name); }

// Returns the packer's exit code, or -1 when it did not exit normally, so a crash can't pass for
// the 0 that callers expect. The shell splits the command at spaces and nothing is quoted, so no
// path may contain one.
int Pack(const std::string& folder, const std::string& archive, const std::string& source,
         const std::string& options = "") {
  std::string command =
      std::string(KALVOR_PACK_EXE) + " " + options + " " + folder + " " + archive + " " + source;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Collects what a listing function prints by giving it a temporary file and reading that back.
std::string Listed(void (*list)(std::FILE*)) {
  std::FILE* out = std::tmpfile();
  list(out);
  std::fflush(out);
  // A stream open for both must be repositioned between writing and reading; this also returns to
  // the first byte.
  std::rewind(out);
  std::string text;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, out)) > 0) text.append(chunk, got);
  std::fclose(out);
  return text;
}

// Runs in folder as the process's current directory, as --unpack does.
int UnpackFrom(const std::string& folder, const std::string& target) {
  std::filesystem::path before = std::filesystem::current_path();
  // The archive is looked up in the current directory, and a relative target would also land in
  // folder, so callers pass a full path.
  std::filesystem::current_path(folder);
  int code = UnpackArchive(target.c_str(), charset::BytesToUtf8(BuiltInIssueTitle).c_str());
  // The current directory belongs to the whole process; left changed, it would affect the tests
  // that follow.
  std::filesystem::current_path(before);
  return code;
}

TEST(BuiltInDirectory, IsInForceBeforeAnyReset) {
  // The start-up relies on it: nothing resets the directory before OpenArchive.
  EXPECT_EQ(Archive.RowCount, BuiltInRowCount);
  EXPECT_EQ(Archive.Key, ArchiveKey);
  // Rows count from 1, so an index equal to the row count means that the search slot is the last
  // row.
  EXPECT_EQ(FindEntry("SEARCH.TXT"), BuiltInRowCount);
}

TEST(BuiltInDirectory, HoldsTheRowsOfThePackedIssue) {
  ResetArchive();
  EXPECT_EQ(ArchiveKey, KALVOR_FIXTURE_ARCHIVE_KEY);
  EXPECT_EQ(Archive.Key, ArchiveKey);
  ASSERT_EQ(Archive.RowCount, 23);
  struct Case {
    const char* name;
    uint16_t index;
    int32_t size;  // 0: the size of the fixture's file
    uint16_t pages;
  };
  // The two explicit sizes are those of the slots, whose length comes from the manifest's slot
  // lines.
  const Case cases[] = {
      {"ABRA1.PCX", 1, 0, 0},         {"INTRO.PCX", 2, 0, 0}, {"GOMB6KI.PCX", 15, 0, 0},
      {"KAL-01.TXT", 17, 0, 3},       {"DEMO.ZIP", 18, 0, 0}, {"IMPRESUM.TXT", 19, 0, 1},
      {"BOOKMARK.TXT", 20, 1147, 32}, {"HELP.TXT", 21, 0, 2}, {"FOMENU.TXT", 22, 0, 1},
      {"SEARCH.TXT", 23, 113, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the test on a wrong index, since the checks below would then look at another entry's
    // row.
    ASSERT_EQ(FindEntry(c.name), c.index);
    const DirEntry& row = DirRow(c.index);
    int32_t size = c.size ? c.size : static_cast<int32_t>(FixtureFile(c.name).size());
    EXPECT_EQ(row.Size, size);
    EXPECT_EQ(row.Pages, c.pages);
  }
  // Entries lie back to back in row order: the first starts at 0 and is 81 bytes long, so the
  // second must start at 81. The final sum has to be the file's length, which rules out gaps and
  // trailing bytes.
  int32_t end = 0;
  for (uint16_t index = 1; index <= Archive.RowCount; ++index) {
    EXPECT_EQ(DirRow(index).Offset, end) << index;
    end += DirRow(index).Size;
  }
  EXPECT_EQ(std::filesystem::file_size(PackedArchive), static_cast<uintmax_t>(end));
}

TEST(BuiltInDirectory, ListsAsThePackerListsIt) {
  std::string out = MakeTempFolder();
  ASSERT_EQ(Pack(IssueDir, out + "/a.DAT", out + "/d.cpp",
                 "--key=" + std::to_string(ArchiveKey) + " --listing=" + out + "/listing.txt"),
            0);
  std::string listed = Listed(ListDirectory);
  EXPECT_EQ(listed, ReadHostFile(out + "/listing.txt"));
  EXPECT_EQ(listed.substr(0, listed.find('\n')), "1\tABRA1.PCX\t0\t81\t0");
}

TEST(BuiltInDirectory, UnpackingAndPackingAgainGivesTheSameArchive) {
  std::string unpacked = MakeTempFolder() + "/issue";
  ASSERT_EQ(UnpackFrom(KALVOR_FIXTURE_OUTPUT_DIR, unpacked), 0);
  for (const char* name : {"INTRO.PCX", "KAL-01.TXT", "DEMO.ZIP", "FOMENU.TXT"}) {
    EXPECT_EQ(ReadHostFile(unpacked + "/" + name), FixtureFile(name)) << name;
  }
  std::string manifest = ReadHostFile(unpacked + "/manifest.txt");
  // The line breaks on both sides make this match a whole line, so DEMO.ZIP below must stand
  // without a slot size.
  EXPECT_NE(manifest.find("\nBOOKMARK.TXT slot 1147\n"), std::string::npos);
  EXPECT_NE(manifest.find("\nSEARCH.TXT slot 113\n"), std::string::npos);
  EXPECT_NE(manifest.find("\nDEMO.ZIP\n"), std::string::npos);
  std::string out = MakeTempFolder();
  ASSERT_EQ(
      Pack(unpacked, out + "/kalvor02.DAT", out + "/directory.cpp", "--key=" + std::to_string(ArchiveKey)),
      0);
  EXPECT_EQ(ReadHostFile(out + "/kalvor02.DAT"), ReadHostFile(PackedArchive));
  EXPECT_EQ(ReadHostFile(out + "/directory.cpp"), ReadHostFile(KALVOR_FIXTURE_DIRECTORY_SOURCE));
}

TEST(BuiltInDirectory, UnpacksAnArchiveThatARunCutBack) {
  // After a run the search slot holds two bytes: unpacking lists the slot
  // without a file, and packing writes its placeholder again.
  ResetArchive();
  std::string used = MakeTempFolder();
  std::string original = ReadHostFile(PackedArchive);
  // Keeps 2 of the slot's 113 bytes, so the copy is 111 bytes shorter than the original.
  WriteHostFile(used + "/kalvor02.DAT", original.substr(0, DirRow(FindEntry("SEARCH.TXT")).Offset + 2));
  std::string unpacked = used + "/issue";
  ASSERT_EQ(UnpackFrom(used, unpacked), 0);
  EXPECT_FALSE(std::filesystem::exists(unpacked + "/SEARCH.TXT"));
  EXPECT_TRUE(std::filesystem::exists(unpacked + "/BOOKMARK.TXT"));
  ASSERT_EQ(Pack(unpacked, used + "/again.DAT", used + "/again.cpp", "--key=" + std::to_string(ArchiveKey)),
            0);
  // Equality with the uncut archive shows that the slot is back at its full 113 bytes.
  EXPECT_EQ(ReadHostFile(used + "/again.DAT"), original);
}

TEST(BuiltInDirectory, UnpackingADamagedArchiveNamesTheEntry) {
  ResetArchive();
  std::string damaged = MakeTempFolder();
  std::string original = ReadHostFile(PackedArchive);
  // The cut falls 100 bytes into row 17, so the entries before it are still complete and must
  // unpack, while the broken one must leave no partial file.
  WriteHostFile(damaged + "/kalvor02.DAT", original.substr(0, DirRow(FindEntry("KAL-01.TXT")).Offset + 100));
  testing::internal::CaptureStderr();
  int code = UnpackFrom(damaged, damaged + "/issue");
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(errors.find("KAL-01.TXT"), std::string::npos) << errors;
  EXPECT_EQ(ReadHostFile(damaged + "/issue/MENUKEP.PCX"), FixtureFile("MENUKEP.PCX"));
  EXPECT_FALSE(std::filesystem::exists(damaged + "/issue/KAL-01.TXT"));
}

TEST(BuiltInDirectory, TheProgramReadsThePackedArchive) {
  for (bool xms : {false, true}) {
    SCOPED_TRACE(xms ? "with the XMS copy" : "from the file");
    std::string folder = MakeTempFolder();
    // A private copy, because the run without XMS shortens its archive.
    WriteHostFile(folder + "/kalvor02.DAT", ReadHostFile(PackedArchive));
    pc::MachineConfig config;
    config.currentDirectory = folder;
    config.xmsPresent = xms;
    pc::ResetMachine(config);
    ResetArchive();
    ResetEntryReader();
    ResetXms();
    AllocateEntryBuffers();
    OpenArchive();
    UploadArchive();
    // Makes sure each pass really reads from the source it is meant to test.
    ASSERT_EQ(Xms.XmsInUse, xms);
    std::string text = FixtureFile("KAL-01.TXT");
    ASSERT_EQ(LoadEntryHead(FindEntry("KAL-01.TXT")), static_cast<int32_t>(text.size()));
    // The length is passed explicitly because the buffer has no terminator at the entry's end; the
    // next entry's bytes may follow.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(EntryReader.TextBuffer), text.size()), text);
    ExportEntry("DEMO.ZIP");
    EXPECT_EQ(ReadHostFile(folder + "/DEMO.ZIP"), FixtureFile("DEMO.ZIP"));
    CloseArchive();
    uintmax_t full = std::filesystem::file_size(PackedArchive);
    // With the XMS copy the file keeps its full length; without it, only two bytes of the search
    // slot remain after the close.
    EXPECT_EQ(std::filesystem::file_size(folder + "/kalvor02.DAT"),
              xms ? full : static_cast<uintmax_t>(DirRow(FindEntry("SEARCH.TXT")).Offset + 2));
  }
}

}  // namespace
