/*
 * Checks how the command line is split into options for the host and parameters for the program,
 * and what the help, usage and version texts say. The parser takes the arguments without the
 * program's name and returns either filled-in options or a message, so no test here starts the
 * program. Accepted and refused command lines are kept in tables, one row for each case. The help
 * is checked against both the parser and its own layout, so that an option, its help row and its
 * table rows have to change together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host/run.h"

namespace {

using Args = std::vector<std::string>;

// Two dashes make an option. Words with one dash or a slash, such as "-x" and "/y", go to the
// program as parameters, in their original order and letter case; "-h" is taken as an option, as
// the next test shows.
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
    // A predicate rather than an expected value, so that a row can look at just the fields its
    // options touch.
    std::function<bool(const host::Options&)> holds;
    const char* what;
  };
  // The memory sizes are compared with the machine's own defaults instead of numbers repeated
  // here.
  const pc::MachineConfig defaults;
  const Case cases[] = {
      {{},
       [&](const host::Options& o) {
         // With no arguments every feature of the machine is present, and windows and paths have
         // their starting values. Window A's 07h means present, readable and writable; window B's
         // 00h means that there is no second window.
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
      {{"-h"}, [](const host::Options& o) { return o.help && o.machine.parameters.empty(); }, "-h"},
      {{"--version"}, [](const host::Options& o) { return o.version; }, "version"},
      {{"--dir=some/where"}, [](const host::Options& o) { return o.programDir == "some/where"; }, "dir"},
      {{"--fullscreen", "--windowed"},
       [](const host::Options& o) { return o.windowed && !o.fullscreen; },
       "windowed after fullscreen"},
      {{"--windowed", "--fullscreen"},
       [](const host::Options& o) { return !o.windowed && o.fullscreen; },
       "fullscreen after windowed"},
      {{"--to-utf8", "A.TXT", "b.txt"},
       [](const host::Options& o) {
         // The names stay in the ordinary parameter list; the flag alone makes them files to
         // convert.
         return o.toUtf8 && o.machine.parameters == Args{"A.TXT", "b.txt"};
       },
       "to-utf8 takes the parameters as files"},
      {{"--script=run.txt"},
       [](const host::Options& o) { return o.scriptPath == "run.txt" && o.headless; },
       "a script implies headless"},
      {{},
       [](const host::Options& o) {
         // Both flags are off by default, which differs from either being asked for: each option
         // sets its own flag and clears the other's.
         return !o.readOn && !o.noReadOn && o.voice.voice == "hu" && o.voice.rate == 175;
       },
       "reading aloud's defaults"},
      {{"--read-on", "--no-read-on"},
       [](const host::Options& o) { return o.noReadOn && !o.readOn; },
       "no-read-on after read-on"},
      {{"--no-read-on", "--read-on"},
       [](const host::Options& o) { return o.readOn && !o.noReadOn; },
       "read-on after no-read-on"},
      {{"--speech-rate=80", "--voice=de"},
       [](const host::Options& o) { return o.voice.rate == 80 && o.voice.voice == "de"; },
       "speech rate and voice"},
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
         // In a VESA window's attributes bit 0 means present, bit 1 readable and bit 2 writable.
         // So 05h makes window A write-only and 03h makes window B read-only.
         return o.machine.windowAAttributes == 0x05 && o.machine.windowBAttributes == 0x03;
       },
       "split windows"},
      {{"--vesa-split", "--vesa-gran=16"},
       [](const host::Options& o) {
         // The two options set separate fields, so either can be combined with the other.
         return o.machine.windowAAttributes == 0x05 && o.machine.granularityKB == 16;
       },
       "split with a granularity"},
      {{"--scale=3", "--fullscreen"},
       [](const host::Options& o) { return o.scale == 3 && o.fullscreen; },
       "window"},
      {{"--list"}, [](const host::Options& o) { return o.list; }, "list"},
      {{"--unpack=dir"}, [](const host::Options& o) { return o.unpackDir == "dir"; }, "unpack"},
      {{"--open=KAL02-03.TXT:4"},
       [](const host::Options& o) {
         // The name ends at the colon and the page number follows it. A number too large for a
         // page is not refused but becomes FFFFh, unlike too large a value for the memory options.
         return o.machine.openAsked && o.machine.openName == "KAL02-03.TXT" && o.machine.openPage == 4;
       },
       "open at a page"},
      {{"--open=help.txt"},
       [](const host::Options& o) {
         // Page 0 stands for no page given, and the name keeps its letter case.
         return o.machine.openAsked && o.machine.openName == "help.txt" && o.machine.openPage == 0;
       },
       "open without a page"},
      {{"--open=A.TXT:99999999999"},
       [](const host::Options& o) { return o.machine.openPage == 0xFFFF; },
       "a page beyond any asks for the last"},
      {{}, [](const host::Options& o) { return !o.machine.openAsked; }, "no place asked"},
      {{"--scale=2", "--scale=5"},
       [](const host::Options& o) { return o.scale == 5; },
       "the last one counts"},
  };
  for (const Case& c : cases) {
    const host::ParseResult parsed = host::ParseArguments(c.args);
    // Ends the test at the first row that does not parse, since its options would mean nothing to
    // the predicate.
    ASSERT_TRUE(parsed.ok) << c.what << ": " << parsed.error;
    EXPECT_TRUE(c.holds(parsed.options)) << c.what;
  }
}

// Names must match in full and in case, so "--headles" and "--Headless" are both unknown. An empty
// value counts as a missing one, and a flag refuses any value. Numbers may have no sign, blank or
// prefix: " 2" and "0x40" fail although a lenient conversion would read them.
TEST(HostOptions, MistakesAreRefusedWithAClearMessage) {
  struct Case {
    Args args;
    // A part of the message is enough, so rows that repeat a mistake can give a shorter piece.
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
      {{"--dir"}, "--dir needs a value: --dir=DIR"},
      {{"--version=2"}, "--version takes no value"},
      {{"--to-utf8"}, "--to-utf8 needs the files to convert"},
      {{"--open=A.TXT:four"}, "--open takes NAME or NAME:PAGE with a page number, not 'A.TXT:four'"},
      {{"--open=A.TXT:"}, "--open takes NAME or NAME:PAGE"},
      {{"--speech-rate=79"}, "--speech-rate must be a whole number from 80 to 450, not '79'"},
      {{"--speech-rate=451"}, "--speech-rate must be a whole number from 80 to 450"},
      {{"--voice"}, "--voice needs a value: --voice=NAME"},
      {{"--read-on=1"}, "--read-on takes no value"},
  };
  for (const Case& c : cases) {
    const host::ParseResult parsed = host::ParseArguments(c.args);
    EXPECT_FALSE(parsed.ok) << c.message;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << "got: " << parsed.error;
  }
}

// Ties the help to the parser from both sides: each form must stand in the text as shown, and a
// sample use must be accepted. The table is kept by hand, so a new option needs a row here.
TEST(HostOptions, HelpNamesEveryOptionThatTheParserTakes) {
  struct Case {
    const char* shown;     // as the help writes it
    const char* argument;  // a use of it
  };
  const Case cases[] = {
      {"-h, --help", "-h"},
      {"--version", "--version"},
      {"--dir=DIR", "--dir=d"},
      {"--windowed", "--windowed"},
      {"--to-utf8 FILE...", "--to-utf8"},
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
      {"--open=NAME[:PAGE]", "--open=A.TXT:2"},
      {"--read-on", "--read-on"},
      {"--no-read-on", "--no-read-on"},
      {"--speech-rate=N", "--speech-rate=200"},
      {"--voice=NAME", "--voice=hu"},
  };
  const std::string help = host::HelpText();
  for (const Case& c : cases) {
    EXPECT_NE(help.find(c.shown), std::string::npos) << c.shown;
    // The extra "F" is there for --to-utf8, which is refused without a file. For the others it is
    // just a parameter.
    EXPECT_TRUE(host::ParseArguments({c.argument, "F"}).ok) << c.argument;
  }
  EXPECT_NE(help.find("kalvor02/drive-c"), std::string::npos);
  EXPECT_NE(help.find("the current directory, when it holds kalvor02.DAT"), std::string::npos);
}

// Walks through the help line by line and measures those that begin an option, recognised by two
// blanks and a dash. Other lines, such as headings, are passed over.
TEST(HostOptions, HelpIsTwoColumnsWithinEightyCharacters) {
  const std::string help = host::HelpText();
  size_t start = 0;
  int rows = 0;
  while (start < help.size()) {
    const size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    if (line.starts_with("  -")) {
      ++rows;
      EXPECT_LE(line.size(), 80u) << line;
      // Searching from position 2 skips the indentation, so the next pair of blanks is the gap
      // after the option. The first character beyond it is the description, which must start at
      // position 26. For a row beginning "  --list" the gap is found at position 8.
      EXPECT_EQ(line.find_first_not_of(' ', line.find("  ", 2)), 26u) << line;
    }
    start = end + 1;
  }
  // One line must be found for each row of the table behind the help, so a row that is lost or
  // indented differently shows up as a wrong count.
  EXPECT_EQ(rows, static_cast<int>(host::HelpRows().size()));
}

// The usage error is compared whole, with its line ends. The version text is held loosely, to the
// program's name and some digit, so a new version number does not break the test.
TEST(HostOptions, ARefusedCommandLinePointsAtHelpAndTheVersionNamesTheProgram) {
  EXPECT_EQ(host::UsageError("unknown option '--x'"),
            "kalvor02: unknown option '--x'\nTry 'kalvor02 --help' for the options.\n");
  EXPECT_TRUE(host::VersionText().starts_with("kalvor02 "));
  EXPECT_NE(host::VersionText().find_first_of("0123456789"), std::string::npos);
}

}  // namespace
