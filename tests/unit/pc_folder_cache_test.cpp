// Names looked up in a kept listing of their folder, against a fresh listing
// after every change: those the program makes through the DOS services,
// which the kept listing takes over, and those another process makes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixture_archive.h"
#include "platform/pc/dos_paths.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The host name a DOS name means in the folder as it is now, read afresh.
std::string FreshMatch(const std::string& folder, const std::string& name) {
  const std::vector<std::string> entries = pc::dospath::FolderEntries(folder);
  for (const std::string& entry : entries) {
    if (entry == name) return entry;
  }
  for (const std::string& entry : entries) {
    if (pc::dospath::Folded(entry) == pc::dospath::Folded(name)) return entry;
  }
  return "";
}

// Another process's change: the folder's modification time is set apart from
// any the program's own changes could have given it.
void ChangedElsewhere(const fs::path& folder, const std::function<void()>& change) {
  change();
  static long second = 1000;
  const timespec times[2] = {{second, 0}, {second, 0}};
  ++second;
  utimensat(AT_FDCWD, folder.c_str(), times, 0);
}

void Create(const char* name) {
  platform::DosHandle handle = 0;
  ASSERT_EQ(platform::DosCreate(name, 0, handle), 0) << name;
  platform::DosClose(handle);
}

TEST(FolderCache, LooksUpNamesAsAFreshListingWouldAfterEveryChange) {
  const fs::path folder = MakeTempFolder();
  pc::MachineConfig config;
  config.driveCRoot = folder.string();
  config.currentDirectory = folder.string();
  pc::ResetMachine(config);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"nothing yet", [] {}},
      {"the program creates Alma.txt", [] { Create("Alma.txt"); }},
      {"the program creates ALMA.TXT, which is Alma.txt", [] { Create("ALMA.TXT"); }},
      {"the program creates k\x94rte.txt", [] { Create("k\x94rte.txt"); }},
      {"another process adds alma.txt",
       [&] { ChangedElsewhere(folder, [&] { std::ofstream(folder / "alma.txt") << "x"; }); }},
      {"the program deletes alma.txt", [] { ASSERT_EQ(platform::DosDelete("alma.txt"), 0); }},
      {"the program renames Alma.txt to SUB.TXT",
       [] { ASSERT_EQ(platform::DosRename("alma.txt", "SUB.TXT"), 0); }},
      {"the program makes the folder Mappa", [] { ASSERT_EQ(platform::DosMakeDirectory("Mappa"), 0); }},
      {"another process removes SUB.TXT",
       [&] { ChangedElsewhere(folder, [&] { fs::remove(folder / "SUB.TXT"); }); }},
      {"another process adds MAPPA.TXT",
       [&] { ChangedElsewhere(folder, [&] { std::ofstream(folder / "MAPPA.TXT") << "x"; }); }},
  };
  const char* names[] = {"alma.txt", "ALMA.TXT", "sub.txt", "mappa", "MAPPA.txt", "K\x99RTE.TXT", "new.txt"};
  const pc::dospath::Drives drives{config.driveCRoot, config.currentDirectory, config.currentDirectory};
  for (const Step& step : steps) {
    step.change();
    for (const char* name : names) {
      pc::dospath::Resolved resolved;
      ASSERT_EQ(pc::dospath::Resolve(name, drives, resolved), 0);
      const std::string expected = FreshMatch(folder.string(), resolved.lastName);
      EXPECT_EQ(resolved.exists, !expected.empty()) << step.what << ": " << name;
      if (!expected.empty()) {
        EXPECT_EQ(resolved.path, (folder / expected).string()) << step.what << ": " << name;
      }
    }
  }
}

}  // namespace
