/*
 * Runs the search for saved files and the making of downloads against a real folder on disk. Each
 * test gets an empty folder from SetUp, fills it with Write and loses it again in TearDown. The
 * first test takes a snapshot before and after some writes and compares the two; the second asks
 * for downloads of given paths and looks at their names and first bytes.
 */
#include "platform/web/saved_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SavedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs and tests that go on at the same time out of
    // each other's folders.
    folder = fs::temp_directory_path() / ("kalvor-saved-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was broken off may have left files under the same name.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((folder / path).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a snapshot looks at it.
    std::ofstream(folder / path, std::ios::binary) << text;
  }
  fs::path folder;
};

const std::vector<std::string> Own = {"kalvor02.DAT", "kalvor02.CFG"};

TEST_F(SavedFiles, NewAndChangedFilesAreFoundButNotTheProgramsOwn) {
  Write("kalvor02.DAT", "archive");
  Write("OLD.TXT", "old");
  const web_files::FolderSnapshot before = web_files::TakeSnapshot(folder.string());
  // Differs from the name in Own only in upper and lower case, and must still count as the
  // program's own file.
  Write("KALVOR02.cfg", "settings");
  Write("kalvor02.DAT", "archive, cut back");
  // The new text has another length, so the change shows in the size even if both writes get the
  // same file time.
  Write("OLD.TXT", "old, and longer");
  Write("KAL-01.TXT", "article");
  Write("SAVED.2/ABRA1.PCX", "picture");
  const web_files::FolderSnapshot after = web_files::TakeSnapshot(folder.string());
  EXPECT_EQ(web_files::ChangedFiles(before, after, Own),
            (std::vector<std::string>{"KAL-01.TXT", "OLD.TXT", "SAVED.2/ABRA1.PCX"}));
  EXPECT_TRUE(web_files::ChangedFiles(after, after, Own).empty());
}

TEST_F(SavedFiles, OneFileIsOfferedAsItselfSeveralAsANamedZip) {
  Write("KAL-01.TXT", "article");
  Write("ABRA1.PCX", "picture");
  Write("SAVED.2/A.TXT", "a");
  Write("SAVED.2/B.PCX", "b");

  const web_files::Download one = web_files::MakeDownload(folder.string(), {"KAL-01.TXT"});
  EXPECT_EQ(one.name, "KAL-01.TXT");
  EXPECT_EQ(std::string(one.bytes.begin(), one.bytes.end()), "article");

  struct Case {
    std::vector<std::string> paths;
    std::string zipName;
  };
  // The text file gives the name even when it is not first, files from one folder take the
  // folder's name, and otherwise the first path does.
  const Case cases[] = {
      {{"ABRA1.PCX", "KAL-01.TXT"}, "KAL-01.zip"},
      {{"SAVED.2/A.TXT", "SAVED.2/B.PCX"}, "SAVED.2.zip"},
      {{"ABRA1.PCX", "SAVED.2/B.PCX"}, "ABRA1.zip"},
  };
  for (const Case& c : cases) {
    const web_files::Download zip = web_files::MakeDownload(folder.string(), c.paths);
    EXPECT_EQ(zip.name, c.zipName);
    // Stops the test here if the archive is too short for the two reads below.
    ASSERT_GE(zip.bytes.size(), 4u);
    EXPECT_EQ(zip.bytes[0], 'P');
    EXPECT_EQ(zip.bytes[1], 'K');
  }
}

}  // namespace
