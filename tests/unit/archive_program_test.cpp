// The program that kalvor_add_issue_program builds for the archive tests'
// fixture issue, run as an issue author runs it: --list and --unpack.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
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

}  // namespace
