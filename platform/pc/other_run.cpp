// Another run of this program that holds a file: found in the kernel's list
// of file locks, and asked by a signal to bring its window to the front.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/pc/internal.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

volatile std::sig_atomic_t RaiseAsked = 0;

extern "C" void NoteRaiseRequest(int /*signal*/) {
  RaiseAsked = 1;
  detail::WakePresenterFromSignal();
}

std::string ExecutableOf(const std::string& process) {
  char target[PATH_MAX];
  const ssize_t length = readlink(("/proc/" + process + "/exe").c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<size_t>(length)) : "";
}

// True when this process could lock the file at once: no lock of any kind
// is held on it. Reading the kernel's list of all locks can take
// milliseconds on a busy machine, so it is read only when something holds one.
bool NothingLocks(const std::string& hostPath) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

}  // namespace

int LockHolder(const std::string& hostPath) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0) return 0;
  if (NothingLocks(hostPath)) return 0;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; a waiter's line has
    // "->" after the number and holds nothing.
    std::istringstream fields(line);
    std::string number, kind, mode, access, place;
    long pid = 0;
    if (!(fields >> number >> kind >> mode >> access >> pid >> place) || kind != "FLOCK") continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(place.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode == st.st_ino && major == major(st.st_dev) && minor == minor(st.st_dev) && pid != getpid()) {
      return static_cast<int>(pid);
    }
  }
  return 0;
}

bool AskToComeForward(int pid) {
  // Only a run of this very program is asked: another process might end at
  // a signal it does not expect.
  if (pid <= 0) return false;
  const std::string self = ExecutableOf("self");
  if (self.empty() || ExecutableOf(std::to_string(pid)) != self) return false;
  return kill(pid, SIGUSR1) == 0;
}

void AnswerRequestsToComeForward() {
  RaiseAsked = 0;
  struct sigaction action = {};
  action.sa_handler = NoteRaiseRequest;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
}

bool TakeRequestToComeForward() {
  if (RaiseAsked == 0) return false;
  RaiseAsked = 0;
  return true;
}

}  // namespace pc
