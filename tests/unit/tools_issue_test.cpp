// The authoring command as an issue author runs it: pictures fitted into
// their kind's palette entries and sizes, the findings of check, the new
// issue and the text conversion.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pcx_encode.h"
#include "pcx_reader.h"
#include "rgb_png.h"
#include "tests/support/fixture_archive.h"

namespace {

namespace fs = std::filesystem;

// What one run of the authoring command leaves behind for the tests to judge. An exitCode of -1
// means that no normal exit was seen, so it can't be mistaken for the 0, 1 or 2 the tests expect.
struct ToolRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the tool through the shell and waits for it to end. The arguments are pasted in unquoted,
// so a path with a blank in it would fall apart into two. Each run logs to a folder of its own,
// and stderr joins stdout there, so a test can look for a message without caring which stream
// carried it.
ToolRun Tool(const std::string& arguments) {
  const std::string log = MakeTempFolder() + "/output.txt";
  const std::string command = std::string(KALVOR_ISSUE_TOOL_EXE) + " " + arguments + " > " + log + " 2>&1";
  // std::system gives a wait status, not the exit code itself, hence the macros below.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadHostFile(log)};
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Many colours in every row, so that the fitting has to choose.
std::string WriteGradientPng(int width, int height) {
  // Red grows with x, green with y, and blue mixes both. The divisor makes the last column and row
  // reach 255 (for width 61, x = 60 gives 60 * 255 / 60), and max keeps a picture one pixel wide
  // or high from dividing by zero.
  std::vector<uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgb.push_back(static_cast<uint8_t>(x * 255 / std::max(1, width - 1)));
      rgb.push_back(static_cast<uint8_t>(y * 255 / std::max(1, height - 1)));
      rgb.push_back(static_cast<uint8_t>((x * 7 + y * 13) & 0xFF));
    }
  }
  const std::string path = MakeTempFolder() + "/in.png";
  std::string error;
  EXPECT_TRUE(WriteRgbPng(path, width, height, rgb.data(), error)) << error;
  return path;
}

// A function that returns a value can't use ASSERT, so a failure is recorded with EXPECT and an
// empty picture goes back to the caller.
DecodedPcx ReadPicture(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  EXPECT_TRUE(bytes.has_value()) << path;
  std::optional<DecodedPcx> pcx = bytes ? DecodePcx(*bytes) : std::nullopt;
  EXPECT_TRUE(pcx.has_value()) << path;
  return pcx.value_or(DecodedPcx{});
}

// Bytes 66 and 67 of a PCX header hold the length of a stored row, low byte first. It is read from
// the raw file because it can be larger than the picture's width.
int BytesPerLine(const std::string& path) {
  const std::string bytes = ReadHostFile(path);
  return static_cast<uint8_t>(bytes[66]) | static_cast<uint8_t>(bytes[67]) << 8;
}

TEST(IssuePicture, FitsAnyPngIntoTheEntriesOfItsKindWithEvenRows) {
  struct Case {
    const char* options;
    int width;
    int height;
    std::function<bool(int)> allowed;
  };
  // The page and screen ranges don't overlap, so a picture of one kind can't use an entry meant
  // for the other. A picture shown alone may use all 256.
  auto page = [](int e) { return e >= 1 && e <= 146; };
  auto screen = [](int e) { return e == 0 || e >= 157; };
  auto any = [](int) { return true; };
  const Case cases[] = {
      {"--page", 61, 37, page},       {"--page --dither", 61, 37, page}, {"--page", 624, 288, page},
      {"--screen", 640, 480, screen}, {"--view", 319, 199, any},         {"--view --dither", 640, 480, any},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::string out = MakeTempFolder() + "/FOTO.PCX";
    ToolRun run = Tool("picture " + WriteGradientPng(c.width, c.height) + " " + out + " " + c.options);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // An odd width is padded by one byte: 61 gives rows of 62 and 319 gives 320, while 624 stays
    // as it is. The decoded width checked below must still be the odd one.
    EXPECT_EQ(BytesPerLine(out), c.width + (c.width & 1));
    DecodedPcx pcx = ReadPicture(out);
    ASSERT_EQ(pcx.Width, c.width);
    ASSERT_EQ(pcx.Height, c.height);
    // Collecting the used entries first gives one failure for each wrong entry rather than one for
    // each pixel that has it.
    std::vector<bool> used(256, false);
    for (uint8_t index : pcx.Pixels) used[index] = true;
    for (int entry = 0; entry < 256; ++entry)
      EXPECT_FALSE(used[entry] && !c.allowed(entry)) << "entry " << entry;
  }
}

// An indexed PNG of the pixels' colours, each colour once in its palette.
bool WriteIndexedPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // The colours are searched one after the other, with entry as a byte offset that moves in steps
  // of 3. For the pixels 10, 20, 30 in the test below the offset is 9, so both get index 3.
  // Indices are single bytes, so the picture may have at most 256 different colours.
  std::vector<uint8_t> colourmap, indices;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    size_t entry = 0;
    while (entry < colourmap.size() && !std::equal(&rgb[i], &rgb[i] + 3, &colourmap[entry])) entry += 3;
    if (entry == colourmap.size()) colourmap.insert(colourmap.end(), &rgb[i], &rgb[i] + 3);
    indices.push_back(static_cast<uint8_t>(entry / 3));
  }
  // libpng's simplified interface wants the structure zeroed and its version set before anything
  // else is used.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(colourmap.size() / 3);
  // The second zero is the row stride, which lets libpng take the rows as tightly packed.
  return png_image_write_to_file(&png, path.c_str(), 0, indices.data(), 0, colourmap.data()) != 0;
}

TEST(IssuePicture, KeepsTheColoursOfAPictureWithFewAndTakesAPaletteOnRequest) {
  // Five pixels in four colours; the last two are the same, so the indexed PNG gets a palette
  // shorter than the row.
  const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 10, 20, 30};
  const std::string folder = MakeTempFolder();
  std::string error;
  ASSERT_TRUE(WriteRgbPng(folder + "/rgb.png", 5, 1, rgb.data(), error)) << error;
  ASSERT_TRUE(WriteIndexedPng(folder + "/indexed.png", 5, 1, rgb));
  for (const char* png : {"rgb.png", "indexed.png"}) {
    SCOPED_TRACE(png);
    ToolRun run = Tool("picture " + folder + "/" + png + " " + folder + "/FEW.PCX --page");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const DecodedPcx few = ReadPicture(folder + "/FEW.PCX");
    for (int x = 0; x < 5; ++x) {
      // The colour is looked up through the palette, since the tool is free to choose which entry
      // holds it. What must hold is that no channel changes, not even by one.
      for (int c = 0; c < 3; ++c) EXPECT_EQ(few.Palette[3 * few.Pixels[x] + c], rgb[3 * x + c]) << x;
    }
  }
  // Mapped onto that palette, the same pixels give the same indices.
  const DecodedPcx few = ReadPicture(folder + "/FEW.PCX");
  ToolRun run = Tool("picture " + folder + "/rgb.png " + folder + "/SAME.PCX --page --palette-of=" + folder +
                     "/FEW.PCX");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const DecodedPcx same = ReadPicture(folder + "/SAME.PCX");
  EXPECT_EQ(same.Pixels, few.Pixels);
  EXPECT_EQ(same.Palette, few.Palette);
}

// A PCX whose few bytes declare 65536 by 65536 pixels is refused with the
// usual message, in little memory, by every command that reads one.
TEST(IssuePicture, AHeaderDeclaringMoreThanTheDataHoldsIsRefusedInLittleMemory) {
  // The file is built by hand: a header of 128 bytes, one run of pixel data, the marker 0x0C and a
  // palette of 768 bytes, 899 bytes in all.
  const std::string folder = MakeTempFolder();
  std::string huge(128, '\0');
  huge[0] = 0x0A;
  huge[1] = 5;
  huge[2] = 1;
  huge[3] = 8;
  // These four bytes are the last column and the last row, counted from zero. With the first ones
  // left at 0, each side is 0xFFFF + 1 = 65536 pixels.
  for (int at : {8, 9, 10, 11}) huge[at] = '\xFF';
  // The length 2 is given because the data ends in a zero byte, at which a plain C string would
  // stop.
  huge += std::string("\xC1\x00", 2) + '\x0C' + std::string(768, '\0');
  WriteHostFile(folder + "/HUGE.PCX", huge);
  ASSERT_TRUE(WriteIndexedPng(folder + "/one.png", 1, 1, {1, 2, 3}));
  ToolRun run = Tool("picture " + folder + "/one.png " + folder + "/OUT.PCX --page --palette-of=" + folder +
                     "/HUGE.PCX");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(Has(run.output, "HUGE.PCX: not a PCX picture whose palette could be taken")) << run.output;
  struct rusage usage;
  // RUSAGE_CHILDREN covers children already waited for, and ru_maxrss is the peak of the largest
  // one, not a sum. The limit is 1 GiB, while the declared pixels would take 4 GiB at one byte
  // each. As earlier runs in this process count too, a large one among them would also fail here.
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 1024L * 1024) << "kilobytes at most, in any tool run so far";
}

TEST(IssuePicture, RefusesWhatTheProgramCannotShowNamingTheFileAndTheFix) {
  struct Case {
    const char* options;
    int width;
    int height;
    const char* message;
  };
  // The page and view cases go just one pixel past a limit, so a check that is off by one shows
  // up. A screen picture has an exact size, so there one pixel too few is refused as well.
  const Case cases[] = {
      {"--page", 625, 10, "is 625x10, larger than a page picture can be: at most 624x288 (the text area)"},
      {"--page", 10, 289, "is 10x289, larger than a page picture can be: at most 624x288"},
      {"--screen", 639, 480, "is 639x480, but a screen picture covers the screen: make it 640x480"},
      {"--view", 641, 480,
       "is 641x480, larger than a picture shown alone can be: at most 640x480 (the screen)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string png = WriteGradientPng(c.width, c.height);
    const std::string out = MakeTempFolder() + "/FOTO.PCX";
    ToolRun run = Tool("picture " + png + " " + out + " " + c.options);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.output, png + ": " + c.message)) << run.output;
    // A refusal must not leave an output file behind that could be taken for a converted picture.
    EXPECT_FALSE(fs::exists(out));
  }
  const std::string folder = MakeTempFolder();
  // The name ends in .png but the bytes are a GIF signature, so the refusal has to come from the
  // content.
  WriteHostFile(folder + "/not.png", "GIF89a");
  ToolRun run = Tool("picture " + folder + "/not.png " + folder + "/X.PCX --page");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.output, folder + "/not.png: ")) << run.output;
  EXPECT_TRUE(Has(run.output, "(picture reads PNG files)")) << run.output;
  // In turn: no output, no kind, two kinds at once, and an unknown option. Exit code 2 stands for
  // a wrong command line, 1 for input that was understood but refused.
  for (const char* words :
       {"a.png --page", "a.png b.pcx", "a.png b.pcx --page --view", "a.png b.pcx --big"}) {
    EXPECT_EQ(Tool(std::string("picture ") + words).exitCode, 2) << words;
  }
}

// One new issue for all the cases of check, copied for each.
const std::string& SkeletonIssue() {
  // The static local runs the tool once, on first use, and later calls get the same folder. It is
  // shared between tests, so a test that edits files must work on CopyOfSkeleton instead.
  static const std::string folder = [] {
    const std::string made = MakeTempFolder() + "/skeleton";
    ToolRun run = Tool("new " + made);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return made;
  }();
  return folder;
}

std::string CopyOfSkeleton() {
  const std::string copy = MakeTempFolder() + "/issue";
  // The copy is recursive because the sources lie in the texts folder below the issue.
  fs::copy(SkeletonIssue(), copy, fs::copy_options::recursive);
  return copy;
}

// Only the first occurrence is replaced. The assertion catches an edit that no longer matches the
// skeleton, which would otherwise leave the issue unchanged; it ends this helper only, and the
// calling test goes on.
void ReplaceInFile(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = ReadHostFile(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  text.replace(at, from.size(), to);
  WriteHostFile(path, text);
}

// All pixels but one have the value fill, so a finding that names a pixel can be checked to the
// exact place: (5, 3) in a picture 128 wide is index 3 * 128 + 5 = 389. The palette can stay
// black, as the cases that use this are about entry numbers and sizes, not colours.
std::string PictureWithPixel(int width, int height, uint8_t fill, int x, int y, uint8_t value) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), fill);
  pixels[static_cast<size_t>(y * width + x)] = value;
  const std::vector<uint8_t> palette(768, 0);
  return EncodePcx(static_cast<uint16_t>(width), static_cast<uint16_t>(height), pixels.data(),
                   palette.data());
}

TEST(IssueCheck, ANewIssueChecksCleanAndPacks) {
  ToolRun check = Tool("check " + SkeletonIssue());
  EXPECT_EQ(check.exitCode, 0);
  // Silence is part of the result: a warning would leave the exit code at 0, so the code alone
  // would not show that there was nothing to report.
  EXPECT_EQ(check.output, "");
  const std::string out = MakeTempFolder();
  ToolRun pack = Tool("pack " + SkeletonIssue() + " " + out);
  ASSERT_EQ(pack.exitCode, 0) << pack.output;
  // The á of the title is the single byte 0xA0 in the DOS code page, and the generated source
  // spells it as the octal escape \240.
  EXPECT_TRUE(Has(ReadHostFile(out + "/kalvor02_directory.cpp"), "BuiltInIssueTitle[] = \"Saj\\240t lap"));
  EXPECT_TRUE(Has(ReadHostFile(out + "/directory.txt"), "\tKEP1.PCX\t0\t"));
  EXPECT_GT(fs::file_size(out + "/kalvor02.DAT"), 0u);
}

TEST(IssueCheck, ReportsEveryFindingWithTheFileAndTheFix) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> edit;
    int exitCode;
    const char* finding;
  };
  // Each edit breaks one thing in a fresh copy. Findings marked as errors make check exit with 1;
  // the others are warnings and leave it at 0. Paths under texts/ are the sources, while the
  // upper-case .TXT files beside the manifest are the converted entries, so a case can alter
  // either one without the other.
  const Case cases[] = {
      {"a picture with odd rows",
       [](const std::string& d) {
         std::string bytes = ReadHostFile(d + "/KEP1.PCX");
         // Only the row length in the header changes, to 127, low byte first; the pixel data stays
         // as it was.
         bytes[66] = 127, bytes[67] = 0;
         WriteHostFile(d + "/KEP1.PCX", bytes);
       },
       1, "error: manifest.txt line 8 (KEP1.PCX): its rows hold 127 bytes for a width of 128 pixels"},
      {"a refused text source",
       [](const std::string& d) { ReplaceInFile(d + "/texts/CIKK01.txt", "Egy oldal", "{9} oldal"); }, 1,
       "/texts/CIKK01.txt:7: unknown command {9}"},
      {"a row named like the reader's archive",
       [](const std::string& d) {
         // The file is really there, so the row can be faulted for its name and not for a missing
         // file.
         fs::copy_file(d + "/KEP1.PCX", d + "/KALVOR02.DAT");
         ReplaceInFile(d + "/manifest.txt", "KEP1.PCX\n", "KEP1.PCX\nKALVOR02.DAT\n");
       },
       1, "(KALVOR02.DAT): the name is one of the reader's own files"},
      {"a missing row", [](const std::string& d) { ReplaceInFile(d + "/manifest.txt", "HELP.TXT\n", ""); }, 1,
       "error: manifest.txt: the row HELP.TXT is missing"},
      {"an entry older than its source",
       [](const std::string& d) { ReplaceInFile(d + "/texts/HELP.txt", "kilépés", "vége"); }, 0,
       "/HELP.TXT: not the conversion of "},
      {"a source without its row",
       [](const std::string& d) { WriteHostFile(d + "/texts/MASIK.txt", "Másik\nszöveg\n"); }, 0,
       "manifest.txt has no row MASIK.TXT, so no reader sees this text; add the line MASIK.TXT"},
      {"a link to a name in no row",
       [](const std::string& d) { ReplaceInFile(d + "/CIKK01.TXT", "'FOMENU.TXT'", "'FOMENU2.TXT'"); }, 0,
       "CIKK01.TXT line 10: the link to \"FOMENU2.TXT\" names no row of manifest.txt"},
      {"a link past the last page",
       [](const std::string& d) { ReplaceInFile(d + "/FOMENU.TXT", "'HELP.TXT'", "'help.txt:4'"); }, 0,
       "FOMENU.TXT line 10: the link to page 4 of HELP.TXT goes past its last page, 1"},
      {"a picture command naming no row",
       [](const std::string& d) { ReplaceInFile(d + "/CIKK01.TXT", "\"KEP1.PCX\"", "\"KEP2.PCX\""); }, 0,
       "CIKK01.TXT line 3: the picture \"KEP2.PCX\" is in no row of manifest.txt"},
      {"a picture no text shows",
       [](const std::string& d) {
         // KEP9.PCX is a good picture with a row of its own, which leaves the lack of a text
         // showing it as the thing to report.
         fs::copy_file(d + "/KEP1.PCX", d + "/KEP9.PCX");
         ReplaceInFile(d + "/manifest.txt", "KEP1.PCX\n", "KEP1.PCX\nKEP9.PCX\n");
       },
       0, "warning: KEP9.PCX: no text shows it"},
      {"a page picture using an entry of the interface",
       [](const std::string& d) { WriteHostFile(d + "/KEP1.PCX", PictureWithPixel(128, 64, 9, 5, 3, 150)); },
       0, "KEP1.PCX: pixel (5, 3) uses a palette entry outside 1-146, those of a page picture"},
      {"a button using an entry of the page pictures",
       [](const std::string& d) { WriteHostFile(d + "/GOMB2KI.PCX", PictureWithPixel(7, 3, 200, 6, 2, 1)); },
       0, "GOMB2KI.PCX: pixel (6, 2) uses a palette entry outside 0 and 157-255, those of a screen picture"},
      {"a title screen of another size",
       [](const std::string& d) { WriteHostFile(d + "/INTRO.PCX", PictureWithPixel(320, 200, 9, 0, 0, 9)); },
       0, "INTRO.PCX: 320x200; the program writes it over the whole screen"},
      {"no options panel",
       [](const std::string& d) { ReplaceInFile(d + "/manifest.txt", "OPTIO.PCX\n", ""); }, 0,
       "no row OPTIO.PCX: the options panel (key O and links to _OPTIONS) is drawn as a plain framed box"},
      {"no knob", [](const std::string& d) { ReplaceInFile(d + "/manifest.txt", "OPTICSU.PCX\n", ""); }, 0,
       "no row OPTICSU.PCX: the brightness slider of the options panel has a plain box for its knob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new copy for each case keeps one edit from adding findings to the next.
    const std::string issue = CopyOfSkeleton();
    c.edit(issue);
    ToolRun run = Tool("check " + issue);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // The test looks for the expected finding anywhere in the output, so an edit may raise further
    // ones without failing the case.
    EXPECT_TRUE(Has(run.output, c.finding)) << run.output;
  }
}

// A picture name that meets its line's CR ends there, as the reader reads it:
// no picture is named across the line end, and the commands after it count.
TEST(IssueCheck, AnUnclosedNameEndsAtItsLine) {
  const std::string issue = CopyOfSkeleton();
  WriteHostFile(issue + "/CIKK01.TXT", "TITLE\r\n\xEF\"PIC.PCX\r\nsecond line\r\n\xEF'FOO.TXT'label\r\n");
  ToolRun run = Tool("check " + issue);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "CIKK01.TXT): a picture or link command is not closed before its line ends"))
      << run.output;
  EXPECT_TRUE(Has(run.output, "CIKK01.TXT line 4: the link to \"FOO.TXT\" names no row of manifest.txt"))
      << run.output;
  // PIC.PCX has no row either, so if the unclosed name were taken as a picture, this message would
  // appear.
  EXPECT_FALSE(Has(run.output, "the picture \"PIC.PCX")) << run.output;
}

TEST(IssueNew, RefusesAFolderThatHoldsFiles) {
  const std::string folder = MakeTempFolder();
  WriteHostFile(folder + "/mine.txt", "keep me");
  ToolRun run = Tool("new " + folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.output, folder + ": already there and not an empty folder")) << run.output;
  // The file that was there keeps its content, and the next check makes sure that no part of a new
  // issue was put beside it.
  EXPECT_EQ(ReadHostFile(folder + "/mine.txt"), "keep me");
  EXPECT_FALSE(fs::exists(folder + "/manifest.txt"));
}

TEST(IssueText, WritesEachEntryBesideTheManifestOrRefusesNamingTheLine) {
  const std::string issue = CopyOfSkeleton();
  // The entry is deleted first, so finding it afterwards proves that this run wrote it.
  fs::remove(issue + "/HELP.TXT");
  // The source is renamed to lower case to show that the entry still gets its upper-case name,
  // HELP.TXT.
  WriteHostFile(issue + "/texts/help.txt", ReadHostFile(issue + "/texts/HELP.txt"));
  fs::remove(issue + "/texts/HELP.txt");
  ToolRun run = Tool("text " + issue + "/texts/help.txt " + issue + "/texts/FOMENU.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run.output, issue + "/HELP.TXT: 1 page")) << run.output;
  // The letters ú and ó become the single bytes 0xA3 and 0xA2, and the line ends in CR LF whatever
  // the source had.
  EXPECT_TRUE(Has(ReadHostFile(issue + "/HELP.TXT"), "S\xA3g\xA2\r\n"));

  // The link stands on the second line, which is the number the message must give. No entry may be
  // written for a refused source.
  WriteHostFile(issue + "/texts/ROSSZ.txt", "Rossz\n[[NINCS.TXT|sehova]]\n");
  run = Tool("text " + issue + "/texts/ROSSZ.txt");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.output, issue + "/texts/ROSSZ.txt:2: link target NINCS.TXT is not a row of the "
                                      "manifest; add the row or mend the link"))
      << run.output;
  EXPECT_FALSE(fs::exists(issue + "/ROSSZ.TXT"));

  // This source lies outside any issue, so the search for a manifest in its folder and upwards
  // finds none.
  const std::string alone = MakeTempFolder() + "/ALONE.txt";
  WriteHostFile(alone, "Egyedül\n");
  run = Tool("text " + alone);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(
      Has(run.output, "no manifest.txt in its folder or above it; name the issue folder with --issue=DIR"))
      << run.output;
  // With --issue the same source converts, and --output decides where the entry goes.
  run = Tool("text " + alone + " --issue=" + issue + " --output=" + issue + "/EGYEDUL.TXT");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // One byte, 0x81, stands for ü, and LF has become CR LF. The hex escape ends before the l, which
  // is no hex digit.
  EXPECT_EQ(ReadHostFile(issue + "/EGYEDUL.TXT"), "Egyed\x81l\r\n");
}

TEST(IssueHelp, EverySubcommandExplainsItself) {
  for (const char* subcommand : {"new", "text", "picture", "check", "pack"}) {
    SCOPED_TRACE(subcommand);
    // Both ways of asking must lead to the same usage text and count as success.
    for (const std::string& words :
         {std::string(subcommand) + " --help", std::string("help ") + subcommand}) {
      ToolRun run = Tool(words);
      EXPECT_EQ(run.exitCode, 0);
      // Searching backwards from position 0 can only match at the very start, so this tests that
      // the output begins with the usage line.
      EXPECT_EQ(run.output.rfind(std::string("usage: kalvor02-issue ") + subcommand, 0), 0u) << run.output;
    }
  }
  ToolRun overview = Tool("--help");
  EXPECT_EQ(overview.exitCode, 0);
  for (const char* subcommand : {"new DIR", "text SRC.txt", "picture IN.png", "check DIR", "pack DIR OUT"}) {
    EXPECT_TRUE(Has(overview.output, subcommand)) << subcommand;
  }
  // An unknown subcommand and an empty command line are both usage errors, unlike a plain --help,
  // which exits with 0.
  EXPECT_EQ(Tool("publish x").exitCode, 2);
  EXPECT_EQ(Tool("").exitCode, 2);
}

}  // namespace
