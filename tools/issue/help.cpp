/*
 * Holds the help of the command and of its five subcommands, and picks one by name. main prints it
 * for the help command and for --help, and RunCheck prints its own on a wrong command line. The
 * texts are raw string literals, so line breaks and backslashes come out as typed. Each ends with
 * a line break of its own, because the callers print with fputs, which adds none.
 */
#include <string>

#include "commands.h"

namespace {

// Shown for an empty name and in place of an unknown topic. The commands listed here, the
// Subcommands table in main.cpp and the tests in HelpOf are not tied together, so a new subcommand
// has to be added to all three.
const char* const Overview = R"(kalvor02-issue: make an issue of your own for the reader program.

usage: kalvor02-issue COMMAND ARGUMENTS...
       kalvor02-issue help COMMAND     (or COMMAND --help)

commands:
  new DIR                     make a new issue folder that builds and runs as it is
  text SRC.txt...             convert readable UTF-8 text sources into entries
  picture IN.png OUT.PCX KIND make a PCX picture from any PNG (KIND: --page, --screen, --view)
  check DIR                   list everything the packer or the converter would refuse,
                              and what the reader would show wrong
  pack DIR OUT                write the archive kalvor02.DAT and its directory into OUT

From a new issue to a reader built for it:
  kalvor02-issue new my-issue
  kalvor02-issue text my-issue/texts/*.txt
  kalvor02-issue check my-issue
  cmake -S SOURCE -B build-my -DKALVOR_ISSUE=$PWD/my-issue
  cmake --build build-my --target kalvor02

docs/issue-format.md is the whole guide.
)";

// The options panel and knob are OPTIO.PCX and OPTICSU.PCX. The check subcommand warns when their
// rows are missing and sends the user here for ones to copy, so the promise to make them has to
// stay true.
const char* const NewHelp = R"(usage: kalvor02-issue new DIR

Makes the folder DIR (which must not exist, or be empty) with a complete small
issue: manifest.txt with a title line, every picture the program shows by name
(title screen, frame, buttons, exit question, options panel and knob), a main
menu, one article with a picture and links, a help page, an impressum and the
two pages the program writes itself. The readable sources of the texts are in
DIR/texts/; the converted entries are beside the manifest. The folder builds
and runs as it is.
)";

const char* const TextHelp = R"(usage: kalvor02-issue text SRC.txt... [--issue=DIR] [--output=FILE]

Converts readable UTF-8 text sources into the bytes of their entries: the
source texts/NAME.txt becomes NAME.TXT of the issue folder. The issue folder
is the nearest folder at or above the source that holds manifest.txt, or DIR.
--output=FILE writes a single source elsewhere.

The first line is the title; {0} {2} {3} {4} {5} set the colour,
[[TARGET|label]] and [[TARGET:PAGE|label]] are links, {pic NAME.PCX} places a
picture, {newpage} starts a page, \{ \[ \] \\ stand for themselves.
A refusal names the file and line ("texts/CIKK01.txt:7: reason") and leaves
no output behind. Links and pictures are checked against the manifest and the
pictures already in the issue folder, so make the pictures first.
)";

// The options match the kinds CheckPicture assigns: Page for placed pictures, Screen for the
// frame's, View for the others. The advice in the warnings of check repeats these options and the
// --palette-of form, so a changed option has to change there too.
const char* const PictureHelp = R"(usage: kalvor02-issue picture IN.png OUT.PCX --page|--screen|--view
                               [--dither] [--palette-of=PCX]

Makes a PCX picture the program shows right from any PNG (grey, RGB or
indexed, with or without transparency, which is laid over black). Its colours
are fitted into the palette entries that kind of picture may use, and its rows
are stored at the even length the program reads.

  --page    placed in a text page with {pic NAME.PCX}: entries 1-146, at
            most 624x288 (the text area)
  --screen  the frame behind every page (MENUKEP.PCX): entries 0 (kept black,
            the text background) and 157-255, exactly 640x480
  --view    opened alone through a link, or the title screen INTRO.PCX
            (640x480): all entries 0-255, at most 640x480; up to 320x200 it
            is shown in the 320x200 mode

  --dither        spread the error of fitted colours (Floyd-Steinberg)
  --palette-of=P  use the palette of the PCX file P instead of choosing one,
                  with the entries of the kind; for the buttons, BIZTOS.PCX,
                  OPTIO.PCX and OPTICSU.PCX, which are drawn with the frame's
                  colours: --screen --palette-of=MENUKEP.PCX (any size then)
)";

// The exit codes given here are those of a completed check; a wrong command line prints this text
// on stderr and returns 2.
const char* const CheckHelp = R"(usage: kalvor02-issue check DIR [--texts=SRC_DIR]

Reports every error that keeps the packer from packing DIR, every text source
(DIR/texts/*.txt, or SRC_DIR) the converter refuses or whose entry is older
than its source, and warnings for what the reader would show wrong:
  a picture whose pixels use palette entries outside its kind's range,
  a link or picture command naming no row, a link past the last page of its
  text, a picture no text shows, INTRO.PCX or MENUKEP.PCX not 640x480, and
  the optional rows OPTIO.PCX and OPTICSU.PCX missing, with what is shown then.
Prints nothing for an issue without findings. Exit code 1 when there are
errors, 0 otherwise.
)";

// Both notations name the same key: 0xA7 is 167 in decimal. XOR with the same key undoes itself,
// so the bytes come back only with the K used for packing.
const char* const PackHelp = R"(usage: kalvor02-issue pack DIR OUT [--key=K]

Packs the issue folder DIR into OUT/kalvor02.DAT, the archive with every entry
XORed with the key K (default 0xA7, decimal or 0x hex), OUT/kalvor02_directory.cpp,
the directory the program is compiled with, and OUT/directory.txt, one row a
line (index, name, offset, size, pages). A file whose content would not change
is left as it is. Refused issues are reported as check reports them.
To build the program itself, configure the build with -DKALVOR_ISSUE=DIR.
)";

}  // namespace

// Names must match exactly, in lower case.
std::string HelpOf(const std::string& subcommand) {
  if (subcommand.empty()) return Overview;
  if (subcommand == "new") return NewHelp;
  if (subcommand == "text") return TextHelp;
  if (subcommand == "picture") return PictureHelp;
  if (subcommand == "check") return CheckHelp;
  if (subcommand == "pack") return PackHelp;
  // Empty and not the overview, so that main can tell a misspelt topic, print the overview itself
  // and return 2.
  return "";
}
