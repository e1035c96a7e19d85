/*
 * Makes the same folder choice as a run, so the archive may be copied here too, then starts the
 * opener with that folder as its one argument and waits for it to end.
 */
#include "platform/host/open_folder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

#include "platform/host/program_folder.h"

extern char** environ;

namespace host {

int OpenProgramFolder(const std::string& dirOption, const char* opener) {
  FolderPlaces places = DefaultPlaces();
  places.dirOption = dirOption;
  const FolderChoice choice = ChooseProgramFolder(places);
  // A failed copy of the archive ends here as well as a refused --dir.
  if (!choice.error.empty()) {
    std::fprintf(stderr, "kalvor02: %s\n", choice.error.c_str());
    return 2;
  }
  if (!choice.note.empty()) std::fprintf(stderr, "kalvor02: %s\n", choice.note.c_str());
  std::string program = opener;
  std::string folder = choice.folder;
  char* argv[] = {program.data(), folder.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so strerror gets that and not errno.
  const int failure = posix_spawnp(&child, opener, nullptr, nullptr, argv, environ);
  if (failure != 0) {
    std::fprintf(stderr, "kalvor02: cannot start %s (%s); the program's folder is %s\n", opener,
                 std::strerror(failure), folder.c_str());
    return 1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 1;
  // An opener ended by a signal has no exit code of its own and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace host
