// The writer of the generated pages: lines into an entry's slot, scrambled
// into the archive file or plain into the XMS copy, and the row's Size and
// Pages afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "reader/generated_page.h"
#include "tests/support/fixture_archive.h"

namespace {

// The fixture archive is built with this key and Scrambled applies it again, so one constant must
// serve both or the on-disk comparisons fail.
constexpr uint8_t Key = 0x5A;

enum class Source { File, Xms };

std::string SourceName(const testing::TestParamInfo<Source>& info) {
  return info.param == Source::File ? "File" : "Xms";
}

// Forty bytes bound what a test may write to BOOKMARK.TXT; the longest page here takes 21, so
// Z.PCX behind it keeps its bytes.
const std::string Slot(40, 'b');
const std::string Follower(10, 'z');

// A text, the bookmark slot with a picture behind it, and the search slot at
// the end of the file.
Fixture Open(Source source) {
  // SEARCH.TXT has to stay the last entry: its pages outgrow their 7 bytes, and only at the end of
  // the file can they do so without running over another entry.
  Fixture fixture = MakeFixtureArchive({{"A.TXT", "Alpha\r\nbody\r\n", 1},
                                        {"BOOKMARK.TXT", Slot, 1},
                                        {"Z.PCX", Follower},
                                        {"SEARCH.TXT", "Keres\r\n", 1}},
                                       Key);
  AllocateEntryBuffers();
  OpenArchive();
  ResetGeneratedPage();
  // Without the upload the pages go to the archive file; after it XmsInUse is set and they go to
  // the copy.
  if (source == Source::Xms) {
    UploadArchive();
    EXPECT_TRUE(Xms.XmsInUse);
  }
  return fixture;
}

std::string Scrambled(std::string bytes) {
  // XOR with the key is its own inverse, so the same loop scrambles and unscrambles: 'o' (0x6F)
  // becomes 0x35, and 0x35 becomes 'o' again.
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ Key);
  return bytes;
}

std::string ArchiveFile(const Fixture& fixture) { return ReadHostFile(fixture.folder + "/kalvor02.DAT"); }

// The entry as the reader sees it, up to its Size.
std::string EntryText(uint16_t row) {
  int32_t count = LoadEntryHead(row);
  // The bytes are copied out of the shared TextBuffer, so a later load cannot change a text
  // already returned.
  return std::string(reinterpret_cast<const char*>(EntryReader.TextBuffer), static_cast<size_t>(count));
}

void WritePage(std::string_view name, const std::vector<std::string>& lines, uint16_t pages) {
  BeginGeneratedPage(FindEntry(name));
  for (const std::string& line : lines) WriteGeneratedLine(line);
  // The row gets its Size and Pages only here, so a run that ends while a line is being written
  // leaves the row's old values.
  FinishGeneratedPage(pages);
}

class GeneratedPageTest : public testing::TestWithParam<Source> {};

TEST_P(GeneratedPageTest, TheReaderFindsThePageInTheSlotWithItsSizeAndPages) {
  Fixture fixture = Open(GetParam());
  // Odd line lengths: with the copy every odd store carries one byte too
  // many, which the next line must overwrite.
  WritePage("BOOKMARK.TXT", {"a", "bcd", "", "ef"}, 3);
  const uint16_t row = FindEntry("BOOKMARK.TXT");
  // Every line counts its CR and LF, the empty one too: 3 + 5 + 2 + 4 = 14.
  EXPECT_EQ(DirRow(row).Size, 14);
  EXPECT_EQ(DirRow(row).Pages, 3);
  EXPECT_EQ(GeneratedPage.RunningSize, 14);
  EXPECT_EQ(EntryText(row), "a\r\nbcd\r\n\r\nef\r\n");
  // The other rows are as built.
  EXPECT_EQ(DirRow(FindEntry("Z.PCX")).Size, 10);
  EXPECT_EQ(DirRow(FindEntry("SEARCH.TXT")).Size, 7);
}

TEST_P(GeneratedPageTest, ANewPageStartsAtTheSlotAgainAndTheOldOneStaysBehindIt) {
  Fixture fixture = Open(GetParam());
  WritePage("BOOKMARK.TXT", {"a longer first page"}, 1);
  WritePage("BOOKMARK.TXT", {"short!"}, 1);
  const uint16_t row = FindEntry("BOOKMARK.TXT");
  EXPECT_EQ(DirRow(row).Size, 8);
  // Raising Size to the first page's 21 bytes makes its remains readable: the second page covers 8
  // bytes and the other 13 are still the old text.
  DirRow(row).Size = 21;
  EXPECT_EQ(EntryText(row), "short!\r\n first page\r\n");
}

TEST_P(GeneratedPageTest, ALongLineIsCutAndKeepsItsLineEnd) {
  Fixture fixture = Open(GetParam());
  WritePage("SEARCH.TXT", {std::string(300, 'x'), "next"}, 1);
  // The cut leaves 253 characters, 255 bytes with CR and LF, and the next line follows directly.
  // The 261 bytes in all would not fit the bookmark slot.
  EXPECT_EQ(EntryText(FindEntry("SEARCH.TXT")), std::string(253, 'x') + "\r\nnext\r\n");
}

INSTANTIATE_TEST_SUITE_P(BothSources, GeneratedPageTest, testing::Values(Source::File, Source::Xms),
                         SourceName);

TEST(GeneratedPageOnDisk, LinesAreScrambledIntoTheSlotAndNothingElseChanges) {
  Fixture fixture = Open(Source::File);
  const std::string before = ArchiveFile(fixture);
  WritePage("BOOKMARK.TXT", {"one", "three"}, 1);
  const int32_t offset = DirRow(FindEntry("BOOKMARK.TXT")).Offset;
  std::string expected = before;
  // The two lines take 5 + 7 = 12 bytes. Comparing the whole file also shows that the rest of the
  // slot stays and that the row's new Size and Pages are not written to disk.
  expected.replace(offset, 12, Scrambled("one\r\nthree\r\n"));
  EXPECT_EQ(ArchiveFile(fixture), expected);
}

TEST(GeneratedPageOnDisk, TheSearchSlotGrowsTheFileAndTheShutdownCutsItBack) {
  Fixture fixture = Open(Source::File);
  const std::string path = fixture.folder + "/kalvor02.DAT";
  const int32_t offset = DirRow(FindEntry("SEARCH.TXT")).Offset;
  WritePage("SEARCH.TXT", std::vector<std::string>(100, std::string(48, 'r')), 6);
  // 100 lines of 48 + 2 bytes make 5000, so the last one starts at 99 x 50 = 4950.
  EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(offset) + 5000);
  EXPECT_EQ(ArchiveFile(fixture).substr(offset + 4950), Scrambled(std::string(48, 'r') + "\r\n"));
  CloseArchive();
  // Closing keeps two bytes of the search slot, not the 7 it was built with.
  EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(offset) + 2);
}

TEST(GeneratedPageOnDisk, AFailedSeekOrWriteEndsTheProgramAndTheRowStaysAsItWas) {
  struct Case {
    pc::DosOperation operation;
    uint16_t error;
  };
  for (const Case& c : {Case{pc::DosOperation::Seek, 25}, Case{pc::DosOperation::Write, 19}}) {
    SCOPED_TRACE(c.error);
    Fixture fixture = Open(Source::File);
    const std::string before = ArchiveFile(fixture);
    // The fault is set after Open, so that the calls made while opening the archive do not use it
    // up; the page's first seek or write is the one that fails.
    pc::InjectDosFault(c.operation, 1, c.error);
    EXPECT_EQ(ExitCodeOf([] { WritePage("BOOKMARK.TXT", {"line"}, 1); }), c.error);
    pc::ClearDosFaults();
    EXPECT_EQ(ScreenRowText(1), "Fut\xA0si hiba " + std::to_string(c.error) + ": I/O hiba");
    EXPECT_EQ(DirRow(FindEntry("BOOKMARK.TXT")).Size, 40);
    EXPECT_EQ(ArchiveFile(fixture), before);
  }
}

TEST(GeneratedPageWithXms, TheFileIsNotTouched) {
  Fixture fixture = Open(Source::Xms);
  const std::string before = ArchiveFile(fixture);
  WritePage("BOOKMARK.TXT", {"one", "three"}, 1);
  WritePage("SEARCH.TXT", std::vector<std::string>(100, std::string(48, 'r')), 6);
  EXPECT_EQ(ArchiveFile(fixture), before);
  // With the file as source, closing cuts the search slot; here the file was never grown and must
  // keep its full length.
  CloseArchive();
  EXPECT_EQ(ArchiveFile(fixture), before);
}

TEST(GeneratedPage, APageWithoutARowWritesNothing) {
  Fixture fixture = Open(Source::File);
  const std::string before = ArchiveFile(fixture);
  // The result of the failed lookup goes straight into BeginGeneratedPage, so beginning, writing
  // and finishing must each do nothing for it. The Size checks below would catch a page that
  // landed in another row.
  WritePage("MISSING.TXT", {"line"}, 1);
  EXPECT_EQ(ArchiveFile(fixture), before);
  EXPECT_EQ(DirRow(FindEntry("BOOKMARK.TXT")).Size, 40);
  EXPECT_EQ(DirRow(FindEntry("SEARCH.TXT")).Size, 7);
}

}  // namespace
