// Reading entries: the text window, block reads, copying entries to files,
// from the file and from the XMS copy alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

enum class Source { File, Xms };

std::string SourceName(const testing::TestParamInfo<Source>& info) {
  return info.param == Source::File ? "File" : "Xms";
}

// Opens the fixture like the start-up does, with or without the XMS copy.
Fixture Open(const std::vector<FixtureEntry>& entries, Source source) {
  Fixture fixture = MakeFixtureArchive(entries);
  AllocateEntryBuffers();
  OpenArchive();
  if (source == Source::Xms) {
    UploadArchive();
    EXPECT_TRUE(Xms.XmsInUse);
  }
  return fixture;
}

std::string WindowBytes(int32_t from, int32_t count) {
  return std::string(reinterpret_cast<const char*>(EntryReader.TextBuffer) + from - 1,
                     static_cast<size_t>(count));
}

class EntryReaderTest : public testing::TestWithParam<Source> {};

TEST_P(EntryReaderTest, LoadEntryHeadGivesTheCountThatBelongsToTheEntry) {
  const std::string follower = PatternBytes(40000, 9);
  struct Case {
    const char* what;
    size_t size;
    bool last;  // the entry ends the file
    int32_t count;
  };
  const Case cases[] = {
      {"a short text", 895, false, 895},
      {"exactly one window", 30000, false, 30000},
      {"longer than the window", 45000, false, 30000},
      {"a short text at the end of the file", 895, true, 895},
      {"an empty entry", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = PatternBytes(c.size, 1);
    std::vector<FixtureEntry> entries = {{"A.PCX", PatternBytes(700, 2)}, {"T.TXT", text, 1}};
    if (!c.last) entries.push_back({"NEXT.TXT", follower, 2});
    Open(entries, GetParam());
    EXPECT_EQ(LoadEntryHead(2), c.count);
    EXPECT_EQ(EntryReader.CurrentEntry, 2);
    EXPECT_EQ(WindowBytes(1, c.count), text.substr(0, static_cast<size_t>(c.count)));
    // The window is not cut at the entry's end: the next entry's bytes follow.
    if (!c.last && c.size < 30000) {
      EXPECT_EQ(WindowBytes(static_cast<int32_t>(c.size) + 1, 100), follower.substr(0, 100));
    }
  }
}

// The search reads only an article's own bytes: a short text costs a short
// copy, and what lies in the window behind it (beyond an even count) stays.
TEST_P(EntryReaderTest, LoadEntryBytesCopiesOnlyTheEntrysBytes) {
  struct Case {
    const char* what;
    size_t size;
    int32_t count;
    int32_t copied;  // bytes of the window written
  };
  const Case cases[] = {
      {"an odd short text", 895, 895, 896},
      {"an even short text", 1000, 1000, 1000},
      {"longer than the window", 45000, 30000, 30000},
      {"an empty entry", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = PatternBytes(c.size, 1);
    Open({{"A.PCX", PatternBytes(700, 2)}, {"T.TXT", text, 1}, {"NEXT.TXT", PatternBytes(40000, 9), 2}},
         GetParam());
    std::fill(EntryReader.TextBuffer, EntryReader.TextBuffer + BufferSize, uint8_t{0xEE});
    EXPECT_EQ(LoadEntryBytes(2), c.count);
    EXPECT_EQ(EntryReader.CurrentEntry, 2);
    EXPECT_EQ(WindowBytes(1, c.count), text.substr(0, static_cast<size_t>(c.count)));
    if (c.copied < BufferSize) {
      EXPECT_EQ(WindowBytes(c.copied + 1, 10), std::string(10, '\xEE'));
    }
  }
}

TEST_P(EntryReaderTest, TheWindowFollowsThePositionBothWays) {
  const std::string text = PatternBytes(70001, 3);
  Open({{"A.PCX", PatternBytes(1234, 4)}, {"LONG.TXT", text, 4}}, GetParam());
  ASSERT_EQ(LoadEntryHead(2), 30000);
  int32_t absPos = 1;
  int32_t bufPos = 1;
  // Forward over two window ends, then back to the start, as the reader steps.
  for (; absPos < static_cast<int32_t>(text.size()); ++absPos, ++bufPos) {
    RefillTextWindow(absPos, bufPos);
    ASSERT_EQ(EntryReader.TextBuffer[bufPos - 1], static_cast<uint8_t>(text[absPos - 1])) << absPos;
    if (absPos == 30001) {
      EXPECT_EQ(bufPos, 1);
    }
  }
  for (; absPos >= 1; --absPos, --bufPos) {
    RefillTextWindow(absPos, bufPos);
    ASSERT_EQ(EntryReader.TextBuffer[bufPos - 1], static_cast<uint8_t>(text[absPos - 1])) << absPos;
  }
}

TEST_P(EntryReaderTest, SteppingPastAWindowEdgeLoadsTheWindowOnTheOtherSide) {
  const std::string text = PatternBytes(70000, 5);
  Open({{"A.PCX", PatternBytes(40000, 6)}, {"LONG.TXT", text, 4}}, GetParam());
  LoadEntryHead(2);
  int32_t bufPos = 30001;
  RefillTextWindow(30001, bufPos);
  EXPECT_EQ(bufPos, 1);
  EXPECT_EQ(WindowBytes(1, 30000), text.substr(30000, 30000));
  bufPos = 0;
  RefillTextWindow(30000, bufPos);
  EXPECT_EQ(bufPos, 30000);
  EXPECT_EQ(WindowBytes(1, 30000), text.substr(0, 30000));
  // A forced reload: any BufPos above the window.
  bufPos = 99999;
  RefillTextWindow(12345, bufPos);
  EXPECT_EQ(bufPos, 1);
  EXPECT_EQ(WindowBytes(1, 100), text.substr(12344, 100));
}

TEST_P(EntryReaderTest, AWindowNeverStartsBeforeTheArchive) {
  // The first entry of the file, reloaded at 10,000 and stepped back: there
  // are not 30,000 bytes in front, so the window starts at the file's start.
  const std::string text = PatternBytes(50000, 8);
  Open({{"FIRST.TXT", text, 3}}, GetParam());
  LoadEntryHead(1);
  int32_t bufPos = 30001;
  RefillTextWindow(10000, bufPos);
  bufPos = 0;
  RefillTextWindow(9999, bufPos);
  EXPECT_EQ(bufPos, 9999);
  EXPECT_EQ(WindowBytes(1, 30000), text.substr(0, 30000));
}

TEST_P(EntryReaderTest, BadPositionsAndCountsStayInsideTheBuffer) {
  const std::string text = PatternBytes(40000, 10);
  Open({{"A.TXT", text, 3}}, GetParam());
  // One byte behind a buffer of BufferSize bytes, to see that nothing lands there.
  uint8_t* block = platform::HeapAllocate(BufferSize + 1);
  ASSERT_NE(block, nullptr);
  block[BufferSize] = 0xEE;
  SeekEntry(1, 0);
  EXPECT_EQ(ReadArchive(block, 65000), BufferSize);
  EXPECT_EQ(block[BufferSize], 0xEE);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(block), BufferSize), text.substr(0, BufferSize));
  struct Case {
    const char* what;
    int32_t delta;
  };
  const Case cases[] = {
      {"before the archive", -1},
      {"far before the archive", INT32_MIN},
      {"far past the end", INT32_MAX},
      {"past the end", 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeekEntry(1, c.delta);
    EXPECT_EQ(ReadArchive(block, 100), 0);
  }
  EXPECT_EQ(ReadArchive(block, -5), 0);
  EXPECT_EQ(ReadArchive(nullptr, 100), 0);
  EXPECT_EQ(LoadEntryHead(0), 0);
  EXPECT_EQ(LoadEntryHead(2), 0);
  int32_t bufPos = 0;
  RefillTextWindow(INT32_MIN, bufPos);
  EXPECT_GE(bufPos, 1);
  EXPECT_LE(bufPos, BufferSize);
  EXPECT_EQ(block[BufferSize], 0xEE);
}

TEST_P(EntryReaderTest, ExportWritesTheEntryAsItWasBeforeScrambling) {
  struct Case {
    const char* what;
    size_t size;
  };
  const Case cases[] = {
      {"ten blocks and a rest", 316789},
      {"exactly one block", 30000},
      {"less than a block", 895},
      {"empty", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string entry = PatternBytes(c.size, 11);
    Fixture fixture = Open(
        {{"README.TXT", "x\r\n", 1}, {"INTRO.PCX", entry}, {"TAIL.ZIP", PatternBytes(500, 12)}}, GetParam());
    ExportEntry("INTRO.PCX");
    EXPECT_EQ(ReadHostFile(fixture.folder + "/INTRO.PCX"), entry);
  }
}

TEST_P(EntryReaderTest, ExportUpperCasesTheNameAndReplacesAnOldFile) {
  const std::string entry = PatternBytes(4000, 13);
  Fixture fixture = Open({{"DEMO.ZIP", entry}}, GetParam());
  WriteHostFile(fixture.folder + "/DEMO.ZIP", std::string(9000, 'o'));
  ExportEntry("demo.zip");
  EXPECT_EQ(ReadHostFile(fixture.folder + "/DEMO.ZIP"), entry);
  // A name that is in no row makes no file.
  ExportEntry("NOTHERE.ZIP");
  EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/NOTHERE.ZIP"));
}

TEST_P(EntryReaderTest, AFailedExportChangesNothingElse) {
  const std::string entry = PatternBytes(316789, 14);
  const std::string text = "Cim\r\nszoveg\r\n";
  Fixture fixture = Open({{"INTRO.PCX", entry}, {"T.TXT", text, 1}}, GetParam());
  // The eleventh block fails, or the disk is full after ten: the copy that
  // could not be written whole is removed, and the run goes on.
  pc::InjectDosFault(pc::DosOperation::Write, 11, 29);
  EXPECT_EQ(ExitCodeOf([] { EXPECT_EQ(ExportEntry("INTRO.PCX"), 29); }), -1);
  EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/INTRO.PCX"));
  pc::ClearDosFaults();
  pc::LimitDiskSpace(300000);
  EXPECT_EQ(ExitCodeOf([] { EXPECT_EQ(ExportEntry("INTRO.PCX"), 29); }), -1);
  EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/INTRO.PCX"));
  pc::ClearDosFaults();
  // A file that cannot be made is simply not made.
  pc::InjectDosFault(pc::DosOperation::Create, 1, 5);
  EXPECT_EQ(ExitCodeOf([] { ExportEntry("INTRO.PCX"); }), -1);
  EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/INTRO.PCX"));
  pc::ClearDosFaults();
  ASSERT_EQ(LoadEntryHead(2), static_cast<int32_t>(text.size()));
  EXPECT_EQ(WindowBytes(1, static_cast<int32_t>(text.size())), text);
}

TEST_P(EntryReaderTest, RowsPointingPastTheFileGiveShortReads) {
  const std::string first = PatternBytes(1000, 15);
  Fixture fixture = MakeFixtureArchive({{"FIRST.TXT", first, 1},
                                        {"GONE.TXT", PatternBytes(5000, 16), 1},
                                        {"LOST.PCX", PatternBytes(800, 17)}});
  AllocateEntryBuffers();
  OpenArchive();
  // The file ends 200 bytes into the second entry (cut while the program runs).
  std::filesystem::resize_file(fixture.folder + "/kalvor02.DAT", 1200);
  if (GetParam() == Source::Xms) UploadArchive();
  if (GetParam() == Source::File) {
    ASSERT_EQ(LoadEntryHead(1), 1000);
    EXPECT_EQ(LoadEntryHead(2), 200);
    // What the file did not deliver reads as zero, not as the first entry's bytes.
    EXPECT_EQ(WindowBytes(201, 800), std::string(800, '\0'));
    EXPECT_EQ(LoadEntryHead(3), 0);
    EXPECT_EQ(WindowBytes(1, 200), std::string(200, '\0'));
  } else {
    // The copy holds the file and spare room behind it; reads there succeed.
    EXPECT_EQ(LoadEntryHead(2), 5000);
  }
  ExportEntry("LOST.PCX");
  EXPECT_EQ(ReadHostFile(fixture.folder + "/LOST.PCX").size(), GetParam() == Source::File ? 0u : 800u);
  EXPECT_EQ(LoadEntryHead(1), 1000);
  EXPECT_EQ(WindowBytes(1, 1000), first);
}

INSTANTIATE_TEST_SUITE_P(BothSources, EntryReaderTest, testing::Values(Source::File, Source::Xms),
                         SourceName);

TEST(EntryReaderFaults, StepsInsideTheWindowReadNothing) {
  Open({{"LONG.TXT", PatternBytes(50000, 7), 3}}, Source::File);
  LoadEntryHead(1);
  pc::InjectDosFault(pc::DosOperation::Read, 1, 5);
  pc::InjectDosFault(pc::DosOperation::Seek, 1, 25);
  for (int32_t bufPos : {1, 2, 15000, 29999, 30000}) {
    int32_t moved = bufPos;
    EXPECT_EQ(ExitCodeOf([&] { RefillTextWindow(bufPos + 100, moved); }), -1);
    EXPECT_EQ(moved, bufPos);
  }
  pc::ClearDosFaults();
}

TEST(EntryReaderFaults, AFailingArchiveReadEndsTheProgramWithItsNumber) {
  struct Case {
    const char* what;
    pc::DosOperation operation;
    uint16_t error;
    bool refill;  // the failure comes in RefillTextWindow, not LoadEntryHead
  };
  const Case cases[] = {
      {"read in LoadEntryHead", pc::DosOperation::Read, 5, false},
      {"seek in LoadEntryHead", pc::DosOperation::Seek, 25, false},
      {"read in RefillTextWindow", pc::DosOperation::Read, 30, true},
      {"seek in RefillTextWindow", pc::DosOperation::Seek, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({{"LONG.TXT", PatternBytes(40000, 18), 3}}, Source::File);
    if (c.refill) LoadEntryHead(1);
    pc::InjectDosFault(c.operation, 1, c.error);
    int code = ExitCodeOf([&] {
      if (c.refill) {
        int32_t bufPos = 30001;
        RefillTextWindow(30001, bufPos);
      } else {
        LoadEntryHead(1);
      }
    });
    EXPECT_EQ(code, c.error);
    EXPECT_EQ(ScreenRowText(1), "Fut\xA0si hiba " + std::to_string(c.error) + ": I/O hiba");
    pc::ClearDosFaults();
  }
}

}  // namespace
