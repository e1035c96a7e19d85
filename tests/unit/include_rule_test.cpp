// The layering of the source tree: which folder may include which.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the source files of the tree, sorts each file and each include into an area by path, and
// reports includes that the table of allowed directions doesn't list. Places maps paths to areas,
// AllowedDirections holds the rule, and FindViolations walks a folder and joins the two. The tests
// apply this to the real tree, check that the table itself has no cycle, and try the search on a
// small tree written for the purpose. A new area needs an enumerator, a name at the same position,
// a place and a row of directions.
enum class Area {
  PlatformInterface,  // platform/platform.h, the one header of platform/ the logic sees
  Platform,           // the emulated PC, the headless presenter, the host side
  WindowPresenter,    // platform/sdl/
  Sdl,                // SDL's own headers
  Base,
  Archive,
  Graphics,
  Input,
  Reader,
  Shell,
  Main,  // the program entry and what sits beside it
  Tools,
  Tests,        // tests/, bench/ and fuzz/
  WindowTests,  // the window presenter's own tests and measurements
  Unknown,
};

// Indexed by the enumerator's value, so the names have to stay in the order of Area; an enumerator
// added without its name would shift the texts or read past the end.
const char* NameOf(Area area) {
  static const char* const names[] = {"platform/platform.h",
                                      "platform",
                                      "platform/sdl",
                                      "SDL",
                                      "base",
                                      "archive",
                                      "graphics",
                                      "input",
                                      "reader",
                                      "shell",
                                      "main",
                                      "tools",
                                      "tests",
                                      "platform/sdl tests",
                                      "an unknown folder"};
  return names[static_cast<int>(area)];
}

// The first prefix that matches a path names its area.
struct Place {
  const char* Prefix;
  Area Where;
};
// Searched from the top, so the narrower prefix has to come first. With "platform/" ahead of
// "platform/sdl/", the window presenter would count as Platform and its SDL includes would be
// reported.
const Place Places[] = {
    {"platform/platform.h", Area::PlatformInterface},
    {"platform/sdl/tests/", Area::WindowTests},
    {"platform/sdl/bench/", Area::WindowTests},
    {"platform/sdl/", Area::WindowPresenter},
    {"platform/", Area::Platform},
    {"base/", Area::Base},
    {"archive/", Area::Archive},
    {"graphics/", Area::Graphics},
    {"input/", Area::Input},
    {"reader/", Area::Reader},
    {"shell/", Area::Shell},
    {"tools/", Area::Tools},
    {"tests/", Area::Tests},
    {"bench/", Area::Tests},
    {"fuzz/", Area::Tests},
};

Area AreaOf(const std::string& path) {
  for (const Place& place : Places) {
    if (path.starts_with(place.Prefix)) return place.Where;
  }
  // A file directly at the root belongs to Main. A folder that no prefix names, such as
  // "other/x.h", is Unknown, so a new folder is noticed until it gets its place.
  return path.find('/') == std::string::npos ? Area::Main : Area::Unknown;
}

// What each area may include besides itself: every include goes downward.
struct Direction {
  Area From;
  std::vector<Area> MayInclude;
};
const std::vector<Direction>& AllowedDirections() {
  using enum Area;
  // Each row lists its areas in full, because permission isn't passed on: Tests may include Tools,
  // and Main may include WindowPresenter, yet Tests may not include WindowPresenter. Sdl and
  // Unknown have no row, so nothing but their own area is allowed from them.
  static const std::vector<Direction> table = {
      {PlatformInterface, {}},
      {Platform, {PlatformInterface}},
      {WindowPresenter, {PlatformInterface, Platform, Sdl}},
      {Base, {PlatformInterface}},
      {Archive, {PlatformInterface, Base}},
      {Input, {PlatformInterface, Base}},
      {Graphics, {PlatformInterface, Base, Archive, Input}},
      {Reader, {PlatformInterface, Base, Archive, Graphics, Input}},
      {Shell, {PlatformInterface, Base, Archive, Graphics, Input, Reader}},
      {Main, {PlatformInterface, Platform, WindowPresenter, Base, Archive, Graphics, Input, Reader, Shell}},
      {Tools, {PlatformInterface, Platform, Base, Archive, Graphics, Input, Reader, Shell}},
      {Tests, {PlatformInterface, Platform, Base, Archive, Graphics, Input, Reader, Shell, Main, Tools}},
      {WindowTests,
       {PlatformInterface, Platform, WindowPresenter, Sdl, Base, Archive, Graphics, Input, Reader, Shell,
        Main, Tools, Tests}},
  };
  return table;
}

bool Allowed(Area from, Area to) {
  // Comes before the table, whose rows don't list their own area.
  if (from == to) return true;
  for (const Direction& direction : AllowedDirections()) {
    if (direction.From != from) continue;
    return std::find(direction.MayInclude.begin(), direction.MayInclude.end(), to) !=
           direction.MayInclude.end();
  }
  return false;
}

struct Violation {
  std::string File;
  int Line;
  std::string Included;
  std::string Text() const { return File + ":" + std::to_string(Line) + ": includes " + Included; }
};

// The area an include names; Unknown for a system header that is none of
// the project's concern. A quoted name without a folder is a neighbour.
Area IncludedArea(const std::string& file, char opening, const std::string& name) {
  // Tested before the bracket, since <SDL.h> would otherwise pass as a system header and escape
  // the rule.
  if (name.starts_with("SDL")) return Area::Sdl;
  if (opening == '<') return Area::Unknown;
  // The neighbour gets the area of the including file, and an area may include itself.
  if (name.find('/') == std::string::npos) return AreaOf(file);
  return AreaOf(name);
}

// The bracket ('<' or '"') and the name of an include line; false for any
// other line.
bool ParseInclude(const std::string& line, char& opening, std::string& name) {
  // Blanks are allowed before the '#', after it and before the name, as the preprocessor allows
  // them. A line that is commented out starts with '/' and fails the first test.
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  at = line.find_first_not_of(" \t", at + 7);
  // Also turns away an include through a macro, and a longer word such as include_next, where '_'
  // follows the seven letters.
  if (at == std::string::npos || (line[at] != '<' && line[at] != '"')) return false;
  opening = line[at];
  // The closing sign has to match the opening one. The name between them is cut out without
  // either, so "base/strings.h" starts at its 'b' and can be compared with the prefixes.
  size_t close = line.find(opening == '<' ? '>' : '"', at + 1);
  if (close == std::string::npos) return false;
  name = line.substr(at + 1, close - at - 1);
  return true;
}

bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

bool Skipped(const fs::path& relative) {
  // Only the first folder below the root counts: "build-x/reader/any.cpp" is skipped, while a
  // folder named build further down is searched. The walk never yields the root itself, so there
  // is a first part to look at.
  const std::string first = relative.begin()->string();
  return first.starts_with("build") || first.starts_with(".") || first == "node_modules";
}

std::vector<Violation> FindViolations(const fs::path& root) {
  std::vector<Violation> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory() && Skipped(relative)) {
      // Keeps the iterator from going down into the folder; continue alone would skip only the
      // folder's own entry.
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsSource(it->path())) continue;
    // Forward slashes on every platform, as the prefixes in Places are written.
    const std::string file = relative.generic_string();
    const Area from = AreaOf(file);
    std::ifstream in(it->path());
    std::string line;
    // The number goes up for every line read, including those passed over with continue, so it is
    // the line an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
      char opening = 0;
      std::string name;
      if (!ParseInclude(line, opening, name)) continue;
      const Area to = IncludedArea(file, opening, name);
      // Only an unknown name in angle brackets is let through. An unknown name in quotes goes on
      // to the check and is reported, because no row lists Unknown.
      if (to == Area::Unknown && opening == '<') continue;
      // The test for Unknown is needed because Allowed accepts equal areas: a file in an unknown
      // folder that includes its neighbour would otherwise pass.
      if (from == Area::Unknown || !Allowed(from, to)) {
        found.push_back({file, number, name + " (" + NameOf(from) + " may not include " + NameOf(to) + ")"});
      }
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Violation& a, const Violation& b) { return a.Text() < b.Text(); });
  return found;
}

TEST(IncludeRule, EveryIncludeOfTheTreeGoesDownward) {
  // ADD_FAILURE lets the test go on, so one run names all the violations.
  for (const Violation& violation : FindViolations(KALVOR_SOURCE_DIR)) ADD_FAILURE() << violation.Text();
}

// Following the allowed directions from any area never comes back to it, so
// the folders can hold no include cycle.
TEST(IncludeRule, TheAllowedDirectionsHaveNoCycle) {
  const auto& table = AllowedDirections();
  for (const Direction& start : table) {
    // The walk begins with what the area may include and not with the area itself; otherwise the
    // check below would fail at once.
    std::vector<Area> pending(start.MayInclude.begin(), start.MayInclude.end());
    std::vector<Area> seen;
    while (!pending.empty()) {
      Area next = pending.back();
      pending.pop_back();
      // Checked before the list of seen areas, on each area taken. If Base were allowed to include
      // Archive, the walk from Archive would take Base, then Archive, and stop here.
      ASSERT_NE(next, start.From) << NameOf(start.From) << " can reach itself";
      // Several paths lead to the same area, Base for instance. Following it once is enough, and
      // without this a cycle that doesn't pass through the start would never end.
      if (std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
      seen.push_back(next);
      for (const Direction& direction : table) {
        if (direction.From == next)
          pending.insert(pending.end(), direction.MayInclude.begin(), direction.MayInclude.end());
      }
    }
  }
}

class IncludeRuleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("include_rule_" + std::to_string(::getpid()));
    // The folder is only removed here; Write creates it together with the subfolders of each file.
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
  fs::path root;
};

TEST_F(IncludeRuleFixture, NamesTheFileAndLineOfEachForbiddenInclude) {
  Write("base/strings.h", "#pragma once\n#include <string>\n#include \"platform/platform.h\"\n");
  // The third line has blanks around the '#' and follows an empty line, so it tests both the
  // parsing and the line count.
  Write("archive/directory.cpp", "#include \"base/strings.h\"\n\n  #  include \"reader/markup.h\"\n");
  // Split, so that a search of the tree for SDL includes passes this string by.
  Write("graphics/font.cpp",
        "#include \"shell/program.h\"\n#include <"
        "SDL.h>\n");
  // The neighbour on the first line is allowed; only the second line is expected.
  Write("reader/page.cpp", "#include \"neighbour.h\"\n#include \"platform/pc/machine.h\"\n");
  Write("platform/pc/dos.cpp", "#include \"base/pstring.h\"\n");
  // Of the two lines only the first is forbidden: Tools may include Reader but not Tests.
  Write("tools/pack/main.cpp", "#include \"tests/support/fixture.h\"\n#include \"reader/markup.h\"\n");
  // Forbidden from reader/, but the folder's name starts with "build", so it must not appear in
  // the result.
  Write("build-x/reader/any.cpp", "#include \"shell/program.h\"\n");
  std::vector<std::string> found;
  for (const Violation& violation : FindViolations(root))
    found.push_back(violation.File + ":" + std::to_string(violation.Line));
  // In the order FindViolations sorts into, not the order of the writes above.
  const std::vector<std::string> expected = {"archive/directory.cpp:3", "graphics/font.cpp:1",
                                             "graphics/font.cpp:2",     "platform/pc/dos.cpp:1",
                                             "reader/page.cpp:2",       "tools/pack/main.cpp:1"};
  EXPECT_EQ(found, expected);
}

}  // namespace
