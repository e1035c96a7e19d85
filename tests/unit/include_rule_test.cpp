// The layering of the source tree: which folder may include which.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The values index the names in NameOf, so both lists must keep the same order. Unknown is for
// paths that no prefix places; it has no row in AllowedDirections.
enum class Area {
  PlatformInterface,  // platform/platform.h, the one header of platform/ the logic sees
  Machine,            // platform/pc/: the emulated PC
  Capture,            // platform/capture/: the screen as a picture, for both presenters
  Speech,             // platform/speech/: reading the page aloud
  Headless,           // platform/headless/
  Host,               // platform/host/: the host application around the machine
  WindowPresenter,    // platform/sdl/
  WebPresenter,       // platform/web/
  Base,
  Archive,
  Graphics,
  Input,
  Reader,
  Shell,
  Main,  // the program entries and what sits beside them
  Tools,
  Tests,        // tests/, bench/ and fuzz/
  WindowTests,  // the window presenter's own tests and measurements
  WebTests,     // the web presenter's own tests
  Unknown,
};

// Looks the name up by the value of the area. An area added in the middle needs its name at the
// same position, or every later one is reported under the wrong name.
const char* NameOf(Area area) {
  static const char* const names[] = {"platform/platform.h",
                                      "platform/pc",
                                      "platform/capture",
                                      "platform/speech",
                                      "platform/headless",
                                      "platform/host",
                                      "platform/sdl",
                                      "platform/web",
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
                                      "platform/web tests",
                                      "an unknown folder"};
  return names[static_cast<int>(area)];
}

// The first prefix that matches a path names its area.
struct Place {
  const char* Prefix;
  Area Where;
};
// The order matters where one prefix begins another: "platform/sdl/tests/" must stand before
// "platform/sdl/", or the window's tests would be judged as the window itself. The closing slash
// keeps "base/" from matching a folder whose name merely starts with "base".
const Place Places[] = {
    {"platform/platform.h", Area::PlatformInterface},
    {"platform/sdl/tests/", Area::WindowTests},
    {"platform/sdl/bench/", Area::WindowTests},
    {"platform/web/tests/", Area::WebTests},
    {"platform/pc/", Area::Machine},
    {"platform/capture/", Area::Capture},
    {"platform/speech/", Area::Speech},
    {"platform/headless/", Area::Headless},
    {"platform/host/", Area::Host},
    {"platform/sdl/", Area::WindowPresenter},
    {"platform/web/", Area::WebPresenter},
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

// Takes a path relative to the root, with forward slashes. "platform/sdl/tests/a.cpp" gives
// WindowTests by the first match.
Area AreaOf(const std::string& path) {
  for (const Place& place : Places) {
    if (path.starts_with(place.Prefix)) return place.Where;
  }
  // A file directly in the root belongs to Main. One in a folder without a prefix above, even
  // under platform/, is Unknown and so gets refused.
  return path.find('/') == std::string::npos ? Area::Main : Area::Unknown;
}

// What each area may include besides itself: every include goes downward.
struct Direction {
  Area From;
  std::vector<Area> MayInclude;
};
// Each list is complete in itself, as nothing is inherited: Host may include Headless, and
// Headless may include Capture, yet Host may not include Capture. A new area needs a row of its
// own, or it may include nothing but itself.
const std::vector<Direction>& AllowedDirections() {
  using enum Area;
  static const std::vector<Direction> table = {
      {PlatformInterface, {}},
      {Machine, {PlatformInterface}},
      {Capture, {PlatformInterface, Machine}},
      {Speech, {PlatformInterface, Machine}},
      {Headless, {PlatformInterface, Machine, Capture, Speech}},
      {Host, {PlatformInterface, Machine, Headless, Speech}},
      {WindowPresenter, {PlatformInterface, Machine, Capture, Speech, Host}},
      {WebPresenter, {PlatformInterface, Machine, Capture, Speech, Headless, Host}},
      {Base, {PlatformInterface}},
      {Archive, {PlatformInterface, Base}},
      {Input, {PlatformInterface, Base}},
      {Graphics, {PlatformInterface, Base, Archive, Input}},
      {Reader, {PlatformInterface, Base, Archive, Graphics, Input}},
      {Shell, {PlatformInterface, Base, Archive, Graphics, Input, Reader}},
      {Main, {PlatformInterface, Machine, Host, WebPresenter, Base, Archive, Graphics, Input, Reader, Shell}},
      {Tools, {PlatformInterface, Machine, Host, Base, Archive, Graphics, Input, Reader, Shell}},
      {Tests,
       {PlatformInterface, Machine, Capture, Speech, Headless, Host, Base, Archive, Graphics, Input, Reader,
        Shell, Main, Tools}},
      {WindowTests,
       {PlatformInterface, Machine, Capture, Speech, Headless, Host, WindowPresenter, Base, Archive, Graphics,
        Input, Reader, Shell, Main, Tools, Tests}},
      {WebTests,
       {PlatformInterface, Machine, Capture, Speech, Headless, Host, WebPresenter, Base, Archive, Graphics,
        Input, Reader, Shell, Main, Tools, Tests}},
  };
  return table;
}

// Says yes for an area and itself before it looks at the table, which holds for Unknown too;
// QuotedRefusal therefore rules that one out first. An area without a row gets no for everything
// else.
bool Allowed(Area from, Area to) {
  if (from == to) return true;
  for (const Direction& direction : AllowedDirections()) {
    if (direction.From != from) continue;
    return std::find(direction.MayInclude.begin(), direction.MayInclude.end(), to) !=
           direction.MayInclude.end();
  }
  return false;
}

// The headers of the C++ standard library (C++20), the only ones that the
// logic and platform/platform.h include besides the compiler's intrinsics.
const std::set<std::string, std::less<>> StandardHeaders = {"algorithm",
                                                            "any",
                                                            "array",
                                                            "atomic",
                                                            "barrier",
                                                            "bit",
                                                            "bitset",
                                                            "cassert",
                                                            "cctype",
                                                            "cerrno",
                                                            "cfenv",
                                                            "cfloat",
                                                            "charconv",
                                                            "chrono",
                                                            "cinttypes",
                                                            "climits",
                                                            "clocale",
                                                            "cmath",
                                                            "codecvt",
                                                            "compare",
                                                            "complex",
                                                            "concepts",
                                                            "condition_variable",
                                                            "coroutine",
                                                            "csetjmp",
                                                            "csignal",
                                                            "cstdarg",
                                                            "cstddef",
                                                            "cstdint",
                                                            "cstdio",
                                                            "cstdlib",
                                                            "cstring",
                                                            "ctime",
                                                            "cuchar",
                                                            "cwchar",
                                                            "cwctype",
                                                            "deque",
                                                            "exception",
                                                            "execution",
                                                            "filesystem",
                                                            "format",
                                                            "forward_list",
                                                            "fstream",
                                                            "functional",
                                                            "future",
                                                            "initializer_list",
                                                            "iomanip",
                                                            "ios",
                                                            "iosfwd",
                                                            "iostream",
                                                            "istream",
                                                            "iterator",
                                                            "latch",
                                                            "limits",
                                                            "list",
                                                            "locale",
                                                            "map",
                                                            "memory",
                                                            "memory_resource",
                                                            "mutex",
                                                            "new",
                                                            "numbers",
                                                            "numeric",
                                                            "optional",
                                                            "ostream",
                                                            "queue",
                                                            "random",
                                                            "ranges",
                                                            "ratio",
                                                            "regex",
                                                            "scoped_allocator",
                                                            "semaphore",
                                                            "set",
                                                            "shared_mutex",
                                                            "source_location",
                                                            "span",
                                                            "sstream",
                                                            "stack",
                                                            "stdexcept",
                                                            "stop_token",
                                                            "streambuf",
                                                            "string",
                                                            "string_view",
                                                            "syncstream",
                                                            "system_error",
                                                            "thread",
                                                            "tuple",
                                                            "type_traits",
                                                            "typeindex",
                                                            "typeinfo",
                                                            "unordered_map",
                                                            "unordered_set",
                                                            "utility",
                                                            "valarray",
                                                            "variant",
                                                            "vector",
                                                            "version"};

// The other libraries an angle-bracket include may name, each with the
// folders that use it; a header of none of them is refused everywhere.
struct Library {
  const char* Name;
  std::vector<std::string> Headers;  // a name ending in '/' stands for every header under it
  std::vector<std::string> Places;   // path prefixes of the files that may include it
};
// The places are prefixes of paths, not areas, so a permission can be narrower than an area:
// libpng is open to "tools/common/" but not to "tools/pack/". A header must be listed here or in
// StandardHeaders before any file can include it.
const std::vector<Library>& Libraries() {
  static const std::vector<std::string> Logic = {"base/",  "archive/", "graphics/",
                                                 "input/", "reader/",  "shell/"};
  static const std::vector<Library> table = {
      // The benchmarks' floors store and compare as fast as the processor can;
      // the window stores its scaled rows past the cache.
      {"the compiler's vector intrinsics",
       {"emmintrin.h", "immintrin.h"},
       {"base/", "archive/", "graphics/", "input/", "reader/", "shell/", "platform/sdl/", "bench/"}},
      // The cell stores ask the processor for its wide stores, as the compiler's
      // own feature test did.
      {"the compiler's processor query", {"cpuid.h"}, {"graphics/"}},
      {"POSIX",
       {"unistd.h", "fcntl.h", "dirent.h", "dlfcn.h", "iconv.h", "signal.h", "spawn.h", "poll.h", "sys/"},
       {"platform/pc/", "platform/speech/", "platform/host/", "platform/sdl/", "platform/web/",
        "platform/capture/", "tools/", "tests/", "bench/", "fuzz/"}},
      {"the sanitizer's interface", {"sanitizer/"}, {"platform/pc/", "tests/"}},
      {"SDL", {"SDL.h", "SDL_syswm.h"}, {"platform/sdl/"}},
      {"Xlib", {"X11/"}, {"platform/sdl/"}},
      {"espeak-ng", {"espeak-ng/"}, {"platform/speech/"}},
      {"Emscripten", {"emscripten.h", "emscripten/"}, {"platform/web/"}},
      {"libpng",
       {"png.h"},
       {"platform/capture/", "tools/common/", "tools/issue/", "tools/shotcheck/", "tests/",
        "platform/web/tests/"}},
      {"GoogleTest", {"gtest/", "gmock/"}, {"tests/", "platform/sdl/tests/", "platform/web/tests/"}},
      {"Google Benchmark", {"benchmark/"}, {"bench/", "platform/sdl/bench/"}},
  };
  return table;
}

// Finds the first library with a matching header name, or null. "sys/stat.h" falls under "sys/"
// and so belongs to POSIX, while "png.h" must match as a whole. The pointer stays good because it
// points into a static table that does not change.
const Library* LibraryOf(const std::string& header) {
  for (const Library& library : Libraries()) {
    for (const std::string& name : library.Headers) {
      if (name.ends_with('/') ? header.starts_with(name) : header == name) return &library;
    }
  }
  return nullptr;
}

// Why file may not include <header>; "" when it may.
std::string LibraryRefusal(const std::string& file, const std::string& header) {
  // Standard headers are open to every file, so they are settled before the libraries are
  // searched.
  if (StandardHeaders.contains(header)) return "";
  const Library* library = LibraryOf(header);
  if (library == nullptr) return "a header of no library the project knows";
  for (const std::string& place : library->Places) {
    // One matching prefix is enough. For "tests/unit/a_test.cpp" and "unistd.h", the "tests/"
    // among the places of POSIX allows it.
    if (file.starts_with(place)) return "";
  }
  // The file is named by its area: png.h in reader/view.cpp gives "libpng, which reader does not
  // use".
  return std::string(library->Name) + ", which " + NameOf(AreaOf(file)) + " does not use";
}

// The folders the compiler searches for a quoted name after the including
// file's own folder, as the build's include directories give them: the
// project's root, and the shared headers of the tests and the tools.
struct SearchPath {
  // The folders are relative to the root and are tried in order; "" is the root itself.
  const char* Prefix;
  std::vector<std::string> Folders;
};
// The first row whose prefix fits a file is the one that counts, so "tools/issue/" must come
// before "tools/". The last row has an empty prefix that fits every path, so a file of the logic
// is looked up from the root alone. The table has to follow the build's include directories, or
// names would resolve here to other files than in the build.
const std::vector<SearchPath>& SearchPaths() {
  static const std::vector<std::string> TestFolders = {"", "tests/support", "tools/common", "tools/pack"};
  static const std::vector<SearchPath> table = {
      {"tests/", TestFolders},
      {"bench/", TestFolders},
      {"fuzz/", TestFolders},
      {"platform/sdl/tests/", TestFolders},
      {"platform/sdl/bench/", TestFolders},
      {"platform/web/tests/", TestFolders},
      {"tools/issue/", {"", "tools/pack", "tools/picgen", "tools/common"}},
      {"tools/", {"", "tools/common"}},
      {"", {""}},
  };
  return table;
}

// The file a quoted include of file names, relative to root; "" when the
// compiler would find none.
std::string ResolveQuoted(const fs::path& root, const std::string& file, const std::string& name) {
  // The folder of the including file comes first, as compilers do it for quoted names.
  const fs::path own = fs::path(file).parent_path() / name;
  // The normal form folds "..": "tools/issue/../common/encode.h" becomes "tools/common/encode.h".
  // Without it the area would be judged by the wrong prefix. Only a regular file counts, so a
  // folder of that name is passed over.
  if (fs::is_regular_file(root / own)) return own.lexically_normal().generic_string();
  for (const SearchPath& search : SearchPaths()) {
    if (!file.starts_with(search.Prefix)) continue;
    // The first folder that holds the name wins, which decides between headers of the same name:
    // for tools/issue/ the pcx_writer.h of tools/picgen is taken.
    for (const std::string& folder : search.Folders) {
      const fs::path candidate = fs::path(folder) / name;
      if (fs::is_regular_file(root / candidate)) return candidate.lexically_normal().generic_string();
    }
    // Only the first fitting row is used. Going on would give a file in tools/issue/ the folders
    // of the later rows as well.
    break;
  }
  return "";
}

// One refused include. The text serves both as the failure message and as the key by which the
// findings are sorted.
struct Violation {
  std::string File;
  int Line;
  std::string Included;
  std::string Text() const { return File + ":" + std::to_string(Line) + ": includes " + Included; }
};

// The bracket ('<' or '"') and the name of an include line; false for any
// other line.
bool ParseInclude(const std::string& line, char& opening, std::string& name) {
  // Blanks may stand before the '#' and after it, so "  #  include" is recognised as well.
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  // Compares just seven characters; what follows them is left to the bracket check below.
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  // The blanks before the bracket may be missing, as in "#include<set>". "#include_next <set>" has
  // '_' at this point and is no match, nor is an include that names a macro.
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '<' && line[at] != '"')) return false;
  opening = line[at];
  // The closing sign depends on the opening one, so anything after the name, such as a comment, is
  // left out.
  size_t close = line.find(opening == '<' ? '>' : '"', at + 1);
  if (close == std::string::npos) return false;
  // The length leaves out both signs: in "#include <set>" they stand at 9 and 13, and 13 - 9 - 1
  // gives the three letters of "set".
  name = line.substr(at + 1, close - at - 1);
  return true;
}

// The extension includes its dot and is compared with regard to case; files with other endings are
// not searched.
bool IsSource(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// Judges by the first part of the path alone: "build-x/reader" is skipped, "reader/build" is not.
// The path must not be empty, which holds for what a walk below the root finds.
bool Skipped(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  return first.starts_with("build") || first.starts_with(".") || first == "node_modules";
}

// Why file may include the quoted name not; "" when it may.
std::string QuotedRefusal(const fs::path& root, const std::string& file, const std::string& name) {
  // Judges the file that the compiler would take, not the name as written: "encode.h" alone says
  // nothing about its area.
  const std::string resolved = ResolveQuoted(root, file, name);
  if (resolved.empty()) return "a file the compiler would not find";
  const Area from = AreaOf(file);
  const Area to = AreaOf(resolved);
  // Allowed says yes to two equal areas, so without the first condition files of unknown folders
  // could include each other.
  if (from != Area::Unknown && Allowed(from, to)) return "";
  return resolved + ": " + NameOf(from) + " may not include " + NameOf(to);
}

// Walks the tree, takes each source line by line and asks LibraryRefusal or QuotedRefusal about
// every include, by its bracket. The lines are read as text, without a preprocessor, so an include
// in a branch that the build leaves out counts too.
std::vector<Violation> FindViolations(const fs::path& root) {
  std::vector<Violation> found;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory() && Skipped(relative)) {
      // Keeps the walk from entering the folder; the continue alone would pass over the folder's
      // own entry but still visit its contents.
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsSource(it->path())) continue;
    // The generic form has forward slashes on every system, as the prefixes in the tables do.
    const std::string file = relative.generic_string();
    std::ifstream in(it->path());
    std::string line;
    // The number goes up in the loop header, so lines left by the continue below are counted as
    // well.
    for (int number = 1; std::getline(in, line); ++number) {
      char opening = 0;
      std::string name;
      if (!ParseInclude(line, opening, name)) continue;
      // An angle bracket is checked against the libraries and a quote against the areas, so a
      // quoted library header would be refused as a file not found.
      const std::string refusal =
          opening == '<' ? LibraryRefusal(file, name) : QuotedRefusal(root, file, name);
      if (!refusal.empty()) found.push_back({file, number, name + " (" + refusal + ")"});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Violation& a, const Violation& b) { return a.Text() < b.Text(); });
  return found;
}

TEST(IncludeRule, EveryIncludeOfTheTreeGoesDownward) {
  // Adds a failure for each finding instead of stopping at the first, so one run lists them all.
  // The root of the tree comes from a macro that the build has to define.
  for (const Violation& violation : FindViolations(KALVOR_SOURCE_DIR)) ADD_FAILURE() << violation.Text();
}

// Following the allowed directions from any area never comes back to it, so
// the folders can hold no include cycle.
TEST(IncludeRule, TheAllowedDirectionsHaveNoCycle) {
  const auto& table = AllowedDirections();
  for (const Direction& start : table) {
    // Starts from what the area may include, not from the area itself; meeting it again is then
    // proof of a cycle.
    std::vector<Area> pending(start.MayInclude.begin(), start.MayInclude.end());
    std::vector<Area> seen;
    while (!pending.empty()) {
      Area next = pending.back();
      pending.pop_back();
      // Stands before the check for areas already seen, so that no way back to the start can be
      // passed over.
      ASSERT_NE(next, start.From) << NameOf(start.From) << " can reach itself";
      // Each area is followed only once. This also ends the search when there is a cycle that does
      // not pass through the start; the loop finds that one when it starts from an area inside it.
      if (std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
      seen.push_back(next);
      for (const Direction& direction : table) {
        // Adds everything the area may include. An area that may include nothing, as
        // PlatformInterface, adds nothing, so the list runs dry.
        if (direction.From == next)
          pending.insert(pending.end(), direction.MayInclude.begin(), direction.MayInclude.end());
      }
    }
  }
}

// Builds a small source tree in a temporary folder, on which the rule can be seen to fail without
// touching the real one. Paths given to Write are relative to that root.
class IncludeRuleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name holds only the process id, so the tests of this fixture share it within one
    // process; clearing it before and after each keeps them apart.
    root = fs::temp_directory_path() / ("include_rule_" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& path, const std::string& text) {
    // Also makes the root itself, which SetUp only clears.
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
  fs::path root;
};

// Writes files with allowed and forbidden includes side by side. The result must match exactly, so
// an allowed include that gets reported fails the test just as a forbidden one that is missed.
TEST_F(IncludeRuleFixture, NamesTheFileAndLineOfEachForbiddenInclude) {
  for (const char* header :
       {"platform/platform.h", "platform/pc/machine.h", "platform/web/canvas.h", "base/pstring.h",
        "reader/markup.h", "shell/program.h", "tests/support/fixture.h", "tools/common/encode.h",
        "tools/picgen/pcx_writer.h", "tests/support/pcx_writer.h"}) {
    // The headers include nothing, so they add no findings; they have to exist for the quoted
    // names to resolve.
    Write(header, "#pragma once\n");
  }
  // Both includes are allowed, one as a standard header and one as a step from base down to the
  // platform's interface, so this file is not in the list below.
  Write("base/strings.h", "#pragma once\n#include <string>\n#include \"platform/platform.h\"\n");
  Write("archive/directory.cpp", "#include \"base/strings.h\"\n\n  #  include \"reader/markup.h\"\n");
  // Split, so that a search of the tree for SDL includes passes this string by.
  Write("graphics/font.cpp",
        "#include \"shell/program.h\"\n#include <"
        "SDL.h>\n");
  // Libraries by their headers: only the standard library and the intrinsics in the logic.
  Write("reader/view.cpp",
        "#include <png.h>\n#include <emscripten.h>\n#include <vector>\n#include <emmintrin.h>\n");
  // Two refusals for two reasons: fixture.h lies in a folder that is not searched for the logic,
  // while machine.h is found but belongs to an area that reader may not include.
  Write("reader/page.cpp", "#include \"fixture.h\"\n#include \"platform/pc/machine.h\"\n");
  // The parts of platform/ are areas of their own.
  Write("platform/pc/dos.cpp", "#include \"base/pstring.h\"\n");
  Write("platform/pc/video.cpp", "#include \"platform/platform.h\"\n#include \"platform/web/canvas.h\"\n");
  // A quoted name is looked for beside the file first, then where the compiler looks.
  Write("tools/picgen/writer.cpp", "#include \"encode.h\"\n#include \"pcx_writer.h\"\n");
  Write("tools/issue/picture.cpp", "#include \"pcx_writer.h\"\n#include \"fixture.h\"\n");
  // The full path is found from the root, so here it is the direction from tools to tests that is
  // refused, while reader/markup.h is allowed.
  Write("tools/pack/main.cpp", "#include \"tests/support/fixture.h\"\n#include \"reader/markup.h\"\n");
  // Nothing here is refused: both headers lie in folders searched for tests, which may include
  // tools, and POSIX is open to them.
  Write("tests/unit/a_test.cpp", "#include \"pcx_writer.h\"\n#include \"encode.h\"\n#include <unistd.h>\n");
  // This include would be refused in reader/, but the folder starts with "build", so it is never
  // read.
  Write("build-x/reader/any.cpp", "#include \"shell/program.h\"\n");
  std::vector<std::string> found;
  for (const Violation& violation : FindViolations(root))
    found.push_back(violation.File + ":" + std::to_string(violation.Line));
  // Only file and line are compared, so the wording of the refusals can change freely. The order
  // is that of the sorted findings.
  const std::vector<std::string> expected = {
      "archive/directory.cpp:3", "graphics/font.cpp:1",       "graphics/font.cpp:2",  "platform/pc/dos.cpp:1",
      "platform/pc/video.cpp:2", "reader/page.cpp:1",         "reader/page.cpp:2",    "reader/view.cpp:1",
      "reader/view.cpp:2",       "tools/issue/picture.cpp:2", "tools/pack/main.cpp:1"};
  EXPECT_EQ(found, expected);
}

// The same header name lies in two folders, so the result shows which search list was used. The
// files are empty, as only their being there matters.
TEST_F(IncludeRuleFixture, ResolvesAQuotedNameAsTheCompilerDoes) {
  Write("tools/picgen/pcx_writer.h", "");
  Write("tests/support/pcx_writer.h", "");
  Write("tools/common/encode.h", "");
  Write("tools/issue/own.h", "");
  // Found beside the including file, before any search folder is tried.
  EXPECT_EQ(ResolveQuoted(root, "tools/issue/picture.cpp", "own.h"), "tools/issue/own.h");
  // Its list holds tools/picgen but not tests/support; for the test file below it is the other way
  // round.
  EXPECT_EQ(ResolveQuoted(root, "tools/issue/picture.cpp", "pcx_writer.h"), "tools/picgen/pcx_writer.h");
  EXPECT_EQ(ResolveQuoted(root, "tests/unit/a_test.cpp", "pcx_writer.h"), "tests/support/pcx_writer.h");
  EXPECT_EQ(ResolveQuoted(root, "tools/picgen/writer.cpp", "encode.h"), "tools/common/encode.h");
  // A file of the logic is searched for from the root only, so the bare name is not found although
  // tools/common has it.
  EXPECT_EQ(ResolveQuoted(root, "reader/page.cpp", "encode.h"), "");
}

}  // namespace
