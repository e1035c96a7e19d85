// The start-up in text mode: its fatal ends and what it prints before the
// magazine is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "archive/xms_cache.h"
#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "input/mouse.h"
#include "platform/host/run.h"
#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/config.h"
#include "reader/reader_state.h"
#include "shell/main_loop.h"
#include "shell/program.h"
#include "tests/support/fixture_archive.h"
#include "tests/support/pcx_writer.h"
#include "tests/support/test_presenter.h"

namespace {

// The messages hold accented letters as single bytes, as the text screen does, and are compared
// with a whole screen row. A hex escape swallows any hex digits after it, so a following letter
// from a to f would need a split literal.
const std::string NoMemory = "HIBA: Nincs el\x82g mem\xA2ria! (\x97gy 250K kellene...)";
const std::string NoArchive = "HIBA: Hi\xA0nyzik a kalvor02.DAT file!";
const std::string NoVesa = "HIBA: Nem tal\xA0ltam VESA SVGA-t (T\x94lts be egy drivert, pl. UNIVBE)";

std::vector<FixtureEntry> SmallIssue() {
  return {{"INTRO.PCX", EncodePcx(SolidPcxImage(640, 480, 3))},
          {"MENUKEP.PCX", EncodePcx(SolidPcxImage(640, 480, 4))},
          {"FOMENU.TXT", "Menu\r\n", 1},
          {"SEARCH.TXT", "Keres\r\n", 1}};
}

// Every module back to the state of a fresh start over the given issue.
Fixture FreshStart(pc::MachineConfig config, bool withArchive = true) {
  // Replaces whatever drive C folder the caller set, so files written there by one case cannot be
  // seen by the next.
  config.driveCRoot = MakeTempFolder();
  Fixture fixture = MakeFixtureArchive(SmallIssue(), 0x5A, config);
  // The archive is built first and then deleted, so the folder and machine are set up the same way
  // with and without it.
  if (!withArchive) std::filesystem::remove(fixture.folder + "/kalvor02.DAT");
  // These modules keep their state in globals, which an earlier case in the same process may have
  // changed.
  ResetShell();
  ResetConfig();
  ResetPictures();
  ResetCursor();
  ResetMouse();
  ResetButtonStates();
  ResetFramebuffer();
  ResetReader();
  return fixture;
}

uint16_t ArchiveAttributes() {
  // Matches neither value the tests expect, so a query that leaves the variable untouched fails
  // the comparison.
  uint16_t attributes = 0xFFFF;
  platform::DosGetAttributes("kalvor02.DAT", attributes);
  return attributes;
}

TEST(StartUp, FatalEndsComeBelowTheBannerWithTheirCode) {
  struct Case {
    const char* what;
    uint32_t conventionalKB;
    bool archive;
    bool vesa;
    int exitCode;
    // A reference, so it must be bound to the constants above and not to a temporary string.
    const std::string& message;
    uint16_t attributesAfter;  // the archive was made read-only and hidden
  };
  constexpr uint16_t Marked = platform::DosAttrReadOnly | platform::DosAttrHidden;
  // The sizes bracket the two buffers: 58 KB is too little for both and 59 KB is enough. Marked
  // after a memory failure shows the archive was not touched yet. The 0 in the rows without an
  // archive is not compared.
  const Case cases[] = {
      // The memory test comes before the archive is opened.
      {"no room for the first buffer", 29, true, true, 2, NoMemory, Marked},
      {"room for one buffer only", 58, true, true, 2, NoMemory, Marked},
      {"room for both, no archive", 59, false, true, 3, NoArchive, 0},
      {"no archive", 560, false, true, 3, NoArchive, 0},
      // The archive was opened, and it is left with its attributes cleared.
      {"no VESA BIOS", 560, true, false, 5, NoVesa, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::MachineConfig config;
    config.conventionalFreeKB = c.conventionalKB;
    config.vesaPresent = c.vesa;
    Fixture fixture = FreshStart(config, c.archive);
    if (c.archive) {
      // Done after FreshStart, which creates the file, so that a later 0 can only mean the program
      // cleared the marks.
      ASSERT_EQ(platform::DosSetAttributes("kalvor02.DAT", Marked), 0);
    }

    EXPECT_EQ(host::RunGuarded({RunProgram, RunShutdown}), c.exitCode);
    EXPECT_EQ(pc::LastExitCode(), c.exitCode);
    EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Text80x25);
    EXPECT_EQ(ScreenRowText(1), "%[kal-vor]% #02");
    EXPECT_NE(ScreenRowText(2), "");
    EXPECT_EQ(ScreenRowText(3), "");
    // The banner takes rows 1 and 2 and row 3 stays empty, which puts the message in row 4 and the
    // cursor in row 5.
    EXPECT_EQ(ScreenRowText(4), c.message);
    EXPECT_EQ(pc::Text().cursorRow, 5);
    if (c.archive) {
      EXPECT_EQ(ArchiveAttributes(), c.attributesAfter);
    }
    // No configuration file is written on these ends.
    EXPECT_FALSE(std::filesystem::exists(fixture.folder + "/kalvor02.CFG"));
  }
}

TEST(StartUp, CopiesTheArchiveIntoXmsUnlessTheOptionForbidsIt) {
  struct Case {
    std::vector<std::string> parameters;
    bool xmsDriver;
    bool copied;
  };
  // The copy needs the driver present and no /noxms; the third row shows that other options do not
  // prevent it.
  const Case cases[] = {
      {{}, true, true},
      {{"/noxms"}, true, false},
      {{"nosound", "noanim"}, true, true},
      {{}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters.empty() ? std::string("no parameters") : c.parameters[0]);
    pc::MachineConfig config;
    config.parameters = c.parameters;
    config.xmsPresent = c.xmsDriver;
    FreshStart(config);
    // What the text screen held when the magazine first waited for input.
    std::string uploadLine = "(never waited)";
    bool xmsInUse = false;
    ScopedTestPresenter presenter([&](pc::PollKind, uint32_t poll) {
      // The values are taken at the first poll because the shutdown has already run when
      // RunGuarded returns.
      if (poll != 1) return;
      uploadLine = ScreenRowText(4);
      xmsInUse = Xms.XmsInUse;
    });
    // With no input given, the presenter closes the window, and that counts as a normal end with
    // code 0.
    EXPECT_EQ(host::RunGuarded({RunProgram, RunShutdown}), 0);
    EXPECT_EQ(xmsInUse, c.copied);
    // rfind with position 0 tests for a prefix, so whatever follows the fixed words in the row is
    // not compared. The starting text lacks this prefix, so a copied case fails if no poll came.
    EXPECT_EQ(uploadLine.rfind("Az adatok felt\x94lt\x82se az XMS", 0) == 0, c.copied) << uploadLine;
  }
}

}  // namespace
