// The remembered window choice and the options over it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/window_settings.h"

namespace {

namespace fs = std::filesystem;

// A config folder counts only when it is absolute; otherwise the home folder leads to it, and with
// neither the path is "".
TEST(WindowSettings, TheFileFollowsTheConfigFolderConvention) {
  EXPECT_EQ(host::WindowSettingsPath("/cfg", "/home/u"), "/cfg/kalvor02/window.conf");
  EXPECT_EQ(host::WindowSettingsPath(nullptr, "/home/u"), "/home/u/.config/kalvor02/window.conf");
  EXPECT_EQ(host::WindowSettingsPath("relative", "/home/u"), "/home/u/.config/kalvor02/window.conf");
  EXPECT_EQ(host::WindowSettingsPath(nullptr, nullptr), "");
}

TEST(WindowSettings, AChoiceSavedIsTheChoiceLoadedAndBadLinesAreDefaults) {
  const fs::path dir = fs::temp_directory_path() / ("window_settings_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string path = (dir / "kalvor02" / "window.conf").string();
  // No file yet, so loading gives the defaults.
  EXPECT_EQ(host::LoadWindowChoice(path), host::WindowChoice{});
  // The second choice has the opposite flags and no scale, so anything left over from the first
  // would show.
  for (const host::WindowChoice choice :
       {host::WindowChoice{3, true, false}, host::WindowChoice{0, false, true}}) {
    // Nothing in this test makes the folder of the file, so saving has to.
    ASSERT_TRUE(host::SaveWindowChoice(path, choice));
    EXPECT_EQ(host::LoadWindowChoice(path), choice);
  }
  struct Case {
    const char* text;
    host::WindowChoice expected;
  };
  // Scale 16 is taken, while 17, -3, a number too large for an int and an empty value give 0. A
  // flag is set by 1 and not by "yes". A bad line does not spoil the others, and the last line
  // needs no line end.
  const Case cases[] = {
      {"scale=2\nfullscreen=1\n", {2, true}},    {"scale=17\n", {0, false}},
      {"scale=0\nfullscreen=yes\n", {0, false}}, {"scale=-3\n", {0, false}},
      {"scale=999999999999\n", {0, false}},      {"scale=\n", {0, false}},
      {"garbage\nscale=16", {16, false}},        {"read-on=1\nscale=2\n", {2, false, true}},
      {"read-on=yes\n", {0, false, false}},
  };
  for (const Case& c : cases) {
    std::ofstream(path) << c.text;
    EXPECT_EQ(host::LoadWindowChoice(path), c.expected) << c.text;
  }
  fs::remove_all(dir);
}

// Scale 0 and two false flags mean no option given and leave the choice as it was; the last two
// arguments are fullscreen and windowed.
TEST(WindowSettings, TheOptionsOfARunOverrideTheRememberedChoice) {
  const host::WindowChoice remembered{3, true};
  EXPECT_EQ(host::ApplyOptions(remembered, 0, false, false), remembered);
  EXPECT_EQ(host::ApplyOptions(remembered, 2, false, false), (host::WindowChoice{2, true}));
  EXPECT_EQ(host::ApplyOptions(remembered, 0, false, true), (host::WindowChoice{3, false}));
  EXPECT_EQ(host::ApplyOptions(host::WindowChoice{}, 0, true, false), (host::WindowChoice{0, true}));
}

// Read-on has one option for each direction; with neither, the remembered value stays, and the
// scale is kept throughout.
TEST(WindowSettings, ReadOnIsRememberedAndTheOptionsOverrideIt) {
  const host::WindowChoice off{2, false, false};
  const host::WindowChoice on{2, false, true};
  EXPECT_EQ(host::ApplyReadOn(off, false, false), off);
  EXPECT_EQ(host::ApplyReadOn(off, true, false), on);
  EXPECT_EQ(host::ApplyReadOn(on, false, false), on);
  EXPECT_EQ(host::ApplyReadOn(on, false, true), off);
}

}  // namespace
