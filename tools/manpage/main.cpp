// kalvor_manpage OUT.6: the program's manual page (section 6, games): the
// options of --help, the program's folder, its parameters, files and keys.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/host/host_options.h"
#include "platform/host/program_folder.h"
#include "roff.h"

namespace {

std::string Page() {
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
  for (const host::HelpRow& row : host::HelpRows()) {
    page += ".TP\n.B " + RoffEscape(row.option) + "\n" + RoffEscape(row.meaning) + "\n";
  }
  page += ".SH FILES\n.nf\n" + RoffEscape(host::FolderRules()) + ".fi\n";
  page +=
      ".SH KEYS\n"
      "PgDn, PgUp: next, previous page. Enter: follow the selected link. Backspace: back.\n"
      "F1: help. K: search. Alt+1..Alt+0: store a bookmark; 1..0: open it. F2: save the article\n"
      "as a text file. F10: boss key, Alt+Q comes back. Esc: exit. In the window, Alt+Enter\n"
      "toggles fullscreen and F12 saves a screenshot.\n"
      ".SH EXIT STATUS\n"
      "0 after a normal end; 1 without a display; 2 for a refused command line; 3 when the\n"
      "archive is missing or cannot be opened; 5 without a VESA display; otherwise the number of\n"
      "a failed DOS file operation.\n";
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kalvor_manpage OUT.6\n");
    return 2;
  }
  std::ofstream out(argv[1]);
  out << Page();
  return out ? 0 : 1;
}
