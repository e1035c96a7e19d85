// A run as the host entry makes it: script, drive C, presenter choice, and the
// ways the program can end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_presenter.h"
#include "platform/host/run.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// What the test programs saw and did.
struct Record {
  int runs = 0;
  int shutdowns = 0;
  int shutdownExit = -1;  // the shutdown's DosExit code, -1 for none
  // What VesaControllerInfo returned; it stays 0 unless ReadKeysForever ran.
  uint8_t vesa = 0;
  // Each parameter is followed by ';', so a test can see where one ends: "x;y;" is two, "x y;"
  // would be one.
  std::string parameters;
  std::string keys;
};
// A global, because the programs are plain functions without arguments. It keeps its values from
// run to run, so a test that makes several runs resets it between them where it counts afresh.
Record record;

// Ends through DosExit instead of returning, the one way out that skips the shutdown and still
// gives a code of the program's own.
void ExitThree() {
  ++record.runs;
  platform::DosExit(3);
}

void ReturnAtOnce() { ++record.runs; }

// The loop has no way out of its own: it ends when ReadKeyByte does not come back, as at the end
// of the script. What was read up to then stays in the record.
void ReadKeysForever() {
  ++record.runs;
  uint8_t info[512];
  record.vesa = platform::VesaControllerInfo(info);
  // Parameters count from 1 up to and including ParamCount.
  for (int i = 1; i <= platform::ParamCount(); ++i)
    record.parameters += std::string(platform::ParamStr(i)) + ";";
  while (true) record.keys.push_back(static_cast<char>(platform::ReadKeyByte()));
}

// Set by the test before the run, since the program below takes no arguments.
int signalToRaise = 0;

// Reads keys and, after the first, gets a signal as if the user sent one.
void ReadKeysWithASignal() {
  ++record.runs;
  while (true) {
    record.keys.push_back(static_cast<char>(platform::ReadKeyByte()));
    // The size is 1 just once, after the first key, so one signal is sent. raise returns after a
    // handler has run, and the loop then asks for the next key, which the test expects never to
    // arrive.
    if (record.keys.size() == 1) std::raise(signalToRaise);
  }
}

// Returns without going back to text mode, so bringing the held text to the terminal is left to
// the end of the run.
void HoldTextBehindGraphics() {
  ++record.runs;
  platform::VesaSetMode(0x101);
  platform::ConsoleWrite("held\r\n", 6);
}

// Counts itself before it may exit, so the count holds for both endings. With shutdownExit at -1
// it simply returns; 0 or more becomes its exit code.
void Shutdown() {
  ++record.shutdowns;
  if (record.shutdownExit >= 0) platform::DosExit(static_cast<uint8_t>(record.shutdownExit));
}

// What the functions of FakeBackend share with the tests. A test sets display and fullscreenAtEnd
// before the run; the calls of the run fill in the rest.
struct FakeWindow {
  bool display = true;
  int opens = 0, installs = 0, closes = 0;
  // -1 tells a window that was never opened from one opened with scale 0, which a run does pass.
  int scale = -1;
  bool fullscreen = false;
  bool fullscreenAtEnd = false;  // what the user left it at
};
FakeWindow fakeWindow;

// Records the call even when it then reports no display, so a test can tell a refused attempt from
// none.
bool OpenFake(int scale, bool fullscreen) {
  ++fakeWindow.opens;
  fakeWindow.scale = scale;
  fakeWindow.fullscreen = fullscreen;
  return fakeWindow.display;
}
void InstallFake() { ++fakeWindow.installs; }
void CloseFake() { ++fakeWindow.closes; }
bool FullscreenFake() { return fakeWindow.fullscreenAtEnd; }
// The functions are matched to the members by position, so their order here must follow
// WindowBackend.
const host::WindowBackend FakeBackend{OpenFake, InstallFake, CloseFake, FullscreenFake};

// Runs the host inside the test process, so whatever a run reads from the process is prepared
// here: an own folder with a drive C in it, fresh globals, and data and config folders that point
// into the test's folder. TearDown puts the environment back for the tests that follow.
class HostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    record = Record{};
    fakeWindow = FakeWindow{};
    dir_ = fs::temp_directory_path() / ("host_run_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "c");
    // No archive or window settings of the user's own may be met here.
    for (Saved& saved : saved_) {
      // The value is copied into a string, because the setenv calls below may make the pointer
      // from getenv invalid.
      const char* value = std::getenv(saved.name);
      // Keeps unset apart from set but empty; TearDown must remove the one and restore the other.
      saved.had = value != nullptr;
      saved.value = saved.had ? value : "";
    }
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  }
  void TearDown() override {
    for (const Saved& saved : saved_) {
      if (saved.had) {
        ::setenv(saved.name, saved.value.c_str(), 1);
      } else {
        ::unsetenv(saved.name);
      }
    }
    fs::remove_all(dir_);
  }

  // A run in the test's folder, which holds an archive, so that the program
  // would get as far as its screen.
  host::Options Options(const std::string& scriptText) {
    host::Options o;
    // Writes the archive anew on each call, so a test that removed it gets it back with its next
    // Options.
    std::ofstream(dir_ / "kalvor02.DAT") << "archive";
    o.programDir = dir_.string();
    o.driveC = (dir_ / "c").string();
    o.scriptPath = (dir_ / "script.txt").string();
    // Tests that want a window clear this and the script path.
    o.headless = true;
    // All options of one test share this script file: a later call replaces the text that an
    // earlier result would run. The temporary stream closes here, so the script is complete before
    // the run reads it.
    std::ofstream(o.scriptPath) << scriptText;
    return o;
  }

  fs::path dir_;
  struct Saved {
    const char* name;
    bool had = false;
    std::string value;
  };
  Saved saved_[2] = {{"XDG_DATA_HOME", false, ""}, {"XDG_CONFIG_HOME", false, ""}};
};

// Neither a DosExit nor a plain return calls Shutdown; the return counts as exit code 0.
TEST_F(HostRun, TheExitCodeIsTheProgramsAndAnExitSkipsTheShutdown) {
  EXPECT_EQ(host::Run(Options(""), {ExitThree, Shutdown}, nullptr), 3);
  EXPECT_EQ(record.runs, 1);
  EXPECT_EQ(record.shutdowns, 0);

  record = Record{};
  EXPECT_EQ(host::Run(Options(""), {ReturnAtOnce, Shutdown}, nullptr), 0);
  EXPECT_EQ(record.shutdowns, 0);
}

TEST_F(HostRun, TheEndOfTheScriptRunsTheShutdownWhoseExitCodeCounts) {
  host::Options o = Options("key a\nkey b\n");
  o.machine.parameters = {"NOXMS", "x y"};
  // The program never returns by itself, so it is the end of the script that leads to Shutdown,
  // which returns normally and gives 0.
  EXPECT_EQ(host::Run(o, {ReadKeysForever, Shutdown}, nullptr), 0);
  EXPECT_EQ(record.keys, "ab");
  // DOS splits the command tail at blanks, so "x y" is two parameters.
  EXPECT_EQ(record.parameters, "NOXMS;x;y;");
  EXPECT_EQ(record.shutdowns, 1);
  EXPECT_EQ(record.vesa, 0x4F);

  record = Record{};
  // An empty script ends at the first key read; the DosExit(4) inside the shutdown then sets the
  // code of the run.
  record.shutdownExit = 4;
  EXPECT_EQ(host::Run(Options(""), {ReadKeysForever, Shutdown}, nullptr), 4);
  EXPECT_EQ(record.shutdowns, 1);
}

TEST_F(HostRun, ASignalRunsTheNormalShutdown) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    record = Record{};
    signalToRaise = signal;
    EXPECT_EQ(host::Run(Options("key a\nkey b\nkey c\n"), {ReadKeysWithASignal, Shutdown}, nullptr), 0);
    // The signal came after the first key, so b and c stay unread although the script holds them.
    EXPECT_EQ(record.keys, "a");
    EXPECT_EQ(record.shutdowns, 1);
  }
}

// Each of the four runs must fail with 2 and name its cause.
TEST_F(HostRun, ABadScriptOrDriveFolderStopsBeforeTheProgramRuns) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::Run(Options("key a\n\nkey Nope\n"), {ReturnAtOnce, Shutdown}, nullptr), 2);
  const std::string scriptError = testing::internal::GetCapturedStderr();
  EXPECT_NE(scriptError.find("script.txt:3: unknown key 'Nope'"), std::string::npos) << scriptError;

  // Each capture of stderr is read before the next begins, as GoogleTest allows only one at a
  // time.
  host::Options missing = Options("");
  missing.scriptPath = (dir_ / "absent.txt").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::Run(missing, {ReturnAtOnce, Shutdown}, nullptr), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("absent.txt"), std::string::npos);

  host::Options folder = Options("");
  // A folder exists and on Linux can even be opened for reading; it is the reading that fails. So
  // this is a case apart from the absent file.
  folder.scriptPath = (dir_ / "c").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::Run(folder, {ReturnAtOnce, Shutdown}, nullptr), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the script"), std::string::npos);

  host::Options noDrive = Options("");
  noDrive.driveC = (dir_ / "nowhere").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::Run(noDrive, {ReturnAtOnce, Shutdown}, nullptr), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nowhere is not a folder"), std::string::npos);
  // The record is not reset between the runs above, so this one check covers them all.
  EXPECT_EQ(record.runs, 0);
}

TEST_F(HostRun, TheDefaultDriveCIsCreatedInTheDataFolder) {
  host::Options o = Options("");
  // An empty drive folder asks for the default, which follows the XDG_DATA_HOME that SetUp pointed
  // into the test's folder; nothing has made that folder yet.
  o.driveC.clear();
  EXPECT_EQ(host::Run(o, {ReturnAtOnce, Shutdown}, nullptr), 0);
  EXPECT_TRUE(fs::is_directory(dir_ / "data" / "kalvor02" / "drive-c"));
  EXPECT_EQ(fs::path(pc::Config().driveCRoot), dir_ / "data" / "kalvor02" / "drive-c");
}

TEST_F(HostRun, WithoutADisplayARunThatNeedsAScreenStopsWithAHint) {
  host::Options o = Options("key z\n");
  o.headless = false;
  o.scriptPath.clear();
  fakeWindow.display = false;
  testing::internal::CaptureStderr();
  // A missing display gives 1, where a bad script or drive folder gives 2.
  EXPECT_EQ(host::Run(o, {ReadKeysForever, Shutdown}, &FakeBackend), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no display: set DISPLAY, or run with --headless"),
            std::string::npos);
  EXPECT_EQ(fakeWindow.opens, 1);
  // The window was asked for once and refused, so neither its presenter was installed nor the
  // program started.
  EXPECT_EQ(fakeWindow.installs, 0);
  EXPECT_EQ(record.runs, 0);
}

// Every row leaves out one thing that would lead to a graphics screen. The display is refused
// throughout, so a needless attempt would show in opens and in the message.
TEST_F(HostRun, RunsThatEndInTextModeNeedNoWindow) {
  struct Case {
    const char* what;
    bool vesa;
    bool archive;
    std::vector<std::string> parameters;
  };
  const Case cases[] = {
      {"--no-vesa", false, true, {}},
      {"no archive", true, false, {}},
      {"the save of all articles", true, true, {"/kiment"}},
  };
  for (const Case& c : cases) {
    host::Options o = Options("");
    o.headless = false;
    o.scriptPath.clear();
    o.machine.vesaPresent = c.vesa;
    o.machine.parameters = c.parameters;
    // Options has just written the archive, so it can only be removed after that call.
    if (!c.archive) fs::remove(dir_ / "kalvor02.DAT");
    fakeWindow = FakeWindow{};
    fakeWindow.display = false;
    record = Record{};
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::Run(o, {ReturnAtOnce, Shutdown}, &FakeBackend), 0) << c.what;
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fakeWindow.opens, 0) << c.what;
    EXPECT_EQ(record.runs, 1) << c.what;
    EXPECT_EQ(messages.find("no display"), std::string::npos) << c.what;
    // Compares two truths: the message must appear in the row without an archive and must be
    // absent in the others.
    EXPECT_EQ(messages.find("none of the places") != std::string::npos, !c.archive) << c.what << messages;
  }
}

TEST_F(HostRun, AShotOrTextThatCannotBeWrittenFailsTheRun) {
  // A shot or text that cannot be written is named, and the run fails as a
  // script mistake does, although the program itself ended well.
  for (const char* step : {"shot a.png", "text a.txt"}) {
    host::Options unwritable = Options(std::string("key a\n") + step + "\nkey b\n");
    // A plain file stands where the folder should be, so nothing can be written below it whatever
    // rights the user of the test has.
    std::ofstream(dir_ / "not-a-folder") << "x";
    unwritable.shotsDir = (dir_ / "not-a-folder").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::Run(unwritable, {ReadKeysForever, Shutdown}, nullptr), 2) << step;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos) << step;
  }
}

TEST_F(HostRun, TheProgramStartsInItsFolderAndSaysItselfWhyAnArchiveCannotOpen) {
  EXPECT_EQ(host::Run(Options(""), {ReturnAtOnce, Shutdown}, nullptr), 0);
  // The configuration of the machine can still be read after the run has ended.
  EXPECT_EQ(fs::path(pc::Config().currentDirectory), dir_);

  host::Options o = Options("");
  fs::remove(dir_ / "kalvor02.DAT");
  // A folder under the archive's name in capitals: it is found, since case does not matter, but
  // cannot be opened as a file.
  fs::create_directory(dir_ / "KALVOR02.DAT");
  record = Record{};
  testing::internal::CaptureStderr();
  // The program runs and says what it says; the host's detail comes after.
  const auto ownMessage = [] {
    ++record.runs;
    uint16_t written = 0;
    platform::DosWrite(platform::DosStandardError, "own message\n", 12, written);
    platform::DosExit(3);
  };
  EXPECT_EQ(host::Run(o, {ownMessage, Shutdown}, nullptr), 3);
  const std::string messages = testing::internal::GetCapturedStderr();
  const size_t detail =
      messages.find("KALVOR02.DAT is there but cannot be opened for reading and writing: it is a folder");
  // Checked before the order below, because npos is the largest value and a missing detail would
  // pass as coming after the message.
  EXPECT_NE(detail, std::string::npos) << messages;
  EXPECT_LT(messages.find("own message"), detail) << messages;
  // An archive that is there but cannot be opened must not be reported as missing.
  EXPECT_EQ(messages.find("none of"), std::string::npos);
  EXPECT_EQ(record.runs, 1);
}

TEST_F(HostRun, AWindowIsOpenedUnlessTheRunIsHeadless) {
  host::Options o = Options("");
  o.headless = false;
  o.scriptPath.clear();
  EXPECT_EQ(host::Run(o, {ReturnAtOnce, Shutdown}, &FakeBackend), 0);
  EXPECT_EQ(fakeWindow.opens, 1);
  EXPECT_EQ(fakeWindow.installs, 1);
  // A window that was opened is also closed, once, although the program returned at once.
  EXPECT_EQ(fakeWindow.closes, 1);

  fakeWindow = FakeWindow{};
  // Options leaves headless set, so the backend is passed in but never asked.
  EXPECT_EQ(host::Run(Options(""), {ReturnAtOnce, Shutdown}, &FakeBackend), 0);
  EXPECT_EQ(fakeWindow.opens, 0);
}

// The rows are one sequence, not separate cases: every run reads the settings that the run before
// it stored in the config folder. Row two opens with scale 3 and ends in fullscreen, so row three,
// without options, opens with 3 and fullscreen. Row four is told to be windowed and keeps the 3.
TEST_F(HostRun, TheWindowChoiceIsRememberedAndTheOptionsOverrideIt) {
  struct Case {
    // 0 stands for no scale given, so the remembered one applies.
    int scale;
    bool fullscreen, windowed;  // options of the run
    bool fullscreenAtEnd;
    int openedScale;
    bool openedFullscreen;
  };
  const Case cases[] = {
      {0, false, false, false, 0, false},  // nothing remembered yet
      {3, false, false, true, 3, false},   // Alt+Enter during the run
      {0, false, false, true, 3, true},    // both remembered
      {0, false, true, false, 3, false},   // --windowed
      {2, true, false, true, 2, true},    {0, false, false, true, 2, true},
  };
  int run = 0;
  for (const Case& c : cases) {
    host::Options o = Options("");
    o.headless = false;
    o.scriptPath.clear();
    o.scale = c.scale;
    o.fullscreen = c.fullscreen;
    o.windowed = c.windowed;
    fakeWindow = FakeWindow{};
    // Set after the reset, which would otherwise clear it; the run asks for it through
    // FullscreenFake.
    fakeWindow.fullscreenAtEnd = c.fullscreenAtEnd;
    EXPECT_EQ(host::Run(o, {ReturnAtOnce, Shutdown}, &FakeBackend), 0);
    EXPECT_EQ(fakeWindow.scale, c.openedScale) << "run " << run;
    EXPECT_EQ(fakeWindow.fullscreen, c.openedFullscreen) << "run " << run;
    ++run;
  }
  EXPECT_TRUE(fs::exists(dir_ / "config" / "kalvor02" / "window.conf"));
}

TEST_F(HostRun, TextHeldBehindTheGraphicsScreenReachesTheTerminalAtTheEnd) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(host::Run(Options(""), {HoldTextBehindGraphics, Shutdown}, nullptr), 0);
  // The program wrote "\r\n"; the terminal gets the line end without the carriage return.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "held\n");
}

}  // namespace
