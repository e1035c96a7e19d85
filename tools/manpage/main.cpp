// kalvor_manpage README.md OUT.6 ISSUE_OUT.1: the program's manual page
// (section 6, games): the options of --help, the program's folder, its
// parameters, files and the README's keys; and the authoring command's page.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "issue_tool_page.h"
#include "key_table.h"
#include "platform/host/host_options.h"
#include "platform/host/program_folder.h"
#include "roff.h"

namespace {

// Joins two kinds of text: the fixed parts are already roff, their hyphens and backslashes escaped
// by hand, while the version, option rows, folder rules and key rows are plain and pass through
// RoffEscape. Text added to the fixed parts needs the same escapes by hand.
std::string Page(const std::vector<KeyRow>& keys) {
  std::string page =
      ".TH KALVOR02 6 \"\" \"" + RoffEscape(host::VersionText().substr(0, host::VersionText().size() - 1)) +
      "\" \"Games\"\n"
      ".SH NAME\nkalvor02 \\- reader of the electronic magazine %[kal\\-vor]% #02\n"
      ".SH SYNOPSIS\n.B kalvor02\n[\\fIOPTION\\fR...] [\\fIPARAMETER\\fR...]\n"
      ".br\n.B kalvor02 \\-\\-to\\-utf8\n\\fIFILE\\fR...\n"
      ".SH DESCRIPTION\n"
      "Shows the issue in 640x480 pixels with 256 colours: a main menu, articles page by page, links,\n"
      "pictures, search, ten bookmarks and an options panel. Its texts and messages are Hungarian.\n"
      "Arguments that begin with \\-\\- are the host's options; all others are the program's own\n"
      "parameters: NOXMS, NOSOUND, NOANIM and KIMENT, which saves every article and picture into\n"
      "the folder SAVED.2 without showing the magazine.\n"
      ".SH OPTIONS\n";
  // .TP takes the next line as the tag and what follows as its indented text, so an option has to
  // stay on one line.
  for (const host::HelpRow& row : host::HelpRows()) {
    page += ".TP\n.B " + RoffEscape(row.option) + "\n" + RoffEscape(row.meaning) + "\n";
  }
  // .nf keeps the line breaks of the rules. They have to end with a newline, or .fi would be
  // printed as text instead of read as a request.
  page += ".SH FILES\n.nf\n" + RoffEscape(host::FolderRules()) + ".fi\n";
  page += ".SH KEYS\n";
  for (const KeyRow& row : keys)
    page += ".TP\n.B " + RoffEscape(row.keys) + "\n" + RoffEscape(row.meaning) + "\n";
  page +=
      ".PP\nWith the mouse: click a link to follow it, a margin for the previous or next page;\n"
      "right\\-click to go back. In the window, Alt+Enter toggles fullscreen, F12 saves a\n"
      "screenshot into the program's folder, and Ctrl+C copies the page's text (the title, then\n"
      "its lines, in UTF\\-8) to the clipboard.\n"
      ".SH READING ALOUD\n"
      "In the window, Ctrl+R reads the page shown aloud in Hungarian with espeak\\-ng: the title,\n"
      "then the lines, the one being read outlined over the picture. Ctrl+R again, turning the\n"
      "page, following a link or leaving stops it; with \\-\\-read\\-on it goes on with each next\n"
      "page. It needs espeak\\-ng's library and its Hungarian voice (Debian: libespeak\\-ng1 and\n"
      "espeak\\-ng\\-data) and an audio device; without them the caption says so. A script's\n"
      ".B speak\n"
      "command writes the same speech into a WAV file.\n"
      ".SH EXIT STATUS\n"
      "0 after a normal end; 1 without a display; 2 for a refused command line; 3 when the\n"
      "archive is missing or cannot be opened; 5 without a VESA display; otherwise the number of\n"
      "a failed DOS file operation.\n";
  page += ".SH SEE ALSO\n.BR kalvor02\\-issue (1)\n";
  return page;
}

// A file that cannot be opened leaves the stream failed; the insertion then does nothing and the
// final test returns false.
bool WriteFile(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kalvor_manpage README.md OUT.6 ISSUE_OUT.1\n");
    return 2;
  }
  // A README that cannot be opened gives an empty text, which has no key rows and so meets the
  // same refusal as a README without the table.
  std::ifstream readme(argv[1]);
  std::stringstream markdown;
  markdown << readme.rdbuf();
  const std::vector<KeyRow> keys = ReadKeyTable(markdown.str());
  // Tested before an output is opened, since opening one empties it: after this refusal the
  // earlier pages are still there.
  if (keys.empty()) {
    std::fprintf(stderr, "kalvor_manpage: no key table under \"## Keys\" in %s\n", argv[1]);
    return 1;
  }
  // The pages are written in order and the first failure stops the chain, so the second file is
  // left untouched when the first fails. Exit code 1 stands for a missing table or a failed write,
  // 2 for a wrong number of arguments.
  return WriteFile(argv[2], Page(keys)) && WriteFile(argv[3], IssueToolPage()) ? 0 : 1;
}
