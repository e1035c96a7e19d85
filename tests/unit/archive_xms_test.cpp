// The XMS copy of the archive: the driver calls with their odd-length rules,
// the upload with its progress bar, and reading entries from the copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

// Two levels are checked here: single moves between conventional memory and an XMS block, then
// UploadArchive, which copies the opened archive and reports its progress on screen. The upload
// tests prepare a fixture archive, allocate the entry buffers and open the archive before
// uploading, as the copy is made from the open file. Results are judged by the screen text, by
// Xms.XmsInUse and by the entries read back through SeekEntry and ReadArchive or LoadEntryHead.
// The machine, Xms and EntryReader are global state, so each test sets up its own fixture.
const std::string UploadText =
    "Az adatok felt\x94lt\x82se az XMS mem\xA2ri\xA0"
    "ba: [";
// The literal is split after \xA2 because a hex escape takes in every hex digit that follows: the
// d of the next piece would become part of it. The text above is split before "ba" for the same
// reason.
const std::string LowMemoryText =
    "Nincs (el\x82g) XMS! \x22Kis-mem\xA2ria\x22 \x81zemm\xA2"
    "d...";

// A block of 64 KB holding pattern from offset 0, and a conventional buffer.
struct DriverFixture {
  uint16_t handle = 0;
  std::string pattern = PatternBytes(4000, 1);
  // Moves are refused for memory outside the emulated conventional range, so this comes from
  // platform::HeapAllocate and not from a vector.
  uint8_t* buffer = nullptr;
};

// Leaves the pattern both in the buffer and at offset 0 of the block. The checks are EXPECT and
// not ASSERT because ASSERT needs a function that returns void. A status of 1 means success.
DriverFixture StartDriver() {
  MakeFixtureArchive({});
  DriverFixture d;
  XmsInit();
  uint16_t status = 0;
  XmsAlloc(64, d.handle, status);
  EXPECT_EQ(status, 1);
  d.buffer = platform::HeapAllocate(BufferSize);
  std::copy(d.pattern.begin(), d.pattern.end(), d.buffer);
  XmsStore(d.handle, d.buffer, static_cast<uint32_t>(d.pattern.size()), 0, status);
  EXPECT_EQ(status, 1);
  return d;
}

std::string Bytes(const uint8_t* at, size_t count) {
  return std::string(reinterpret_cast<const char*>(at), count);
}

TEST(XmsMoves, LoadingLeavesEveryByteBehindTheLengthAlone) {
  struct Case {
    uint32_t length;
    uint32_t offset;
  };
  // XMS moves an even number of bytes, so the odd lengths 7, 1 and 2999 need special care for
  // their last byte. Length 0 must succeed and write nothing.
  const Case cases[] = {{7, 0}, {7, 3}, {1, 10}, {8, 5}, {2999, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " bytes from " << c.offset);
    DriverFixture d = StartDriver();
    // 0xCC marks untouched bytes. For 7 bytes loaded at buffer + 100, positions 100 to 106 hold
    // the pattern, while 99 and 107 must still be 0xCC.
    std::fill(d.buffer, d.buffer + BufferSize, 0xCC);
    uint16_t status = 0;
    XmsLoad(d.handle, d.buffer + 100, c.length, c.offset, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Bytes(d.buffer + 100, c.length), d.pattern.substr(c.offset, c.length));
    EXPECT_EQ(d.buffer[100 + c.length], 0xCC);
    EXPECT_EQ(d.buffer[99], 0xCC);
  }
}

TEST(XmsMoves, OddStoresFollowingEachOtherLeaveNoGaps) {
  // The generated pages are written line after line; each odd line's extra
  // byte is overwritten by the next line.
  DriverFixture d = StartDriver();
  // The lines start at offsets 11, 14, 16, 21 and 22 and end before 24, so odd lengths meet both
  // odd and even offsets. The last line has an even length and leaves no extra byte behind it.
  const std::vector<std::string> lines = {"abc", "de", "fghij", "k", "lm"};
  uint32_t at = 11;
  uint16_t status = 0;
  for (const std::string& line : lines) {
    std::copy(line.begin(), line.end(), d.buffer);
    XmsStore(d.handle, d.buffer, static_cast<uint32_t>(line.size()), at, status);
    EXPECT_EQ(status, 1);
    at += static_cast<uint32_t>(line.size());
  }
  // Reading from 0 also shows that the 11 pattern bytes before the first line survived: 11 + 13 =
  // 24.
  XmsLoad(d.handle, d.buffer, 24, 0, status);
  EXPECT_EQ(Bytes(d.buffer, 24), d.pattern.substr(0, 11) + "abcdefghijklm");
}

TEST(XmsMoves, OnlyConventionalMemoryTakesPartInAMove) {
  DriverFixture d = StartDriver();
  uint8_t outside[16] = {};
  // Starts out as the success value, so the failing load has to write its own status to pass.
  uint16_t status = 1;
  XmsLoad(d.handle, outside, 16, 0, status);
  EXPECT_NE(status, 1);
  EXPECT_EQ(Bytes(outside, 16), std::string(16, '\0'));
  XmsStore(d.handle, outside, 16, 0, status);
  EXPECT_NE(status, 1);
  // A move beyond the block fails and changes nothing.
  std::fill(d.buffer, d.buffer + 100, 0x11);
  // The move would run from 65486 to 65586, 50 bytes past the end of the 65536-byte block. Not
  // even the part that lies inside the block may arrive.
  XmsLoad(d.handle, d.buffer, 100, 64 * 1024 - 50, status);
  EXPECT_NE(status, 1);
  EXPECT_EQ(Bytes(d.buffer, 100), std::string(100, '\x11'));
}

// 115 rows adding up to 3,942,060 bytes, about the size of a full issue.
std::vector<FixtureEntry> IssueSizedEntries() {
  std::vector<FixtureEntry> entries;
  for (int i = 0; i < 114; ++i) entries.push_back({"P" + std::to_string(i) + ".PCX", PatternBytes(34000, i)});
  entries.push_back({"SEARCH.TXT", PatternBytes(66060, 999), 1});
  return entries;
}

// Counts the dots directly after the bracket, so "[..  ]" gives 2. A row without a bar gives -1,
// which keeps it apart from a bar with no dots. Some other character has to follow the dots.
int DotsOnRow(int row) {
  std::string text = ScreenRowText(row);
  size_t open = text.find('[');
  if (open == std::string::npos) return -1;
  size_t dots = text.find_first_not_of('.', open + 1);
  return static_cast<int>(dots - open - 1);
}

// The rows count whole kilobytes, the copy every byte: the dots follow the
// rounding past 25 and stop only at the bar's end, and "K\x82sz!" stands three
// columns behind the last dot.
TEST(UploadArchive, TheDotsFollowTheRoundingUpToTheBarsEnd) {
  struct Case {
    int rowBytes;  // 200 rows of it
    int dots;
    const char* tail;
  };
  const Case cases[] = {
      {4300, 26, " ] K\x82sz!"},  // 839 KB copied for rows of 800 KB: 26.2
      {8000, 27, "]  K\x82sz!"},  // 7.8 KB for each 7 counted: 27.9, the bar is full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowBytes);
    std::vector<FixtureEntry> entries;
    for (int i = 0; i < 200; ++i)
      entries.push_back({"P" + std::to_string(i) + ".PCX", PatternBytes(c.rowBytes, i)});
    MakeFixtureArchive(entries);
    AllocateEntryBuffers();
    OpenArchive();
    UploadArchive();
    ASSERT_TRUE(Xms.XmsInUse);
    EXPECT_EQ(ScreenRowText(1), UploadText + std::string(c.dots, '.') + c.tail);
  }
}

TEST(UploadArchive, FillsTheBarWithTwentyFiveDotsForAFullIssue) {
  std::vector<FixtureEntry> entries = IssueSizedEntries();
  MakeFixtureArchive(entries);
  AllocateEntryBuffers();
  OpenArchive();
  UploadArchive();
  ASSERT_TRUE(Xms.XmsInUse);
  // The bar is 27 cells wide: a full issue fills 25 and leaves two blanks before the closing
  // bracket.
  EXPECT_EQ(ScreenRowText(1), UploadText + std::string(25, '.') + "  ]K\x82sz!");
  EXPECT_EQ(pc::Text().cursorRow, 2);
  EXPECT_EQ(pc::Text().cursorColumn, 1);
  // Every entry now comes from the copy, already plain.
  for (uint16_t index : std::initializer_list<uint16_t>{1, 57, 115}) {
    // Directory indexes start at 1, the vector at 0.
    const std::string& plain = entries[index - 1].bytes;
    SeekEntry(index, 0);
    std::string read;
    while (read.size() < plain.size()) {
      // Each read asks for a whole buffer, even where that runs past the end of the entry. The
      // copy still delivers the full count, also for the last entry, so the surplus is cut off
      // before the comparison.
      int32_t count = ReadArchive(EntryReader.WorkBuffer, BufferSize);
      ASSERT_EQ(count, BufferSize);
      read += Bytes(EntryReader.WorkBuffer, static_cast<size_t>(count));
    }
    EXPECT_EQ(read.substr(0, plain.size()), plain) << index;
  }
}

TEST(UploadArchive, PrintsADotWheneverTheRoundedShareChanges) {
  struct Case {
    const char* what;
    std::vector<FixtureEntry> entries;
    int dots;
  };
  std::vector<FixtureEntry> small;
  // Each 1500-byte row counts as 1 whole kilobyte, 100 in total, while the data alone is 150,000
  // bytes or about 146 KB. The share computed from the rows would therefore pass 100 percent.
  for (int i = 0; i < 100; ++i) small.push_back({"S" + std::to_string(i) + ".PCX", PatternBytes(1500, i)});
  const Case cases[] = {
      {"two blocks: the share jumps twice", {{"ONE.PCX", PatternBytes(45000, 3)}}, 2},
      // The rows' kilobytes, rounded down one by one, add up to far less than
      // the file: the bar still stops at its end.
      {"many rows smaller than their kilobytes suggest", small, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFixtureArchive(c.entries);
    AllocateEntryBuffers();
    OpenArchive();
    UploadArchive();
    EXPECT_TRUE(Xms.XmsInUse);
    EXPECT_EQ(DotsOnRow(1), c.dots);
    EXPECT_NE(ScreenRowText(1).find("K\x82sz!"), std::string::npos);
    // A finished line has 27 cells, the bracket and five letters after UploadText, 33 characters
    // in all; a bar running past its end would exceed the limit.
    EXPECT_LE(ScreenRowText(1).size(), UploadText.size() + 28 + 6);
  }
}

// The rows are rounded down before they are added. Their 23,550 bytes taken together would make 22
// KB and a need of 790, and then the case with 790 KB free would not upload, as the free memory
// must exceed the need.
TEST(UploadArchive, NeedsMoreFreeXmsThanTheArchiveAndItsSpareRoom) {
  // Rows of 10, 10 and 1 whole kilobytes: 21 + 768 = 789 KB are needed.
  const std::vector<FixtureEntry> entries = {{"A.PCX", PatternBytes(10240, 1)},
                                             {"B.PCX", PatternBytes(11263, 2)},
                                             {"C.TXT", PatternBytes(2047, 3), 1}};
  struct Case {
    const char* what;
    bool driver;
    bool allowed;
    uint32_t freeKB;
    bool uploads;
    std::string firstRow;
  };
  const Case cases[] = {
      {"exactly the need", true, true, 789, false, LowMemoryText},
      {"less", true, true, 100, false, LowMemoryText},
      {"one more", true, true, 790, true, UploadText + "."},
      {"more than 16 bits count", true, true, 200000, true, UploadText + "."},
      {"no driver", false, true, 32768, false, ""},
      {"NOXMS", true, false, 32768, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::MachineConfig config;
    config.xmsPresent = c.driver;
    config.xmsFreeKB = c.freeKB;
    Fixture fixture = MakeFixtureArchive(entries, 0x5A, config);
    AllocateEntryBuffers();
    OpenArchive();
    // Set between opening and uploading, because UploadArchive is what consults it.
    Xms.XmsAllowed = c.allowed;
    UploadArchive();
    EXPECT_EQ(Xms.XmsInUse, c.uploads);
    EXPECT_EQ(ScreenRowText(1).substr(0, c.firstRow.size()), c.firstRow);
    // An empty firstRow matches any row in the prefix check above, so the silent cases need this
    // exact comparison. They print nothing and leave the cursor on row 1; the low-memory message
    // moves it to row 2.
    if (!c.uploads) {
      EXPECT_EQ(ScreenRowText(1), c.firstRow);
      EXPECT_EQ(pc::Text().cursorRow, c.firstRow.empty() ? 1 : 2);
    }
    // Either way the entries read the same.
    ASSERT_EQ(LoadEntryHead(3), 2047);
    EXPECT_EQ(Bytes(EntryReader.TextBuffer, 2047), entries[2].bytes);
  }
}

TEST(UploadArchive, ABlockThatCannotBeHadLeavesTheProgramOnTheFile) {
  const std::vector<FixtureEntry> entries = {{"A.PCX", PatternBytes(5000, 4)},
                                             {"T.TXT", PatternBytes(3001, 5), 1}};
  MakeFixtureArchive(entries);
  AllocateEntryBuffers();
  OpenArchive();
  // Every handle of the driver taken: enough free memory, yet no block.
  XmsInit();
  for (;;) {
    uint16_t handle = 0;
    uint16_t status = 0;
    XmsAlloc(1, handle, status);
    if (status != 1) break;
  }
  // The rows count 4 and 2 KB, so 774 KB are needed. With more than 778 free the size check
  // passes, and the failure can come from the allocation alone.
  ASSERT_GT(XmsLargestFree(), 768u + 10u);
  UploadArchive();
  EXPECT_FALSE(Xms.XmsInUse);
  // The empty bar is already drawn when the allocation fails, so the message goes to the next row
  // and the bar gets no closing word.
  EXPECT_EQ(ScreenRowText(1), UploadText + std::string(27, ' ') + "]");
  EXPECT_EQ(ScreenRowText(2), LowMemoryText);
  ASSERT_EQ(LoadEntryHead(2), 3001);
  EXPECT_EQ(Bytes(EntryReader.TextBuffer, 3001), entries[1].bytes);
}

TEST(UploadArchive, TheCopyGivesTheSameBytesAsTheFile) {
  // The sizes run from 333 to 24,333 bytes and are all odd, so each whole-entry read has an odd
  // length.
  std::vector<FixtureEntry> entries;
  for (int i = 0; i < 7; ++i)
    entries.push_back({"E" + std::to_string(i) + ".PCX", PatternBytes(4000 * i + 333, i)});
  MakeFixtureArchive(entries);
  AllocateEntryBuffers();
  OpenArchive();
  // Reads each entry in one call, from the file or from the copy, whichever is in use at that
  // moment. The largest entry must fit the work buffer.
  auto readAll = [&] {
    std::vector<std::string> read;
    for (uint16_t index = 1; index <= entries.size(); ++index) {
      SeekEntry(index, 0);
      int32_t count =
          ReadArchive(EntryReader.WorkBuffer, static_cast<int32_t>(entries[index - 1].bytes.size()));
      read.push_back(Bytes(EntryReader.WorkBuffer, static_cast<size_t>(count)));
    }
    return read;
  };
  // Has to run before the upload; afterwards the same calls would read the copy and the comparison
  // would prove nothing.
  std::vector<std::string> fromFile = readAll();
  // An earlier reader left the file anywhere: the copy still starts at byte 0.
  SeekEntry(4, 17);
  UploadArchive();
  ASSERT_TRUE(Xms.XmsInUse);
  std::vector<std::string> fromCopy = readAll();
  EXPECT_EQ(fromCopy, fromFile);
  // Equal results could still both be wrong, so the copy is also compared with the bytes the
  // archive was made from.
  for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(fromCopy[i], entries[i].bytes) << i;
}

TEST(UploadArchive, AFailingReadEndsTheProgramWithItsNumber) {
  MakeFixtureArchive(IssueSizedEntries());
  AllocateEntryBuffers();
  OpenArchive();
  // Injected after OpenArchive, so the reads made while opening cannot use it up. The 40th read
  // falls inside the upload because the archive is large enough to need that many.
  pc::InjectDosFault(pc::DosOperation::Read, 40, 23);
  EXPECT_EQ(ExitCodeOf([] { UploadArchive(); }), 23);
  // The line follows the dots on the bar's row.
  EXPECT_NE(ScreenRowText(1).find("Fut\xA0si hiba 23: I/O hiba"), std::string::npos);
  // The fault setting would otherwise carry over into later tests.
  pc::ClearDosFaults();
}

}  // namespace
