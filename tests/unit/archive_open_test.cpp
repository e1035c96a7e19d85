// Opening the archive at start-up: another run holding it, and an archive
// that is not what the directory describes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "archive/directory.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

const std::string AlreadyOpen = "HIBA: Ez a sz\xA0m m\xA0r nyitva van ebben a k\x94nyvt\xA0rban!";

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
  EXPECT_EQ(ScreenRowText(1), AlreadyOpen);
  EXPECT_NE(stderrText.find("HIBA: Ez a szám már nyitva van ebben a könyvtárban!"), std::string::npos)
      << stderrText;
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
  EXPECT_EQ(platform::DosOpen("kalvor02.DAT", platform::DosReadOnly | platform::DosDenyAll, second), 32);
  CloseArchive();
  EXPECT_EQ(platform::DosOpen("kalvor02.DAT", platform::DosReadOnly | platform::DosDenyAll, second), 0);
  platform::DosClose(second);
}

}  // namespace
