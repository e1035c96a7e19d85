// Ending the program: the start-up's fatal errors and the run-time I/O check.
#include <gtest/gtest.h>

#include <string>

#include "archive/entry_reader.h"
#include "archive/xms_cache.h"
#include "base/fatal_error.h"
#include "base/run_time_error.h"
#include "platform/pc/machine.h"
#include "tests/support/fixture_archive.h"

namespace {

// ExitCodeOf hands back the code the callback ended the program with. Texts are compared as DOS
// screen bytes, where \x82 is é. The cursor starts at row 1, column 1, so a message with its CR LF
// leaves it at row 2, column 1.
TEST(FatalError, PrintsTheMessageOfItsCodeAndExitsWithTheCode) {
  struct Case {
    uint8_t code;
    std::string message;  // "" : nothing is printed
  };
  const Case cases[] = {
      {1, "Hiba a DAT file-ban!"},
      {2, "HIBA: Nincs el\x82g mem\xA2ria! (\x97gy 250K kellene...)"},
      {3, "HIBA: Hi\xA0nyzik a kalvor02.DAT file!"},
      {4, ""},
      {5, "HIBA: Nem tal\xA0ltam VESA SVGA-t (T\x94lts be egy drivert, pl. UNIVBE)"},
      {6, "HIBA: Nincs el\x82g mem\xA2ria (500K kellene, vagy NOSOUND opci\xA2!)"},
      {7, ""},
      {99, "EZ A R\x90SZ M\x90G NINCS BEFEJEZVE!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    // A new fixture per case: code 4 expects an empty row 1 right after code 3 has printed there.
    MakeFixtureArchive({});
    EXPECT_EQ(ExitCodeOf([&] { FatalError(c.code); }), c.code);
    EXPECT_EQ(ScreenRowText(1), c.message);
    // The message ends with CR LF; nothing is printed for a code without one.
    EXPECT_EQ(pc::Text().cursorRow, c.message.empty() ? 1 : 2);
    EXPECT_EQ(pc::Text().cursorColumn, 1);
  }
}

TEST(FatalError, GivesBackTheXmsBlock) {
  MakeFixtureArchive({{"A.PCX", std::string(40000, 'a')}});
  AllocateEntryBuffers();
  OpenArchive();
  XmsInit();
  // Measured before the upload. The ASSERT_LT below proves that the upload took memory; without it
  // the last comparison would also hold if nothing had been allocated.
  uint16_t freeBefore = XmsLargestFree();
  UploadArchive();
  ASSERT_TRUE(Xms.XmsInUse);
  ASSERT_LT(XmsLargestFree(), freeBefore);
  EXPECT_EQ(ExitCodeOf([] { FatalError(5); }), 5);
  EXPECT_EQ(XmsLargestFree(), freeBefore);
}

TEST(RunTimeIoError, NamesTheErrorNumberAndExitsWithIt) {
  struct Case {
    uint16_t error;
    std::string line;
    int exitCode;
  };
  // The message shows the full number, the exit code only its low byte: 300 exits with 300 - 256 =
  // 44.
  const Case cases[] = {
      {2, "Fut\xA0si hiba 2: I/O hiba", 2},
      {103, "Fut\xA0si hiba 103: I/O hiba", 103},
      {255, "Fut\xA0si hiba 255: I/O hiba", 255},
      // DOS exit codes are one byte.
      {300, "Fut\xA0si hiba 300: I/O hiba", 300 & 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    MakeFixtureArchive({});
    EXPECT_EQ(ExitCodeOf([&] { RunTimeIoError(c.error); }), c.exitCode);
    EXPECT_EQ(ScreenRowText(1), c.line);
    EXPECT_EQ(pc::Text().cursorRow, 2);
  }
}

TEST(RunTimeIoError, ChecksPassOnlyWhatSucceeded) {
  struct Case {
    const char* what;
    uint16_t error;
    uint16_t asked;
    uint16_t written;
    int exitCode;  // -1: goes on
  };
  // A DOS error counts before the byte counts do: error 5 with 0 of 10 bytes exits with 5, no
  // error with 9 of 10 exits with ShortWriteError.
  const Case cases[] = {
      {"no error", 0, 10, 10, -1},
      {"an empty write", 0, 0, 0, -1},
      {"a short write", 0, 10, 9, ShortWriteError},
      {"nothing written", 0, 10, 0, ShortWriteError},
      {"DOS's own number wins", 5, 10, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFixtureArchive({});
    EXPECT_EQ(ExitCodeOf([&] { CheckWrite(c.error, c.asked, c.written); }), c.exitCode);
  }
  // Needed because the last case left its message on row 1, which must be empty after CheckIo(0).
  MakeFixtureArchive({});
  EXPECT_EQ(ExitCodeOf([] { CheckIo(0); }), -1);
  EXPECT_EQ(ScreenRowText(1), "");
  EXPECT_EQ(ExitCodeOf([] { CheckIo(6); }), 6);
}

}  // namespace
