// The program that kalvor_add_issue_program builds for the archive tests'
// fixture issue, run as an issue author runs it: --list and --unpack.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/fixture_archive.h"

namespace {

const std::string IssueDir = KALVOR_FIXTURE_ISSUE_DIR;

int RunCommand(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FixtureProgram, ListsTheDirectoryItWasBuiltWith) {
  std::string out = MakeTempFolder();
  ASSERT_EQ(RunCommand(std::string(KALVOR_PACK_EXE) + " --listing=" + out + "/listing.txt " + IssueDir + " " +
                       out + "/a.DAT " + out + "/d.cpp"),
            0);
  ASSERT_EQ(RunCommand(std::string(KALVOR_FIXTURE_PROGRAM) + " --list > " + out + "/list.txt"), 0);
  EXPECT_EQ(ReadHostFile(out + "/list.txt"), ReadHostFile(out + "/listing.txt"));
}

TEST(FixtureProgram, UnpacksItsArchiveIntoAFolderThatPacksBackTheSame) {
  std::string out = MakeTempFolder();
  ASSERT_EQ(RunCommand(std::string("cd ") + KALVOR_FIXTURE_OUTPUT_DIR + " && " + KALVOR_FIXTURE_PROGRAM +
                       " --unpack=" + out + "/issue"),
            0);
  // The caption's title goes back into the manifest, so packing again keeps it.
  EXPECT_NE(ReadHostFile(out + "/issue/manifest.txt").find("\ntitle Próba #1\n"), std::string::npos);
  for (const char* name : {"INTRO.PCX", "GOMB1BE.PCX", "KAL-01.TXT", "DEMO.ZIP", "HELP.TXT"}) {
    EXPECT_EQ(ReadHostFile(out + "/issue/" + name), ReadHostFile(IssueDir + "/" + name)) << name;
  }
  ASSERT_EQ(RunCommand(std::string(KALVOR_PACK_EXE) + " " + out + "/issue " + out + "/again.DAT " + out +
                       "/again.cpp"),
            0);
  EXPECT_EQ(ReadHostFile(out + "/again.DAT"),
            ReadHostFile(std::string(KALVOR_FIXTURE_OUTPUT_DIR) + "/kalvor02.DAT"));
}

// The program on its archive with bytes changed inside a picture and inside
// a text: it shows what it finds and ends normally.
TEST(FixtureProgram, FlippedBytesInAPictureAndATextEndTheRunNormally) {
  const std::string out = MakeTempFolder();
  ASSERT_EQ(RunCommand(std::string("cd ") + KALVOR_FIXTURE_OUTPUT_DIR + " && " + KALVOR_FIXTURE_PROGRAM +
                       " --list > " + out + "/list.txt"),
            0);
  std::string archive = ReadHostFile(std::string(KALVOR_FIXTURE_OUTPUT_DIR) + "/kalvor02.DAT");
  std::istringstream list(ReadHostFile(out + "/list.txt"));
  std::string line;
  int flipped = 0;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    int index = 0;
    std::string name;
    size_t offset = 0, size = 0;
    fields >> index >> name >> offset >> size;
    if (name != "INTRO.PCX" && name != "MENUKEP.PCX" && name != "FOMENU.TXT") continue;
    // The header's version, encoding and bits per pixel, and bytes in the middle and at the end.
    for (size_t at : {size_t{1}, size_t{2}, size_t{3}, size / 2, size / 2 + 1, size - 1}) {
      archive[offset + at] = static_cast<char>(archive[offset + at] ^ 0x5A);
      ++flipped;
    }
  }
  ASSERT_EQ(flipped, 18);
  WriteHostFile(out + "/kalvor02.DAT", archive);
  std::filesystem::create_directory(out + "/c");
  WriteHostFile(out + "/script.txt", "wait 6000\nkey Enter\nkey PgDn\nkey Backspace\nkey F1\nkey Esc\n");
  EXPECT_EQ(RunCommand("cd " + out + " && " + KALVOR_FIXTURE_PROGRAM + " --headless --drive-c=" + out +
                       "/c --script=script.txt > stdout.txt 2> stderr.txt"),
            0);
  // The normal shutdown ran: the settings were saved.
  EXPECT_EQ(ReadHostFile(out + "/kalvor02.CFG").size(), 772u);
}

}  // namespace
