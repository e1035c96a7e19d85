// The choice of the program's folder and the per-user copy of the installed
// archive.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/program_folder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as "", so a missing copy shows as a mismatch with the
// expected text.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes the parent folders first, so a test can name a deep path at once, and replaces what the
// file held. The stream is a temporary that closes at the end of its statement, so the file is
// complete on return.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Points the places of a choice into a tree of the test's own. At the start only "here" exists:
// the per-user folder, its stamp and the installed archive appear when a test writes them or when
// ChooseProgramFolder does.
class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // tree.
    root_ = fs::temp_directory_path() / ("program_folder_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "here");
    places_.current = (root_ / "here").string();
    places_.userFolder = (root_ / "data" / "kalvor02" / "drive-c").string();
    places_.copyStamp = (root_ / "data" / "kalvor02" / "installed-archive").string();
    places_.installedArchive = (root_ / "usr" / "share" / "kalvor02" / "kalvor02.DAT").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path User(const char* name) const { return fs::path(places_.userFolder) / name; }

  fs::path root_;
  host::FolderPlaces places_;
};

// The installed archive stays in place for every row, so the first three rows also show that it
// yields to --dir and to an archive in the current directory. In the first row the named folder is
// chosen although it holds no archive, hence found is false there.
TEST_F(ProgramFolder, TheOrderIsDirThenTheCurrentDirectoryThenThePerUserFolder) {
  Write(places_.installedArchive, "installed");
  struct Case {
    const char* what;
    const char* dir;           // --dir, relative to the test's folder, or ""
    const char* currentHolds;  // a name of the archive in the current directory, or ""
    const char* expected;      // relative to the test's folder
    bool found;
  };
  const Case cases[] = {
      {"--dir wins over an archive here", "elsewhere", "kalvor02.DAT", "elsewhere", false},
      {"the current directory", "", "kalvor02.DAT", "here", true},
      {"names match without regard to case", "", "KALVOR02.dat", "here", true},
      {"otherwise the per-user copy", "", "", "data/kalvor02/drive-c", true},
  };
  for (const Case& c : cases) {
    // An archive left by the row before would win over the per-user copy that the last row
    // expects.
    fs::remove_all(root_ / "here");
    fs::create_directories(root_ / "here");
    fs::create_directories(root_ / "elsewhere");
    if (c.currentHolds[0] != '\0') Write(root_ / "here" / c.currentHolds, "own");
    // Each row changes a copy, so the --dir of the first row does not reach the later ones.
    host::FolderPlaces places = places_;
    if (c.dir[0] != '\0') places.dirOption = (root_ / c.dir).string();
    const host::FolderChoice choice = host::ChooseProgramFolder(places);
    EXPECT_EQ(choice.error, "") << c.what;
    EXPECT_EQ(fs::path(choice.folder), root_ / c.expected) << c.what;
    EXPECT_EQ(choice.archiveFound, c.found) << c.what;
  }
}

TEST_F(ProgramFolder, ADirThatIsNoFolderIsRefused) {
  places_.dirOption = (root_ / "nowhere").string();
  EXPECT_NE(host::ChooseProgramFolder(places_).error.find("nowhere is not a folder"), std::string::npos);
}

// With no archive the choice falls back to the current directory and gives no error of its own;
// the list of searched places is in the order in which they rank.
TEST_F(ProgramFolder, WithTheArchiveNowhereTheChoiceTellsWhereItLooked) {
  const host::FolderChoice choice = host::ChooseProgramFolder(places_);
  EXPECT_FALSE(choice.archiveFound);
  EXPECT_EQ(fs::path(choice.folder), root_ / "here");
  ASSERT_EQ(choice.searched.size(), 3u);
  EXPECT_NE(choice.searched[0].find(places_.current), std::string::npos);
  EXPECT_NE(choice.searched[1].find(places_.userFolder), std::string::npos);
  EXPECT_NE(choice.searched[2].find(places_.installedArchive), std::string::npos);
  // Nothing is made for a copy that cannot be made.
  EXPECT_FALSE(fs::exists(places_.userFolder));
}

// The steps build on each other: first copy, unchanged source, newer source, older source. Each
// call of ChooseProgramFolder meets the files that the one before it left.
TEST_F(ProgramFolder, TheUserCopyIsRenewedOnlyByANewerInstalledArchiveAndKeepsTheSettings) {
  Write(places_.installedArchive, "first");
  host::FolderChoice choice = host::ChooseProgramFolder(places_);
  EXPECT_NE(choice.note.find("copied"), std::string::npos);
  EXPECT_EQ(Read(User("kalvor02.DAT")), "first");
  // The program writes into its copy, so the owner needs the right to write whatever the installed
  // file allows.
  EXPECT_TRUE((fs::status(User("kalvor02.DAT")).permissions() & fs::perms::owner_write) != fs::perms::none);

  // The program writes into its copy, and keeps its settings beside it.
  Write(User("kalvor02.DAT"), "first, written by the program");
  Write(User("kalvor02.CFG"), "settings");
  choice = host::ChooseProgramFolder(places_);
  // An empty note means that nothing was copied. The copy's text now differs from the installed
  // one, so a choice made by comparing contents would fail here.
  EXPECT_EQ(choice.note, "");
  EXPECT_EQ(Read(User("kalvor02.DAT")), "first, written by the program");

  // A newer installation replaces the copy; an older one does not.
  Write(places_.installedArchive, "second");
  // Moves the time a full hour ahead, so that "newer" does not hang on the resolution of the file
  // system's clock.
  fs::last_write_time(places_.installedArchive,
                      fs::last_write_time(places_.installedArchive) + std::chrono::hours(1));
  choice = host::ChooseProgramFolder(places_);
  EXPECT_NE(choice.note.find("newer"), std::string::npos);
  EXPECT_EQ(Read(User("kalvor02.DAT")), "second");
  EXPECT_EQ(Read(User("kalvor02.CFG")), "settings");

  Write(places_.installedArchive, "older");
  // Writing the file set its time to now; five hours less puts it before both earlier
  // installations, the first at about now and the second at about an hour later.
  fs::last_write_time(places_.installedArchive,
                      fs::last_write_time(places_.installedArchive) - std::chrono::hours(5));
  choice = host::ChooseProgramFolder(places_);
  EXPECT_EQ(Read(User("kalvor02.DAT")), "second");
  // The temporary name must not outlive the copying.
  EXPECT_FALSE(fs::exists(User("kalvor02.DAT.part")));
}

TEST_F(ProgramFolder, AnArchiveThatIsAFolderCannotOpenButAReadOnlyOneOfOnesOwnCan) {
  fs::create_directories(root_ / "here" / "kalvor02.DAT");
  EXPECT_EQ(host::WhyArchiveCannotOpen((root_ / "here" / "kalvor02.DAT").string()), "it is a folder");
  Write(root_ / "ro" / "kalvor02.DAT", "archive");
  // Mode 0444 takes the right to write from the owner too, yet the answer below is still "", which
  // stands for no obstacle.
  fs::permissions(root_ / "ro" / "kalvor02.DAT", fs::perms(0444));
  EXPECT_EQ(host::WhyArchiveCannotOpen((root_ / "ro" / "kalvor02.DAT").string()), "");
  EXPECT_NE(host::WhyArchiveCannotOpen((root_ / "ro" / "absent").string()), "");
}

// Only an absolute XDG value counts: unset, empty and relative ones fall back to the home folder.
// Without a usable home the result is "", unless the XDG value alone is enough, as in the last
// row.
TEST(ProgramFolderDefaults, TheUserFolderFollowsTheDataFolderConvention) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/kalvor02/drive-c"},
      {nullptr, "/home/u", "/home/u/.local/share/kalvor02/drive-c"},
      {"", "/home/u", "/home/u/.local/share/kalvor02/drive-c"},
      {"relative/dir", "/home/u", "/home/u/.local/share/kalvor02/drive-c"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {"/data", nullptr, "/data/kalvor02/drive-c"},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is not allowed, so the message puts "(none)" in its place.
    EXPECT_EQ(host::DefaultDriveC(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(none)") << " " << (c.home ? c.home : "(none)");
  }
}

}  // namespace
