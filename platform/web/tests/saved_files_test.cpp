/*
 * Checks the path from a changed folder to a finished download, on real files in a temporary
 * folder. One test compares snapshots, one decodes and converts single files in memory, and one
 * looks for the expected names inside zips. TinyPcx supplies the one valid picture, small enough
 * to follow by hand.
 */
#include "platform/web/saved_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/web/readable_copies.h"

namespace {

namespace fs = std::filesystem;

// The folder's name holds the process id and the test's name, so that tests running at the same
// time do not share files.
class SavedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("kalvor-saved-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same name may have left, which would otherwise turn up
    // in the snapshots.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((folder / path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next snapshot reads its size.
    std::ofstream(folder / path, std::ios::binary) << text;
  }
  fs::path folder;
};

// The test writes KALVOR02.cfg against the second name, which shows that case does not matter.
const std::vector<std::string> Own = {"kalvor02.DAT", "kalvor02.CFG"};

TEST_F(SavedFiles, NewAndChangedFilesAreFoundButNotTheProgramsOwn) {
  Write("kalvor02.DAT", "archive");
  Write("OLD.TXT", "old");
  const web_files::FolderSnapshot before = web_files::TakeSnapshot(folder.string());
  Write("KALVOR02.cfg", "settings");
  Write("kalvor02.DAT", "archive, cut back");
  // The new text is longer, so the change is found by size even if both writes carry the same
  // time.
  Write("OLD.TXT", "old, and longer");
  Write("KAL-01.TXT", "article");
  Write("SAVED.2/ABRA1.PCX", "picture");
  const web_files::FolderSnapshot after = web_files::TakeSnapshot(folder.string());
  // The two ignored files are absent although both were written after the first snapshot; the rest
  // come in the order of their paths.
  EXPECT_EQ(web_files::ChangedFiles(before, after, Own),
            (std::vector<std::string>{"KAL-01.TXT", "OLD.TXT", "SAVED.2/ABRA1.PCX"}));
  EXPECT_TRUE(web_files::ChangedFiles(after, after, Own).empty());
}

// A 3 x 2 picture with lines of 4 bytes: a run of five 7s crosses from the
// first line into the second; the padding byte of each line is dropped.
std::string TinyPcx() {
  std::string pcx(128, '\0');
  pcx[0] = 0x0A;
  pcx[2] = 1;
  pcx[3] = 8;
  pcx[8] = 2;   // x from 0 to 2
  pcx[10] = 1;  // y from 0 to 1
  pcx[65] = 1;
  pcx[66] = 4;
  // Unpacked, this is 7 7 7 (7) for the first line and 7 9 0 (0) for the second, with the padding
  // in brackets. The sixth pixel completes the picture, so the last byte is never read.
  pcx += std::string{'\xC5', '\x07', '\x09', '\x00', '\x00'};
  pcx += '\x0C';
  // Entry i is (i, 0, 255 - i), which makes entry 9 the 9, 0, 246 expected below.
  for (int i = 0; i < 256; ++i) pcx += std::string{static_cast<char>(i), 0, static_cast<char>(255 - i)};
  return pcx;
}

// Searches the raw bytes of the archive for the name and does not read its directory, so a part of
// a name such as original/ can be asked for too. Returns an empty string when it is not found.
std::string Member(const web_files::Download& zip, const std::string& name) {
  const std::string bytes(zip.bytes.begin(), zip.bytes.end());
  return bytes.find(name) == std::string::npos ? "" : name;
}

TEST_F(SavedFiles, PicturesBecomePngAndTextsUtf8) {
  const std::string pcx = TinyPcx();
  const auto picture = web_files::DecodePcx(std::vector<uint8_t>(pcx.begin(), pcx.end()));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->pixels, (std::vector<uint8_t>{7, 7, 7, 7, 9, 0}));
  EXPECT_EQ(picture->palette[9], (std::array<uint8_t, 3>{9, 0, 246}));

  struct Case {
    std::string name, bytes, copyName;
    bool converted;
    std::string copyStart;
  };
  // 0x93 is the program's code for a Hungarian letter (o with a double acute).
  const Case cases[] = {
      {"A.TXT", "F\x93szerkeszt\x93\r\nx\r\n", "A.txt", true, "F\xC5\x91szerkeszt\xC5\x91\nx\n"},
      {"B.PCX", pcx, "B.png", true, "\x89PNG"},
      {"C.PCX", "not a picture", "C.PCX", false, "not a picture"},
      {"D.BIN", "\x01\x02", "D.BIN", false, "\x01\x02"},
  };
  for (const Case& c : cases) {
    const web_files::ReadableCopy copy =
        web_files::MakeReadable(c.name, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    EXPECT_EQ(copy.name, c.copyName) << c.name;
    EXPECT_EQ(copy.converted, c.converted) << c.name;
    EXPECT_EQ(std::string(copy.bytes.begin(), copy.bytes.end()).substr(0, c.copyStart.size()), c.copyStart)
        << c.name;
  }
  // The first is 200 bytes long, short of the 897 needed. The second has the full length but zeros
  // where the palette marker belongs.
  for (const std::string& broken : {pcx.substr(0, 200), pcx.substr(0, 128) + std::string(769, '\0')}) {
    EXPECT_FALSE(web_files::DecodePcx(std::vector<uint8_t>(broken.begin(), broken.end())).has_value());
  }
}

TEST_F(SavedFiles, ADownloadIsAZipOfReadableCopiesWithTheOriginalsBeside) {
  Write("KAL-01.TXT", "article");
  Write("ABRA1.PCX", TinyPcx());
  Write("SAVED.2/A.TXT", "a");
  Write("SAVED.2/B.PCX", "b");

  struct Case {
    std::vector<std::string> paths;
    std::string zipName;
    std::vector<std::string> members;
  };
  // These go through the naming rules in turn: a single text, a text that is not first, a common
  // folder, and neither folder nor text, where the first path gives the name.
  const Case cases[] = {
      {{"KAL-01.TXT"}, "KAL-01.zip", {"KAL-01.txt", "original/KAL-01.TXT"}},
      {{"ABRA1.PCX", "KAL-01.TXT"}, "KAL-01.zip", {"ABRA1.png", "original/ABRA1.PCX", "KAL-01.txt"}},
      {{"SAVED.2/A.TXT", "SAVED.2/B.PCX"},
       "SAVED.2.zip",
       {"SAVED.2/A.txt", "original/SAVED.2/A.TXT", "SAVED.2/B.PCX"}},
      {{"ABRA1.PCX", "SAVED.2/B.PCX"}, "ABRA1.zip", {"ABRA1.png"}},
  };
  for (const Case& c : cases) {
    const web_files::Download zip = web_files::MakeDownload(folder.string(), c.paths);
    EXPECT_EQ(zip.name, c.zipName);
    // An assertion and not an expectation, because the lines after it index into the bytes.
    ASSERT_GE(zip.bytes.size(), 4u);
    EXPECT_EQ(zip.bytes[0], 'P');
    EXPECT_EQ(zip.bytes[1], 'K');
    for (const std::string& member : c.members) EXPECT_EQ(Member(zip, member), member) << c.zipName;
  }
  // A picture that cannot be read goes as it is, with no second copy.
  const web_files::Download unread = web_files::MakeDownload(folder.string(), {"SAVED.2/B.PCX"});
  // The folder's prefix must be missing altogether, since B.PCX holds only the letter b and stays
  // unconverted.
  EXPECT_EQ(Member(unread, "original/"), "");
}

}  // namespace
