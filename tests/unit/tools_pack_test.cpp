// The packer as issue authors run it: refusals, the archive bytes, the page
// counts, the slot placeholders and the rewrite-only-on-change rule.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pcx_encode.h"
#include "tests/support/fixture_archive.h"

namespace {

using Files = std::map<std::string, std::string>;

std::vector<std::string> RequiredPictures() {
  std::vector<std::string> names = {"INTRO.PCX", "BIZTOS.PCX"};
  for (char n = '1'; n <= '6'; ++n) {
    names.push_back(std::string("GOMB") + n + "BE.PCX");
    names.push_back(std::string("GOMB") + n + "KI.PCX");
  }
  names.push_back("MENUKEP.PCX");
  return names;
}

// The smallest issue the packer takes: the rows the program opens by name.
struct IssueSpec {
  // Manifest rows in the order they are written. A row is a bare name or a name followed by "slot
  // SIZE", so the name has to be cut out before it can be looked up in files.
  std::vector<std::string> lines;
  // Bytes by bare name. A row may have no entry here: for a slot row the packer then makes a
  // placeholder, for any other row the file is missing and the issue is refused.
  Files files;
};

// Gives twenty rows: the fifteen pictures, three texts and two slots. The slots get no file on
// purpose, so that a plain run also goes through the placeholders.
IssueSpec BaseIssue() {
  IssueSpec spec;
  for (const std::string& name : RequiredPictures()) {
    spec.lines.push_back(name);
    // These bytes are no real picture, and the packer still takes them. Tests that need its check
    // of the row width build a proper header with PictureWithRows instead.
    spec.files[name] = "picture " + name;
  }
  for (const char* name : {"IMPRESUM.TXT", "HELP.TXT", "FOMENU.TXT"}) {
    spec.lines.push_back(name);
    spec.files[name] = std::string(name) + "\r\nbody\r\n";
  }
  // Two before the end falls between IMPRESUM.TXT and HELP.TXT. The insert has to come before
  // SEARCH.TXT is appended, or the position would shift by one row.
  spec.lines.insert(spec.lines.end() - 2, "BOOKMARK.TXT slot 1147");
  // Must stay the last row, since the packer refuses an issue where anything follows it. For the
  // same reason the tests add their own rows at the front, and they change this row through
  // lines.back().
  spec.lines.push_back("SEARCH.TXT slot 113");
  return spec;
}

std::string WriteIssue(const IssueSpec& spec) {
  std::string folder = MakeTempFolder();
  std::string manifest = "# test issue\n";
  for (const std::string& line : spec.lines) manifest += line + "\n";
  WriteHostFile(folder + "/manifest.txt", manifest);
  for (const auto& [name, bytes] : spec.files) WriteHostFile(folder + "/" + name, bytes);
  return folder;
}

struct PackRun {
  // Stays at -1 when the packer did not end by a normal exit, so a crash is not taken for the
  // refusal code 1.
  int exitCode = -1;
  std::string errors;
  std::string archive;  // paths of the outputs
  std::string source;
  std::string listing;
};

// Runs the real program through the shell and collects what it left behind. The outputs go to a
// folder requested for this call alone, so a test that finds no archive afterwards knows that this
// run wrote none.
PackRun Pack(const std::string& folder, const std::string& options = "") {
  PackRun run;
  std::string out = MakeTempFolder();
  run.archive = out + "/kalvor02.DAT";
  run.source = out + "/directory.cpp";
  run.listing = out + "/listing.txt";
  // The options are pasted in unquoted. A caller whose value is empty or holds a space must put
  // the shell quotes around it itself.
  std::string command = std::string(KALVOR_PACK_EXE) + " " + options + " --listing=" + run.listing + " '" +
                        folder + "' " + run.archive + " " + run.source + " 2> " + out + "/errors.txt";
  // std::system returns a wait status and not the exit code, so the code has to be unpacked with
  // the macros of sys/wait.h.
  int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = ReadHostFile(out + "/errors.txt");
  return run;
}

// One line of the listing without its leading index. Offset and size are in bytes within the
// archive, and pages is 0 for entries that are not texts.
struct ListedRow {
  std::string name;
  long offset = 0;
  long size = 0;
  long pages = 0;
};

// Each line is split at blanks into index, name, offset, size and pages; the index is read only to
// step over it. Rows are keyed by name, so two lines with the same name would leave a single
// entry.
std::map<std::string, ListedRow> ReadListing(const std::string& path) {
  std::map<std::string, ListedRow> rows;
  std::istringstream lines(ReadHostFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    ListedRow row;
    int index = 0;
    fields >> index >> row.name >> row.offset >> row.size >> row.pages;
    rows[row.name] = row;
  }
  return rows;
}

// Undoes the scrambling by XOR with the same key byte, which is its own inverse: with 0xA7, 0x41
// is stored as 0xE6 and comes back as 0x41. The key 0 leaves the bytes as they are.
std::string Plain(const std::string& scrambled, uint8_t key) {
  std::string plain = scrambled;
  for (char& c : plain) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return plain;
}

// Each case spoils a fresh BaseIssue in one way, so the refusal can only come from that edit. The
// message must name the row at fault, and neither output may exist afterwards.
TEST(Pack, RefusesBadIssuesNamingTheRow) {
  struct Case {
    const char* what;
    std::function<void(IssueSpec&)> edit;
    const char* named;  // what the message must name
  };
  // The inner lambda copies the line, because it runs long after this call has returned. The row
  // goes to the front so that SEARCH.TXT stays last and the issue does not break a second rule.
  auto add = [](std::string line) { return [line](IssueSpec& s) { s.lines.insert(s.lines.begin(), line); }; };
  // Also supplies a file for the name, so that the refusal is about the name itself and not about
  // a missing file.
  auto addFile = [](std::string name) {
    return [name](IssueSpec& s) {
      s.lines.insert(s.lines.begin(), name);
      s.files[name] = "x";
    };
  };
  const Case cases[] = {
      {"a lower-case name", addFile("intro2.pcx"), "intro2.pcx"},
      {"a name longer than 12", addFile("ABCDEFGH.PCXX"), "ABCDEFGH.PCXX"},
      {"a base of nine", addFile("ABCDEFGHI.PC"), "ABCDEFGHI.PC"},
      {"two dots", addFile("A.B.C"), "A.B.C"},
      {"a trailing dot", addFile("ABC."), "ABC."},
      {"a quote the markup cannot name", addFile("A'B.PCX"), "A'B.PCX"},
      {"a command name", addFile("_EXIT"), "_EXIT"},
      {"the archive's name", addFile("KALVOR02.DAT"), "KALVOR02.DAT"},
      {"the settings file's name", addFile("KALVOR02.CFG"), "KALVOR02.CFG"},
      {"the settings file's new file", addFile("KALVOR02.$$$"), "KALVOR02.$$$"},
      {"the folder of the save of all articles", addFile("SAVED.2"), "SAVED.2"},
      {"a duplicate", add("HELP.TXT"), "HELP.TXT"},
      {"a missing file", add("NOFILE.PCX"), "NOFILE.PCX"},
      {"a missing required row", [](IssueSpec& s) { std::erase(s.lines, std::string("GOMB3KI.PCX")); },
       "GOMB3KI.PCX"},
      {"the search slot not last",
       [](IssueSpec& s) {
         // A valid name with a file of its own; its only fault is that it stands after SEARCH.TXT.
         // The message is expected to name the slot, not the new row.
         s.lines.push_back("LAST.PCX");
         s.files["LAST.PCX"] = "p";
       },
       "SEARCH.TXT"},
      {"a slot file of the wrong size",
       [](IssueSpec& s) { s.files["BOOKMARK.TXT"] = std::string(1146, ' '); }, "BOOKMARK.TXT"},
      {"a slot on another row", add("EXTRA.TXT slot 100"), "EXTRA.TXT"},
      {"a bookmarks slot too small for its page",
       [](IssueSpec& s) {
         // The manifest size is lowered here and no file is given, unlike the case of the wrong
         // file size above, where the row keeps 1147 and the file has 1146 bytes.
         std::replace(s.lines.begin(), s.lines.end(), std::string("BOOKMARK.TXT slot 1147"),
                      std::string("BOOKMARK.TXT slot 1146"));
       },
       "BOOKMARK.TXT"},
      {"a search slot without room", [](IssueSpec& s) { s.lines.back() = "SEARCH.TXT slot 1"; },
       "SEARCH.TXT"},
      {"a size that is no number", [](IssueSpec& s) { s.lines.back() = "SEARCH.TXT slot 12x"; },
       "SEARCH.TXT"},
      // Refused before the placeholder is made, not by running out of memory.
      {"a slot beyond 32-bit offsets", [](IssueSpec& s) { s.lines.back() = "SEARCH.TXT slot 3000000000"; },
       "SEARCH.TXT): 3000000000 bytes from offset"},
      {"a slot that would end beyond 32-bit offsets",
       [](IssueSpec& s) { s.lines.back() = "SEARCH.TXT slot 2147483647"; }, "SEARCH.TXT): 2147483647 bytes"},
      {"a line of another form", add("HELP2.TXT is here"), "HELP2.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IssueSpec spec = BaseIssue();
    c.edit(spec);
    PackRun run = Pack(WriteIssue(spec));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(run.archive));
    EXPECT_FALSE(std::filesystem::exists(run.source));
  }
}

TEST(Pack, RefusesAFolderWithoutManifestAndABadKey) {
  PackRun run = Pack(MakeTempFolder());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.errors.find("manifest.txt"), std::string::npos);
  const std::string folder = WriteIssue(BaseIssue());
  // Covers a value just above one byte, a sign, an empty value, a prefix without digits, a digit
  // that is not hexadecimal, hexadecimal digits without the prefix, and a blank between digits.
  for (const char* key : {"256", "0x100", "-1", "", "0x", "0x1G", "A7", "12 3"}) {
    SCOPED_TRACE(key);
    // The quotes enclose the whole option, so that the empty value and the one with a blank reach
    // the packer as a single argument.
    run = Pack(folder, std::string("'--key=") + key + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(run.archive));
  }
}

TEST(Pack, TheArchiveIsTheEntriesBackToBackScrambledWithTheKey) {
  IssueSpec spec = BaseIssue();
  spec.lines.insert(spec.lines.begin(), {"ALL.BIN", "EMPTY.ZIP"});
  std::string all;
  // Every byte value occurs in the entry, and it is stored twice over, so a scrambling that went
  // wrong for one value or depended on the position would show.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  spec.files["ALL.BIN"] = all + all;
  // An entry of no bytes still gets its row: its size is 0 and the next row starts at the same
  // offset.
  spec.files["EMPTY.ZIP"] = "";
  struct Key {
    const char* text;
    uint8_t value;
  };
  // The spellings a key may have. "010" is decimal ten and not octal eight, "90" is decimal for
  // 0x5A, and the prefix and digits may be in either case.
  for (const Key& k :
       {Key{"0xA7", 0xA7}, Key{"0", 0x00}, Key{"90", 0x5A}, Key{"010", 10}, Key{"0Xff", 0xFF}}) {
    SCOPED_TRACE(k.text);
    const uint8_t key = k.value;
    PackRun run = Pack(WriteIssue(spec), std::string("--key=") + k.text);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::string plain = Plain(ReadHostFile(run.archive), key);
    std::map<std::string, ListedRow> rows = ReadListing(run.listing);
    ASSERT_EQ(rows.size(), spec.lines.size());
    long end = 0;
    // Walks the rows in manifest order with end as the running sum of the sizes. Each offset must
    // equal the sum so far, which rules out gaps, overlaps and reordering.
    for (const std::string& line : spec.lines) {
      std::string name = line.substr(0, line.find(' '));
      const ListedRow& row = rows[name];
      EXPECT_EQ(row.offset, end) << name;
      // Slots without a file have no bytes to compare with, but their size still counts in the
      // running sum.
      if (spec.files.contains(name)) {
        EXPECT_EQ(plain.substr(static_cast<size_t>(row.offset), static_cast<size_t>(row.size)),
                  spec.files[name]);
      }
      end = row.offset + row.size;
    }
    // Nothing may follow the last entry, so the archive has neither a trailer nor padding.
    EXPECT_EQ(static_cast<long>(plain.size()), end);
    char keyText[8];
    std::snprintf(keyText, sizeof keyText, "0x%02X", key);
    // The source gives the key as two upper-case hexadecimal digits, however it was spelled on the
    // command line: "90" appears as 0x5A.
    EXPECT_NE(ReadHostFile(run.source).find(std::string("ArchiveKey = ") + keyText + ";"), std::string::npos);
  }
}

std::string Lines(int count, const std::string& end = "\r\n") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + (i < count ? "\r\n" : end);
  return text;
}

// The title line is not counted and the rest is cut into pages of 18 lines: 18 lines make 1 page,
// 19 make 2, 36 still 2 and 37 make 3. A text with no body counts as 1 page.
TEST(Pack, CountsTheEighteenLinePagesOfEachText) {
  struct Case {
    const char* name;
    std::string bytes;
    long pages;
  };
  // The three texts with a CR inside markup have 17 lines and then two more, 19 in all, hence 2
  // pages. In COLOUR.TXT a colour command with no visible character after 18 full lines is enough
  // to open page 2. Entries not named .TXT count 0 whatever they hold.
  const Case cases[] = {
      {"NOCR.TXT", "only a title", 1},
      {"TITLE.TXT", "title\r\n", 1},
      {"ONE.TXT", "t\r\n" + Lines(1), 1},
      {"FULL.TXT", "t\r\n" + Lines(18), 1},
      {"FULLOPEN.TXT", "t\r\n" + Lines(18, ""), 1},
      {"NINETEEN.TXT", "t\r\n" + Lines(19), 2},
      {"OPEN19.TXT", "t\r\n" + Lines(19, ""), 2},
      {"THIRTY6.TXT", "t\r\n" + Lines(36), 2},
      {"THIRTY7.TXT", "t\r\n" + Lines(37), 3},
      // A CR inside a link target leaves the link unclosed and ends its
      // line, as the reader takes it; so does one after a lone escape.
      {"LINKCR.TXT", "t\r\n" + Lines(17) + "\xEF'A\r\nB.TXT'x\xEF\xEF\r\n", 2},
      {"PICCR.TXT", "t\r\n" + Lines(17) + "\xEF\"A\r\nB.PCX\"\r\n", 2},
      {"ESCCR.TXT", "t\r\n" + Lines(17) + "a\xEF\r\nb\r\n", 2},
      {"COLOUR.TXT",
       "t\r\n" + Lines(18) +
           "\xEF"
           "4",
       2},
      {"PIC.PCX", "t\r\n" + Lines(40), 0},
      {"DATA.ZIP", "t\r\n" + Lines(40), 0},
  };
  IssueSpec spec = BaseIssue();
  for (const Case& c : cases) {
    spec.lines.insert(spec.lines.begin(), c.name);
    spec.files[c.name] = c.bytes;
  }
  PackRun run = Pack(WriteIssue(spec));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::map<std::string, ListedRow> rows = ReadListing(run.listing);
  for (const Case& c : cases) EXPECT_EQ(rows[c.name].pages, c.pages) << c.name;
}

// The placeholder is the row's own name followed by line ends, fitted to the slot. At 16 bytes the
// ten characters of the name and three line ends fit exactly, at 17 a space follows the name, at 5
// the name is cut to three letters, and at 2 only the line end is left.
TEST(Pack, WritesPlaceholdersOfExactlyTheSlotSize) {
  struct Case {
    long size;
    std::string bytes;
  };
  const Case cases[] = {
      {2, "\r\n"},
      {5, "SEA\r\n"},
      {16, "SEARCH.TXT\r\n\r\n\r\n"},
      {17, "SEARCH.TXT \r\n\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    IssueSpec spec = BaseIssue();
    spec.lines.back() = "SEARCH.TXT slot " + std::to_string(c.size);
    PackRun run = Pack(WriteIssue(spec));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ListedRow row = ReadListing(run.listing)["SEARCH.TXT"];
    EXPECT_EQ(row.size, c.size);
    // No length is given to substr because SEARCH.TXT is the last entry; the comparison therefore
    // also fails if anything comes after the slot.
    EXPECT_EQ(Plain(ReadHostFile(run.archive), 0xA7).substr(static_cast<size_t>(row.offset)), c.bytes);
  }
  // A slot file of the right size is taken as it is.
  IssueSpec spec = BaseIssue();
  // Seven bytes and 106 dashes make the 113 bytes that BaseIssue gives the slot.
  spec.files["SEARCH.TXT"] = "Keres\r\n" + std::string(106, '-');
  PackRun run = Pack(WriteIssue(spec));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Plain(ReadHostFile(run.archive), 0xA7).substr(ReadListing(run.listing)["SEARCH.TXT"].offset),
            spec.files["SEARCH.TXT"]);
}

TEST(Pack, RewritesAnOutputOnlyWhenItsContentChanges) {
  IssueSpec spec = BaseIssue();
  std::string folder = WriteIssue(spec);
  PackRun first = Pack(folder);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  std::string out = std::filesystem::path(first.archive).parent_path().string();
  // Packs again into the same two outputs, which Pack cannot do because it asks for a new folder
  // each time.
  auto packInto = [&] {
    std::string command =
        std::string(KALVOR_PACK_EXE) + " '" + folder + "' " + first.archive + " " + first.source;
    return std::system(command.c_str());
  };
  // The outputs are dated a day back, so a rewrite shows as a changed time even when the runs
  // follow each other within one tick of the file clock.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::filesystem::last_write_time(first.archive, old);
  std::filesystem::last_write_time(first.source, old);
  ASSERT_EQ(packInto(), 0);
  EXPECT_EQ(std::filesystem::last_write_time(first.archive), old);
  EXPECT_EQ(std::filesystem::last_write_time(first.source), old);
  // A changed picture changes the archive and the offsets behind it.
  WriteHostFile(folder + "/INTRO.PCX", "a longer picture than before");
  // INTRO.PCX is the first row and grows from 17 to 28 bytes, so the entries behind it move by 11.
  // That is why the directory source must be rewritten as well as the archive.
  ASSERT_EQ(packInto(), 0);
  EXPECT_NE(std::filesystem::last_write_time(first.archive), old);
  EXPECT_NE(std::filesystem::last_write_time(first.source), old);
}

// A picture file whose header says width pixels and rows of bytesPerLine.
std::string PictureWithRows(uint16_t width, uint16_t bytesPerLine) {
  // The window's right edge is inclusive, so a width of 61 is stored as 60; top and bottom are
  // both 0, which makes a picture one row high.
  std::string header = PcxHeader(0, 0, static_cast<uint16_t>(width - 1), 0);
  // Bytes per row, low byte first. Setting it apart from the width is what lets the test build
  // rows that do not match.
  header[66] = static_cast<char>(bytesPerLine & 0xFF);
  header[67] = static_cast<char>(bytesPerLine >> 8);
  // One row of literal bytes, then the marker 0x0C and 768 bytes of palette, the usual tail of a
  // 256-colour PCX file.
  return header + std::string(bytesPerLine, '\x01') + '\x0C' + std::string(768, '\0');
}

TEST(Pack, RefusesPicturesWhoseRowsTheProgramWouldShear) {
  struct Case {
    uint16_t width;
    uint16_t bytesPerLine;
    bool packed;
  };
  // A row is accepted when its length is the width rounded up to an even number: 61 needs 62, 64
  // needs 64 and 639 needs 640. A width of 1 in rows of 1 byte fails for the same reason as 61 in
  // 61.
  const Case cases[] = {
      {61, 62, true},    // an odd row and its one padding byte, as the program reads it
      {64, 64, true},    //
      {61, 61, false},   // what a converter writes that keeps odd rows odd
      {64, 62, false},   // fewer bytes than pixels
      {64, 66, false},   // padding the program does not skip
      {1, 1, false},     //
      {639, 640, true},  //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " pixels in rows of " + std::to_string(c.bytesPerLine));
    IssueSpec spec = BaseIssue();
    spec.lines.insert(spec.lines.begin(), "FOTO.PCX");
    spec.files["FOTO.PCX"] = PictureWithRows(c.width, c.bytesPerLine);
    PackRun run = Pack(WriteIssue(spec));
    if (c.packed) {
      EXPECT_EQ(run.exitCode, 0) << run.errors;
      continue;
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("line 2 (FOTO.PCX)"), std::string::npos) << run.errors;
    // The message must give both numbers, and below also the command that makes a fitting picture,
    // so an issue author can act on it without knowing the format.
    EXPECT_NE(
        run.errors.find(std::to_string(c.bytesPerLine) + " bytes for a width of " + std::to_string(c.width)),
        std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("kalvor02-issue picture IN.png FOTO.PCX"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(run.archive));
  }
}

TEST(Pack, TheTitleLineNamesTheIssueInTheDirectorySource) {
  struct Case {
    const char* line;  // written first in the manifest; empty for none
    const char* literal;
  };
  // Bytes outside plain ASCII, quotes and backslashes appear as three-digit octal escapes of their
  // code page value: á is 0xA0, written \240, and § is 0x9D, written \235. Blanks around the title
  // are dropped, and without a title line the built-in default is written.
  const Case cases[] = {
      {"", "BuiltInIssueTitle[] = \"%[kal-vor]% #02\";"},
      {"title   Saját lap #7  ", "BuiltInIssueTitle[] = \"Saj\\240t lap #7\";"},
      {"\ttitle \"Q\" \\ §", "BuiltInIssueTitle[] = \"\\042Q\\042 \\134 \\235\";"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    IssueSpec spec = BaseIssue();
    if (*c.line) spec.lines.insert(spec.lines.begin(), c.line);
    PackRun run = Pack(WriteIssue(spec));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(ReadHostFile(run.source).find(c.literal), std::string::npos) << ReadHostFile(run.source);
    // The title line is not an entry, so the listing has one row fewer than the manifest has
    // lines.
    EXPECT_EQ(ReadListing(run.listing).size(), spec.lines.size() - (*c.line ? 1 : 0));
  }
  struct Refused {
    const char* lines;
    const char* where;
  };
  // The byte position in the last message counts from the start of the title's text, beginning at
  // 1, and not from the start of the manifest line.
  const Refused refused[] = {
      {"title", "manifest.txt line 2: the title line has no text"},
      {"title   ", "manifest.txt line 2: the title line has no text"},
      {"title ok\ntitle again", "manifest.txt line 3: a second title line (the first is on line 2)"},
      {"title \xE2\x82\xAC uro", "manifest.txt line 2: the title has a character at byte 1"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.lines);
    IssueSpec spec = BaseIssue();
    spec.lines.insert(spec.lines.begin(), r.lines);
    PackRun run = Pack(WriteIssue(spec));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(r.where), std::string::npos) << run.errors;
  }
}

}  // namespace
