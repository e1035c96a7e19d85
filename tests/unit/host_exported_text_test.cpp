// Exported texts as UTF-8 host files (kalvor02 --to-utf8).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/exported_text.h"

namespace {

// Converts bytes of the program's set to UTF-8. CR LF becomes LF, and tab and LF pass through.
// Other control codes become the symbols that the PC screen shows for them, so 1Bh turns into a
// left arrow. A CR is dropped only in front of LF: in "a\rb\n\r" both become a music note.
TEST(ExportedText, TheProgramsLettersBecomeUtf8AndLineEndsLf) {
  struct Case {
    std::string bytes;
    std::string utf8;
    const char* what;
  };
  const Case cases[] = {
      {"abc\r\ndef\r\n", "abc\ndef\n", "CR LF"},
      {"\x82\x94\x81\xA0\xA2\xA3\x90", "\xC3\xA9\xC3\xB6\xC3\xBC\xC3\xA1\xC3\xB3\xC3\xBA\xC3\x89",
       "code page 437 letters"},
      {"\x93\x96\x98\x8D", "\xC5\x91\xC5\xB1\xC5\xB0\xC3\x8D", "Hungarian letters in place of other codes"},
      {"tab\there\nnext", "tab\there\nnext", "tabs and LF stay themselves"},
      // Nothing reaches the terminal that would steer it: the screen's symbols.
      {"\x1B[2J\x1B]0;x\x07", "\xE2\x86\x90[2J\xE2\x86\x90]0;x\xE2\x80\xA2", "escape sequences"},
      {"a\rb\n\r",
       "a\xE2\x99\xAA"
       "b\n\xE2\x99\xAA",
       "a lone CR"},
      {"end\x1A\x7F", "end\xE2\x86\x92\xE2\x8C\x82", "the end-of-file mark and DEL"},
      {"", "", "empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::ExportedTextToUtf8(c.bytes), c.utf8) << c.what;
}

// The unreadable names, a missing file and a folder, stand between two good files. B.TXT must
// still be printed after them, and the exit code is 1 although two files were converted.
TEST(ExportedText, EachFileIsPrintedInTurnAndAnUnreadableOneIsNamed) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("exported_text_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "A.TXT", std::ios::binary) << "egy\r\n";
  std::ofstream(dir / "B.TXT", std::ios::binary) << "k\x82t\r\n";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = host::ConvertFilesToUtf8(
      {(dir / "A.TXT").string(), (dir / "none").string(), dir.string(), (dir / "B.TXT").string()});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "egy\nk\xC3\xA9t\n");
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("cannot read " + (dir / "none").string()), std::string::npos) << err;
  // The colon matters: the folder's path is also the beginning of the missing file's path, so
  // without it the other message would match here.
  EXPECT_NE(err.find("cannot read " + dir.string() + ":"), std::string::npos) << err;
  std::filesystem::remove_all(dir);
}

}  // namespace
