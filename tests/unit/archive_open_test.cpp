// Opening the archive at start-up: another run holding it, and an archive
// that is not what the directory describes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

TEST(OpenArchive, ASecondRunInTheFolderStopsWithoutTouchingAFile) {
  Fixture fixture = MakeFixtureArchive({{"A.TXT", "title\r\n"}});
  const std::string path = fixture.folder + "/kalvor02.DAT";
  chmod(path.c_str(), 0444);
  const std::string before = ReadHostFile(path);
  // The first run, as another process would hold it.
  const int first = open(path.c_str(), O_RDONLY);
  ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);

  testing::internal::CaptureStderr();
  EXPECT_EQ(ExitCodeOf([] { OpenArchive(); }), 1);
  const std::string stderrText = testing::internal::GetCapturedStderr();
  // Said once, on stderr; the screen of this run is never seen.
  EXPECT_EQ(ScreenRowText(1), "");
  EXPECT_EQ(stderrText, "HIBA: Ez a szám már nyitva van ebben a könyvtárban!\n");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(ReadHostFile(path), before);
  close(first);
}

TEST(OpenArchive, TheRunHoldsTheArchiveUntilItIsClosed) {
  MakeFixtureArchive({{"A.TXT", "title\r\n"}, {"SEARCH.TXT", "  "}});
  OpenArchive();
  platform::DosHandle second = 0;
  // 32 is the DOS sharing violation. The same call gives 0 after CloseArchive, so it was the hold
  // of the run that refused it.
  EXPECT_EQ(platform::DosOpen("kalvor02.DAT", platform::DosReadOnly | platform::DosDenyAll, second), 32);
  CloseArchive();
  EXPECT_EQ(platform::DosOpen("kalvor02.DAT", platform::DosReadOnly | platform::DosDenyAll, second), 0);
  platform::DosClose(second);
}

// Three entries and the search slot: the directory needs 10 + 20 + 30 bytes
// and two of the slot.
std::vector<FixtureEntry> SmallIssue() {
  return {{"A.PCX", std::string(10, 'a')},
          {"B.TXT", std::string(20, 'b'), 1},
          {"C.PCX", std::string(30, 'c')},
          {"SEARCH.TXT", std::string(40, 's'), 1}};
}

TEST(OpenArchive, AnArchiveShorterThanTheDirectoryNeedsStopsTheStart) {
  struct Case {
    uintmax_t length;
    int exitCode;  // -1: the start goes on
  };
  // The need is 10 + 20 + 30 + 2 = 62 bytes, so 61 is the last length refused and 62 the first
  // accepted, although the slot is then cut from 40 bytes to 2. The full file has 100 bytes.
  const Case cases[] = {{0, 1}, {1, 1}, {9, 1}, {35, 1}, {61, 1}, {62, -1}, {100, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Fixture fixture = MakeFixtureArchive(SmallIssue());
    const std::string path = fixture.folder + "/kalvor02.DAT";
    // Resized before the chmod, since a read-only file cannot be truncated by an ordinary user.
    std::filesystem::resize_file(path, c.length);
    chmod(path.c_str(), 0444);
    EXPECT_EQ(ExitCodeOf([] { OpenArchive(); }), c.exitCode);
    if (c.exitCode < 0) {
      EXPECT_EQ(ScreenRowText(1), "");
      continue;
    }
    // Two rows are printed: first the found and the needed length, then the general message that
    // belongs to exit code 1.
    EXPECT_EQ(ScreenRowText(1), "HIBA: S\x82r\x81lt a kalvor02.DAT file: " + std::to_string(c.length) +
                                    " b\xA0jt, a tartalomjegyz\x82k 62 b\xA0jtot ig\x82nyel.");
    EXPECT_EQ(ScreenRowText(2), "Hiba a DAT file-ban!");
    // Left as it was found.
    EXPECT_EQ(std::filesystem::file_size(path), c.length);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
  }
}

// A file of 5 GB (sparse) is longer than DOS can seek: the start-up calls it
// damaged, and the file keeps its length.
TEST(OpenArchive, AnArchiveBeyondFourGigabytesIsDamaged) {
  Fixture fixture = MakeFixtureArchive(SmallIssue());
  const std::string path = fixture.folder + "/kalvor02.DAT";
  std::filesystem::resize_file(path, 5ULL << 30);
  EXPECT_EQ(ExitCodeOf([] { OpenArchive(); }), 1);
  EXPECT_EQ(ScreenRowText(1), "Hiba a DAT file-ban!");
  EXPECT_EQ(std::filesystem::file_size(path), 5ULL << 30);
}

TEST(OpenArchive, SaysWhyAnArchiveCannotBeOpened) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& path);
    std::string message;
  };
  const Case cases[] = {
      {"missing", [](const std::string& path) { std::filesystem::remove(path); },
       "HIBA: Hi\xA0nyzik a kalvor02.DAT file!"},
      {"a folder",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       "HIBA: A kalvor02.DAT nem file, hanem k\x94nyvt\xA0r!"},
      // Every open fails as for a file this user may not read.
      {"unreadable",
       [](const std::string&) {
         for (uint32_t nth = 1; nth <= 3; ++nth) pc::InjectDosFault(pc::DosOperation::Open, nth, 5);
       },
       "HIBA: A kalvor02.DAT file nem olvashat\xA2!"},
      // Neither blocks the start nor is read: not a file of the folder.
      {"a FIFO",
       [](const std::string& path) {
         std::filesystem::remove(path);
         mkfifo(path.c_str(), 0644);
       },
       "HIBA: A kalvor02.DAT file nem olvashat\xA2!"},
      {"a link to an archive elsewhere",
       [](const std::string& path) {
         std::filesystem::rename(path, path + ".elsewhere");
         std::filesystem::create_symlink(path + ".elsewhere", path);
       },
       "HIBA: A kalvor02.DAT file nem olvashat\xA2!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fixture = MakeFixtureArchive(SmallIssue());
    c.prepare(fixture.folder + "/kalvor02.DAT");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExitCodeOf([] { OpenArchive(); }), 3);
    testing::internal::GetCapturedStderr();
    pc::ClearDosFaults();
    EXPECT_EQ(ScreenRowText(1), c.message);
  }
}

}  // namespace
