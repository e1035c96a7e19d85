// A failing archive operation in the running magazine ends the program
// without its normal shutdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/run.h"
#include "platform/pc/machine.h"
#include "shell/program.h"
#include "tests/support/fixture_archive.h"
#include "tests/support/test_presenter.h"

namespace {

bool ConfigWrittenUnder(const std::string& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == "kalvor02.CFG") return true;
  }
  return false;
}

TEST(ArchiveShutdown, AFailedArchiveReadInTheMagazineSkipsTheShutdown) {
  // Without XMS the first archive read is the intro picture's, in graphics
  // mode. The test presenter closes the window once the program waits for
  // input, which the host answers with the normal shutdown: that one writes
  // the configuration file and cuts the archive back; the failed read does
  // neither.
  const std::vector<FixtureEntry> entries = {{"INTRO.PCX", std::string(3000, 'p')},
                                             {"MENUKEP.PCX", std::string(3000, 'm')},
                                             {"FOMENU.TXT", "Menu\r\n", 1},
                                             {"SEARCH.TXT", "Keres\r\n" + std::string(200, ' '), 1}};
  struct Case {
    const char* what;
    uint16_t fault;  // 0: none
    int exitCode;
    bool shutdownRan;
  };
  const Case cases[] = {{"no fault", 0, 0, true}, {"a read fault", 30, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::MachineConfig config;
    config.xmsPresent = false;
    config.driveCRoot = MakeTempFolder();
    Fixture fixture = MakeFixtureArchive(entries, 0x5A, config);
    const uintmax_t length = std::filesystem::file_size(fixture.folder + "/kalvor02.DAT");
    if (c.fault != 0) pc::InjectDosFault(pc::DosOperation::Read, 1, c.fault);
    ScopedTestPresenter presenter;
    EXPECT_EQ(host::RunGuarded({RunProgram, RunShutdown}), c.exitCode);
    EXPECT_EQ(ConfigWrittenUnder(fixture.folder) || ConfigWrittenUnder(config.driveCRoot), c.shutdownRan);
    EXPECT_EQ(std::filesystem::file_size(fixture.folder + "/kalvor02.DAT") != length, c.shutdownRan);
    pc::ClearDosFaults();
  }
}

}  // namespace
