// Finding the run that holds the archive, and asking it to come forward.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/pc/machine.h"

namespace {

namespace fs = std::filesystem;

class OtherRun : public testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::temp_directory_path() / ("other_run_" + std::to_string(getpid()))).string();
    std::ofstream(path_) << "archive";
  }
  void TearDown() override { fs::remove(path_); }

  // A child of this test program that locks the file as a run does, waits
  // for a request to come forward and exits 0 when one came (1 otherwise).
  pid_t StartHolder(int lock = LOCK_EX) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      pc::AnswerRequestsToComeForward();
      const int fd = open(path_.c_str(), O_RDONLY);
      if (fd < 0 || flock(fd, lock | LOCK_NB) != 0) _exit(2);
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      for (int i = 0; i < 500; ++i) {
        if (pc::TakeRequestToComeForward()) _exit(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      _exit(1);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return started ? child : -1;
  }

  static int ExitOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string path_;
};

TEST_F(OtherRun, TheRunHoldingTheFileIsFoundAndComesForward) {
  const pid_t holder = StartHolder();
  ASSERT_GT(holder, 0);
  EXPECT_EQ(pc::LockHolder(path_), holder);
  EXPECT_TRUE(pc::AskToComeForward(holder));
  EXPECT_EQ(ExitOf(holder), 0);
  // Once it is gone, nothing holds the file.
  EXPECT_EQ(pc::LockHolder(path_), 0);
}

// A process holding a shared lock holds the file as well.
TEST_F(OtherRun, AHolderOfASharedLockIsFoundToo) {
  const pid_t holder = StartHolder(LOCK_SH);
  ASSERT_GT(holder, 0);
  EXPECT_EQ(pc::LockHolder(path_), holder);
  EXPECT_TRUE(pc::AskToComeForward(holder));
  EXPECT_EQ(ExitOf(holder), 0);
}

TEST_F(OtherRun, NeitherThisProcessNorAnUnlockedFileIsAHolder) {
  EXPECT_EQ(pc::LockHolder(path_), 0);
  EXPECT_EQ(pc::LockHolder(path_ + ".missing"), 0);
  const int fd = open(path_.c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(pc::LockHolder(path_), 0);
  close(fd);
}

TEST_F(OtherRun, AnotherProgramIsNeverSignalled) {
  // `sleep` would end at SIGUSR1; it is not this program, so it is not asked.
  const pid_t other = fork();
  if (other == 0) {
    execlp("sleep", "sleep", "5", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(other, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(pc::AskToComeForward(other));
  EXPECT_FALSE(pc::AskToComeForward(0));
  EXPECT_EQ(kill(other, 0), 0) << "the other program ended";
  kill(other, SIGTERM);
  waitpid(other, nullptr, 0);
}

}  // namespace
