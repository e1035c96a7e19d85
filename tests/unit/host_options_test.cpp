#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace {

using Args = std::vector<std::string>;

TEST(HostOptions, ParametersAndOptionsAreSeparatedWhereverTheyStand) {
  const host::ParseResult parsed =
      host::ParseArguments({"noxms", "--headless", "KIMENT", "-x", "/y", "--no-mouse", "a=b", "z"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.options.machine.parameters, (Args{"noxms", "KIMENT", "-x", "/y", "a=b", "z"}));
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_FALSE(parsed.options.machine.mousePresent);
}

TEST(HostOptions, EachOptionSetsItsPart) {
  struct Case {
    Args args;
    std::function<bool(const host::Options&)> holds;
    const char* what;
  };
  const pc::MachineConfig defaults;
  const Case cases[] = {
      {{},
       [&](const host::Options& o) {
         return !o.headless && o.scriptPath.empty() && o.shotsDir == "." && o.driveC.empty() &&
                o.scale == 0 && !o.fullscreen && !o.list && o.unpackDir.empty() && !o.help &&
                o.machine.parameters.empty() && o.machine.vesaPresent && o.machine.mousePresent &&
                o.machine.xmsPresent && o.machine.xmsFreeKB == defaults.xmsFreeKB &&
                o.machine.conventionalFreeKB == defaults.conventionalFreeKB &&
                o.machine.granularityKB == 64 && o.machine.windowAAttributes == 0x07 &&
                o.machine.windowBAttributes == 0x00;
       },
       "defaults"},
      {{"--help"}, [](const host::Options& o) { return o.help; }, "help"},
      {{"--script=run.txt"},
       [](const host::Options& o) { return o.scriptPath == "run.txt" && o.headless; },
       "a script implies headless"},
      {{"--shots=out/a b"}, [](const host::Options& o) { return o.shotsDir == "out/a b"; }, "shots"},
      {{"--drive-c=/tmp/c"}, [](const host::Options& o) { return o.driveC == "/tmp/c"; }, "drive c"},
      {{"--no-vesa"}, [](const host::Options& o) { return !o.machine.vesaPresent; }, "no vesa"},
      {{"--no-xms"}, [](const host::Options& o) { return !o.machine.xmsPresent; }, "no xms"},
      {{"--xms-kb=0"}, [](const host::Options& o) { return o.machine.xmsFreeKB == 0; }, "xms 0"},
      {{"--xms-kb=100000"},
       [](const host::Options& o) { return o.machine.xmsFreeKB == 100000; },
       "xms above what function 08h can report"},
      {{"--conv-kb=640"}, [](const host::Options& o) { return o.machine.conventionalFreeKB == 640; }, "conv"},
      {{"--vesa-gran=4"}, [](const host::Options& o) { return o.machine.granularityKB == 4; }, "gran 4"},
      {{"--vesa-gran=16"}, [](const host::Options& o) { return o.machine.granularityKB == 16; }, "gran 16"},
      {{"--vesa-split"},
       [](const host::Options& o) {
         return o.machine.windowAAttributes == 0x05 && o.machine.windowBAttributes == 0x03;
       },
       "split windows"},
      {{"--vesa-split", "--vesa-gran=16"},
       [](const host::Options& o) {
         return o.machine.windowAAttributes == 0x05 && o.machine.granularityKB == 16;
       },
       "split with a granularity"},
      {{"--scale=3", "--fullscreen"},
       [](const host::Options& o) { return o.scale == 3 && o.fullscreen; },
       "window"},
      {{"--list"}, [](const host::Options& o) { return o.list; }, "list"},
      {{"--unpack=dir"}, [](const host::Options& o) { return o.unpackDir == "dir"; }, "unpack"},
      {{"--scale=2", "--scale=5"},
       [](const host::Options& o) { return o.scale == 5; },
       "the last one counts"},
  };
  for (const Case& c : cases) {
    const host::ParseResult parsed = host::ParseArguments(c.args);
    ASSERT_TRUE(parsed.ok) << c.what << ": " << parsed.error;
    EXPECT_TRUE(c.holds(parsed.options)) << c.what;
  }
}

TEST(HostOptions, MistakesAreRefusedWithAClearMessage) {
  struct Case {
    Args args;
    const char* message;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--"}, "unknown option '--'"},
      {{"--Headless"}, "unknown option"},
      {{"KIMENT", "--headles"}, "unknown option '--headles'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--script"}, "--script needs a value: --script=FILE"},
      {{"--script="}, "--script needs a value"},
      {{"--shots"}, "--shots needs a value: --shots=DIR"},
      {{"--drive-c"}, "--drive-c needs a value"},
      {{"--unpack"}, "--unpack needs a value"},
      {{"--xms-kb=lots"}, "--xms-kb must be a whole number from 0 to"},
      {{"--xms-kb=-1"}, "--xms-kb must be a whole number"},
      {{"--xms-kb=99999999999"}, "--xms-kb must be a whole number"},
      {{"--conv-kb=641"}, "--conv-kb must be a whole number from 0 to 640, not '641'"},
      {{"--vesa-gran=8"}, "--vesa-gran must be 4, 16 or 64, not '8'"},
      {{"--vesa-gran=0x40"}, "--vesa-gran must be 4, 16 or 64"},
      {{"--scale=0"}, "--scale must be a whole number from 1 to 16"},
      {{"--scale=17"}, "--scale must be a whole number from 1 to 16"},
      {{"--scale= 2"}, "--scale must be a whole number"},
  };
  for (const Case& c : cases) {
    const host::ParseResult parsed = host::ParseArguments(c.args);
    EXPECT_FALSE(parsed.ok) << c.message;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << "got: " << parsed.error;
  }
}

TEST(HostOptions, HelpNamesEveryOptionThatTheParserTakes) {
  struct Case {
    const char* shown;     // as the help writes it
    const char* argument;  // a use of it
  };
  const Case cases[] = {
      {"--help", "--help"},
      {"--headless", "--headless"},
      {"--script=FILE", "--script=f"},
      {"--shots=DIR", "--shots=d"},
      {"--drive-c=DIR", "--drive-c=d"},
      {"--no-vesa", "--no-vesa"},
      {"--no-mouse", "--no-mouse"},
      {"--no-xms", "--no-xms"},
      {"--xms-kb=N", "--xms-kb=1"},
      {"--conv-kb=N", "--conv-kb=1"},
      {"--vesa-gran=4|16|64", "--vesa-gran=64"},
      {"--vesa-split", "--vesa-split"},
      {"--scale=N", "--scale=1"},
      {"--fullscreen", "--fullscreen"},
      {"--list", "--list"},
      {"--unpack=DIR", "--unpack=d"},
  };
  const std::string help = host::HelpText();
  for (const Case& c : cases) {
    EXPECT_NE(help.find(c.shown), std::string::npos) << c.shown;
    EXPECT_TRUE(host::ParseArguments({c.argument}).ok) << c.argument;
  }
  EXPECT_NE(help.find("kalvor02/drive-c"), std::string::npos);
}

TEST(HostOptions, DefaultDriveCFollowsTheDataFolderConvention) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/kalvor02/drive-c"},
      {nullptr, "/home/u", "/home/u/.local/share/kalvor02/drive-c"},
      {"", "/home/u", "/home/u/.local/share/kalvor02/drive-c"},
      {"relative/dir", "/home/u", "/home/u/.local/share/kalvor02/drive-c"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {"/data", nullptr, "/data/kalvor02/drive-c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::DefaultDriveC(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(none)") << " " << (c.home ? c.home : "(none)");
  }
}

}  // namespace
