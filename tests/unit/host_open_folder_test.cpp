// --open-folder hands the program's folder to the file manager's opener.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host/open_folder.h"

namespace {

namespace fs = std::filesystem;

// Replaces the desktop's opener with a small shell script that writes its arguments to a file, one
// per line, so a test can see what was passed without a window opening.
class OpenFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("open_folder_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "program");
    opener_ = (dir_ / "opener").string();
    // An opener that records what it was given and ends as xdg-open would.
    std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" << (dir_ / "opened").string()
                           << "\"\nexit 0\n";
    // The opener is started as a program, so it needs the right to execute.
    fs::permissions(opener_, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Gives "" when the opener never ran, because then there is no file to read.
  std::string Opened() const {
    std::ifstream in(dir_ / "opened");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  std::string opener_;
};

TEST_F(OpenFolder, TheProgramsFolderIsHandedToTheOpener) {
  const fs::path folder = dir_ / "program";
  EXPECT_EQ(host::OpenProgramFolder(folder.string(), opener_.c_str()), 0);
  // The opener gets a single argument, the absolute path.
  EXPECT_EQ(Opened(), fs::absolute(folder).string() + "\n");
}

// A folder that does not exist ends with 2, an opener that cannot be started with 1. In the second
// case the message names the folder, so the user can still go there by hand.
TEST_F(OpenFolder, ARefusedFolderOrAMissingOpenerEndsTheRunWithAReason) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::OpenProgramFolder((dir_ / "none").string(), opener_.c_str()), 2);
  EXPECT_EQ(host::OpenProgramFolder((dir_ / "program").string(), (dir_ / "no-opener").c_str()), 1);
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("the program's folder is " + fs::absolute(dir_ / "program").string()),
            std::string::npos)
      << message;
  // The working opener was passed along with the missing folder and must not have been called.
  EXPECT_EQ(Opened(), "");
}

}  // namespace
