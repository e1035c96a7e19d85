// The text converter: readable sources to the exact bytes of issue texts,
// and every refusal with its file and line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/textconv/catalogue.h"
#include "tools/textconv/convert.h"

namespace {

using textconv::Catalogue;
using textconv::Conversion;
using textconv::ConvertText;

// A small issue: two texts, a generated slot, a 4x2-cell picture, a wide
// one, a view picture, and a manifest row whose picture was never built.
Catalogue SmallIssue() {
  Catalogue c;
  // HIANYZIK.PCX is listed here but has no size below. That is how the converter tells a picture
  // not yet built from a name the manifest lacks.
  c.names = {"KAL02-01.TXT", "FOMENU.TXT", "BOOKMARK.TXT", "KIS.PCX",
             "SZELES.PCX",   "NAGY.PCX",   "HIANYZIK.PCX"};
  // Sizes in pixels; a cell is 8 by 16, so KIS.PCX covers 4 columns and 2 lines. 317 pixels need
  // 39.6 columns and count as 40, and the 80 columns of NAGY.PCX exceed the text area, so it can
  // only be linked to.
  c.pictures = {{"KIS.PCX", {32, 32}}, {"SZELES.PCX", {317, 20}}, {"NAGY.PCX", {640, 480}}};
  return c;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// For sources, where a line ends in LF; Crlf below is its counterpart for the expected bytes.
std::string EmptyLines(int n) { return Repeat("\n", n); }
std::string Crlf(int n) { return Repeat("\r\n", n); }

// The source is UTF-8, the expected bytes have one byte for each character. The page count leaves
// out the title, so a text with nothing else has 0 pages.
struct Accepted {
  const char* what;
  std::string source;
  std::string bytes;
  int pages;
};

// A hexadecimal escape in a C++ literal swallows every hexadecimal digit after it. The literals
// are therefore broken between \xEF and a colour digit; joined up, "\xEF4" would be one escape too
// large for a char.
std::vector<Accepted> AcceptedCases() {
  return {
      {"accented letters in the Hungarian code page", "Cím\nÁrvíztűrő tükörfúrógép ŐÖÜÓÚÉÍ\n",
       "C\xA1m\r\n\x8Frv\xA1zt\x96r\x93 t\x81k\x94rf\xA3r\xA2g\x82p \xA7\x99\x9A\x95\x97\x90\x8D\r\n", 1},
      {"the last line gets its line end too", "T\nutolsó", "T\r\nutols\xA2\r\n", 1},
      {"Windows line ends in the source", "T\r\na\r\nb\r\n", "T\r\na\r\nb\r\n", 1},
      {"a title only: no body", "Csak cím\n", "Csak c\xA1m\r\n", 0},
      {"colour commands", "T\n{4}Fej{0} és {2}zöld{5}kék{3}.{0}",
       "T\r\n\xEF"
       "4Fej\xEF"
       "0 \x82s \xEF"
       "2z\x94ld\xEF"
       "5k\x82k\xEF"
       "3.\xEF"
       "0\r\n",
       1},
      {"links to a first page, a page, a picture and the two commands",
       "T\n[[fomenu.txt|Vissza]] [[KAL02-01.TXT:3|harmadik]] [[NAGY.PCX|kép]][[_OPTIONS|o]][[_EXIT|x]]",
       "T\r\n\xEF'FOMENU.TXT'Vissza\xEF\xEF \xEF'KAL02-01.TXT:3'harmadik\xEF\xEF \xEF'NAGY.PCX'k\x82p\xEF\xEF"
       "\xEF'_OPTIONS'o\xEF\xEF\xEF'_EXIT'x\xEF\xEF\r\n",
       1},
      {"a link to a generated slot", "T\n[[BOOKMARK.TXT|Könyvjelzők]]",
       "T\r\n\xEF'BOOKMARK.TXT'K\x94nyvjelz\x93k\xEF\xEF\r\n", 1},
      {"escapes give the characters themselves", "T\n\\{4} \\[[ \\\\ \\]", "T\r\n{4} [[ \\ ]\r\n", 1},
      {"an escaped ]] inside a label", "T\n[[FOMENU.TXT|a\\]\\]b]]", "T\r\n\xEF'FOMENU.TXT'a]]b\xEF\xEF\r\n",
       1},
      {"lone brackets, bars and braces are text", "T\na[b] c|d } ]]", "T\r\na[b] c|d } ]]\r\n", 1},
      {"the title is not markup", "{4}[[X|y]]\\\n", "{4}[[X|y]]\\\r\n", 0},
      {"box drawing, shades and the section sign", "T\n┌─┐│└┘╔═╗║╚╝░▒▓█§",
       "T\r\n\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB\xBA\xC8\xBC\xB0\xB1\xB2\xDB\x9D\r\n", 1},
      {"the symbols of the low bytes", "T\n☺►•", "T\r\n\x01\x10\x07\r\n", 1},
      {"a picture beside text", "T\n{pic kis.pcx}    jobbra\n    alatta\nszabad",
       "T\r\n\xEF\"KIS.PCX\"    jobbra\r\n    alatta\r\nszabad\r\n", 1},
      {"a picture after the spaces that bring it to its column", "T\nbal {pic KIS.PCX}\nbal",
       "T\r\nbal \xEF\"KIS.PCX\"\r\nbal\r\n", 1},
      {"a picture that ends exactly at column 77 and line 18",
       "T" + EmptyLines(16) + "\n" + Repeat(" ", 74) + "{pic KIS.PCX}",
       "T\r\n" + Crlf(16) + Repeat(" ", 74) + "\xEF\"KIS.PCX\"\r\n", 1},
      {"a picture 317 pixels wide covers 40 columns", "T\n{pic SZELES.PCX}" + Repeat(" ", 40) + "x",
       "T\r\n\xEF\"SZELES.PCX\"" + Repeat(" ", 40) + "x\r\n", 1},
      {"78 columns; commands take none", "T\n{4}" + Repeat("x", 76) + "[[FOMENU.TXT|ab]]",
       "T\r\n\xEF"
       "4" +
           Repeat("x", 76) + "\xEF'FOMENU.TXT'ab\xEF\xEF\r\n",
       1},
      {"{newpage} fills the page", "T\na\n{newpage}\nb", "T\r\na\r\n" + Crlf(17) + "b\r\n", 2},
      {"{newpage} on a full page adds nothing", "T" + Repeat("\nx", 18) + "\n{newpage}\nb",
       "T\r\n" + Repeat("x\r\n", 18) + "b\r\n", 2},
      {"{newpage} before any body line adds nothing", "T\n{newpage}  \nb", "T\r\nb\r\n", 1},
      {"the page lines start again on a new page: a picture at the top of page 2",
       "T" + EmptyLines(17) + "\n{newpage}\n{pic KIS.PCX}",
       "T\r\n" + Crlf(17) + Crlf(1) + "\xEF\"KIS.PCX\"\r\n", 2},
      {"a byte-order mark is skipped", "\xEF\xBB\xBFT\na", "T\r\na\r\n", 1},
  };
}

TEST(ConvertText, GivesTheExactBytesOfTheEntry) {
  Catalogue issue = SmallIssue();
  for (const Accepted& c : AcceptedCases()) {
    // The file name serves only the messages; the converter gets the text itself, so these cases
    // need no files.
    Conversion r = ConvertText("cikk.txt", c.source, issue);
    // Stops at the first text that is refused, since comparing its bytes would only hide the
    // reason printed here.
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
    EXPECT_EQ(r.bytes, c.bytes) << c.what;
    EXPECT_EQ(r.pages, c.pages) << c.what;
  }
}

// A source with a single fault, with the line and the part of the message that must point at it.
struct Refused {
  const char* what;
  std::string source;
  int line;
  const char* reason;  // a part of the message after "FILE:LINE: "
};

// Each link shows a single letter, so ten of them take only ten columns and a page can reach the
// link limit without breaking the width limit.
std::string Links(int n) { return Repeat("[[FOMENU.TXT|a]]", n); }
// 18 body lines holding 150 links.
std::string PageOf150Links() { return Repeat("\n" + Links(10), 15) + "\n\n\n"; }
// A picture command takes no columns itself, so four spaces after each one keep its cells blank
// and move on to the next. Nineteen take 76 columns; a twentieth would pass column 77 and has to
// go on another line.
std::string Pictures(int n) { return Repeat("{pic KIS.PCX}    ", n); }

std::vector<Refused> RefusedCases() {
  std::string many_links;
  for (int i = 0; i < 15; ++i) many_links += "\n" + Links(10);  // 150 links on lines 2..16
  return {
      {"an empty file has no title", "", 1, "title"},
      {"a character outside the character set", "T\nez õ rossz", 2,
       "'õ' (U+00F5) is not in the character set"},
      {"a typographic dash", "T\nok\na – b", 3, "U+2013"},
      {"a character outside the set in the title", "Cím – alcím\n", 1, "not in the character set"},
      {"a tab", "T\na\tb", 2, "tab"},
      {"a raw control character", "T\na\x1B[1mb", 2, "(U+001B) is not in the character set"},
      {"the escape byte as a character", "T\nA ∩ B", 2, "markup escape"},
      {"a character that stands for a line end", "T\nhang ♪", 2, "line end"},
      {"a character that stands for the skipped byte", "Nyíl →\n", 1, "line end or skips"},
      {"not UTF-8", "T\nhib\xE1s", 2, "UTF-8"},
      {"a body line of 79 columns", "T\n" + Repeat("x", 79), 2, "79 columns, at most 78"},
      {"commands take no columns, labels do", "T\n{2}" + Repeat("x", 77) + "[[FOMENU.TXT|ab]]", 2,
       "79 columns"},
      {"a title of 61 characters", Repeat("c", 61) + "\nx", 1, "61 characters, at most 60"},
      {"a label split over two lines", "T\n[[FOMENU.TXT|Vissza a\nfőmenübe]]", 2, "closing ]]"},
      {"a link without a label", "T\n[[FOMENU.TXT]]", 2, "without a label"},
      {"a link with an empty label", "T\n[[FOMENU.TXT|]]", 2, "empty label"},
      {"a link without a target", "T\n[[|x]]", 2, "without a target"},
      {"a link to a name outside the manifest", "T\n[[KAL02-99.TXT|x]]", 2,
       "KAL02-99.TXT is not a row of the manifest"},
      {"a link page that is not a number", "T\n[[KAL02-01.TXT:2a|x]]", 2, "not a page number"},
      {"a link to page 0", "T\n[[KAL02-01.TXT:0|x]]", 2, "not a page number"},
      {"a page of a picture", "T\n[[NAGY.PCX:2|x]]", 2, "only a text has pages"},
      {"a command inside a label", "T\n[[FOMENU.TXT|{4}x]]", 2, "inside a link label"},
      {"a link inside a label", "T\n[[FOMENU.TXT|a [[KAL02-01.TXT|b]]", 2, "link inside a link label"},
      {"151 links on a page", "T" + many_links + "\n\n" + Links(1), 18, "more than 150 links"},
      {"a picture outside the manifest", "T\n{pic NINCS.PCX}", 2, "NINCS.PCX is not a row of the manifest"},
      {"a picture that was not built", "T\n{pic HIANYZIK.PCX}", 2, "has not been built"},
      {"a picture command naming a text", "T\n{pic KAL02-01.TXT}", 2, "not a PCX entry"},
      {"a picture over text on its first line", "T\n{pic KIS.PCX}   x", 2,
       "covers text at page line 1, column 3"},
      {"a picture over text on its last line", "T\n\n{pic KIS.PCX}\n   y", 3,
       "covers text at page line 3, column 3"},
      {"a picture over a link label", "T\n{pic KIS.PCX}\n[[FOMENU.TXT|z]]", 2, "covers text"},
      {"a picture past column 77", "T\n" + Repeat(" ", 75) + "{pic KIS.PCX}", 2, "runs past column 77"},
      {"a picture 317 pixels wide covers column 39", "T\n{pic SZELES.PCX}" + Repeat(" ", 39) + "x", 2,
       "covers text at page line 1, column 39"},
      {"a picture wider than the text area", "T\n{pic NAGY.PCX}", 2, "runs past column 77"},
      {"a picture past line 18", "T" + EmptyLines(18) + "{pic KIS.PCX}", 19, "runs past line 18"},
      {"two pictures on the same cells", "T\n{pic KIS.PCX}  {pic KIS.PCX}", 2,
       "overlaps picture KIS.PCX of line 2"},
      {"21 pictures on a page", "T\n" + Pictures(19) + "\n\n" + Pictures(2), 4, "more than 20 pictures"},
      {"{newpage} inside a line", "T\nszöveg {newpage}", 2, "line of its own"},
      {"colour 1", "T\n{1}x", 2, "{1} shows as normal text"},
      {"an unknown colour", "T\n{6}x", 2, "unknown command {6}"},
      {"an unknown command", "T\n{kép X.PCX}", 2, "unknown command {kép X.PCX}"},
      {"a command without its brace", "T\n{4 sárga", 2, "closing }"},
      {"an unknown escape", "T\nC:\\DOS", 2, "backslash"},
      {"a backslash at the end of a line", "T\nvége\\", 2, "backslash"},
  };
}

TEST(ConvertText, RefusesNamingFileAndLine) {
  Catalogue issue = SmallIssue();
  for (const Refused& c : RefusedCases()) {
    Conversion r = ConvertText("issue/texts/CIKK.txt", c.source, issue);
    ASSERT_FALSE(r.ok) << c.what;
    // A refused text gives no bytes at all, not the part converted before the fault.
    EXPECT_TRUE(r.bytes.empty()) << c.what;
    // The exact start of the message, in the form FILE:LINE: that editors and build tools can jump
    // to; only the reason after it is matched loosely.
    std::string prefix = "issue/texts/CIKK.txt:" + std::to_string(c.line) + ": ";
    EXPECT_EQ(r.error.substr(0, prefix.size()), prefix) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
  }
}

// Both texts hold more links or pictures in total than one page allows, so they pass only if the
// counts start again on each page.
TEST(ConvertText, LimitsCountPerPage) {
  Catalogue issue = SmallIssue();
  // 300 links, with 150 on each of two pages. Every helper block fills its 18 lines, so the second
  // starts exactly at the top of page 2.
  Conversion links = ConvertText("a.txt", "T" + PageOf150Links() + PageOf150Links(), issue);
  EXPECT_TRUE(links.ok) << links.error;
  EXPECT_EQ(links.pages, 2);

  // The first page has 19 pictures and 1 more two lines lower, exactly the limit of 20; after
  // {newpage} another 19 follow.
  Conversion pictures = ConvertText(
      "a.txt", "T\n" + Pictures(19) + "\n\n" + Pictures(1) + "\n{newpage}\n" + Pictures(19), issue);
  EXPECT_TRUE(pictures.ok) << pictures.error;
}

TEST(ParseManifest, ReadsRowsAndSlots) {
  Catalogue c;
  std::string error;
  // One manifest with everything that may surround a name: a remark line, a title line, an empty
  // line, a remark after a row, a CR, a tab before the slot, blanks on both sides, and a name
  // without an extension.
  ASSERT_TRUE(textconv::ParseManifest(
      "m.txt", "# rows\ntitle Lap #3\n\nA.PCX  # the first\r\nB.TXT\tslot 3832\n  C~1  \n", c, error))
      << error;
  // Only the names are kept here; the title line is no row, and the slot's size is not part of its
  // name.
  EXPECT_EQ(c.names, (std::set<std::string>{"A.PCX", "B.TXT", "C~1"}));
}

TEST(ParseManifest, RefusesBadRows) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"A.PCX\nb.txt\n", "m.txt:2: \"b.txt\" is not a row name"},
      {"A.PCX\nTHIRTEENCHARS\n", "m.txt:2: \"THIRTEENCHARS\" is not a row name"},
      {"NINELONGS.TXT\n", "m.txt:1: \"NINELONGS.TXT\" is not a row name"},
      {"A.TEXT\n", "m.txt:1: \"A.TEXT\" is not a row name"},
      {"A.\n", "m.txt:1: \"A.\" is not a row name"},
      {"A'B.PCX\n", "m.txt:1: \"A'B.PCX\" is not a row name"},
      {"_EXIT\n", "m.txt:1: \"_EXIT\" is not a row name"},
      {"A.PCX\n\nA.PCX\n", "m.txt:3: row A.PCX appears twice"},
      {"B.TXT slot\n", "m.txt:1: expected NAME or NAME slot SIZE"},
      {"B.TXT slot 12x\n", "m.txt:1: expected NAME or NAME slot SIZE"},
      {"B.TXT spare 12\n", "m.txt:1: expected NAME or NAME slot SIZE"},
  };
  for (const Case& c : cases) {
    Catalogue catalogue;
    std::string error;
    EXPECT_FALSE(textconv::ParseManifest("m.txt", c.text, catalogue, error)) << c.text;
    // Compares only as many characters as the case gives, so a message may go on with further
    // advice.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << error;
  }
}

// Builds the bare 128-byte header with the four window edges; the other bytes stay zero, so it
// carries only what PcxSizeOf is tested on.
std::string PcxHeader(int xmin, int ymin, int xmax, int ymax) {
  std::string h(128, '\0');
  // The PCX signature byte, the version, run-length encoding and 8 bits per pixel.
  h[0] = 0x0A, h[1] = 5, h[2] = 1, h[3] = 8;
  int words[] = {xmin, ymin, xmax, ymax};
  for (int i = 0; i < 4; ++i) {
    // Each edge is a 16-bit word with its low byte first, starting at byte 4: 316 is stored as
    // 0x3C, 0x01.
    h[4 + 2 * i] = static_cast<char>(words[i] & 0xFF);
    h[5 + 2 * i] = static_cast<char>(words[i] >> 8);
  }
  return h;
}

TEST(PcxSizeOf, ReadsTheWindowOfTheHeader) {
  textconv::PictureSize size;
  ASSERT_TRUE(textconv::PcxSizeOf(PcxHeader(0, 0, 316, 199), size));
  EXPECT_EQ(size.width, 317);
  EXPECT_EQ(size.height, 200);
  // Both edges belong to the picture, and the window need not start at 0: 649 - 10 + 1 is 640 and
  // 499 - 20 + 1 is 480. A reader that took the right edge as the width would fail here.
  ASSERT_TRUE(textconv::PcxSizeOf(PcxHeader(10, 20, 649, 499), size));
  EXPECT_EQ(size.width, 640);
  EXPECT_EQ(size.height, 480);

  // One byte short of a full header is refused, as are a wrong signature and a window whose right
  // edge lies left of its left edge.
  EXPECT_FALSE(textconv::PcxSizeOf(PcxHeader(0, 0, 10, 10).substr(0, 127), size));
  std::string not_pcx = PcxHeader(0, 0, 10, 10);
  not_pcx[0] = 'P';
  EXPECT_FALSE(textconv::PcxSizeOf(not_pcx, size));
  EXPECT_FALSE(textconv::PcxSizeOf(PcxHeader(5, 0, 4, 10), size));
}

#ifdef KALVOR_TEXTCONV_EXE
// Binary mode, so CR LF reaches the comparison unchanged. A file that cannot be opened reads as an
// empty string.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the tool is started.
void Spit(const std::filesystem::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// The tool reads the manifest and the picture headers from disk, writes the
// entry, and on a refusal exits with 1 and leaves no output behind.
TEST(TextconvTool, ConvertsWithBuiltPicturesAndRemovesOutputOnRefusal) {
  namespace fs = std::filesystem;
  // The process number keeps test programs that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("textconv_tool_" + std::to_string(::getpid()));
  fs::create_directories(dir / "issue");
  // HIANY.PCX gets a row but no file, which is how the tool meets a picture that has not been
  // built.
  Spit(dir / "manifest.txt", "# rows\nKEP.PCX\nHIANY.PCX\nCIKK.TXT\n");
  // A window of 16 by 16 pixels, thus 2 columns and 1 line. The zeros after the header are only
  // filler.
  Spit(dir / "issue" / "KEP.PCX", PcxHeader(0, 0, 15, 15) + std::string(900, '\0'));
  Spit(dir / "good.txt", "Jó\n{pic KEP.PCX}  szöveg\n");
  Spit(dir / "bad.txt", "Rossz\n{pic KEP.PCX} x\n");
  Spit(dir / "missing.txt", "Rossz\n{pic HIANY.PCX}\n");
  // Passes the source, the output, the manifest and the folder of built pictures, in that order.
  // Each run overwrites the err file, so it holds the messages of the last run only.
  auto run = [&](const char* source) {
    std::string command = std::string(KALVOR_TEXTCONV_EXE) + " " + (dir / source).string() + " " +
                          (dir / "issue" / "CIKK.TXT").string() + " " + (dir / "manifest.txt").string() +
                          " " + (dir / "issue").string() + " 2>" + (dir / "err").string();
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };

  EXPECT_EQ(run("good.txt"), 0);
  // This run must come first: it leaves the CIKK.TXT whose removal the refused run below has to
  // show. The two spaces in the source are the picture's own cells.
  EXPECT_EQ(Slurp(dir / "issue" / "CIKK.TXT"), "J\xA2\r\n\xEF\"KEP.PCX\"  sz\x94veg\r\n");

  EXPECT_EQ(run("bad.txt"), 1);
  // One space is too few for a picture 2 columns wide, so the x in column 1 is covered. The whole
  // error output is compared, which also rules out any second message.
  EXPECT_EQ(Slurp(dir / "err"), (dir / "bad.txt").string() +
                                    ":2: picture KEP.PCX covers text at page line 1, column 1 "
                                    "(leave its cells blank)\n");
  // The entry from the successful run is gone, so a later step cannot pack an old text in place of
  // the refused one.
  EXPECT_FALSE(fs::exists(dir / "issue" / "CIKK.TXT"));

  EXPECT_EQ(run("missing.txt"), 1);
  EXPECT_NE(Slurp(dir / "err").find("missing.txt:2: picture HIANY.PCX has not been built"),
            std::string::npos);
  // The checks above are all EXPECT, which do not end the test, so the folder is removed after a
  // failed check too.
  fs::remove_all(dir);
}
#endif

}  // namespace
