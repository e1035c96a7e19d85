/*
 * Builds the authoring command's manual page as one roff string, with the general help as its
 * description and a subsection for each command's own help.
 */
#include "issue_tool_page.h"

#include "platform/host/host_options.h"
#include "roff.h"
#include "tools/issue/commands.h"

std::string IssueToolPage() {
  const std::string version = host::VersionText().substr(0, host::VersionText().size() - 1);
  std::string page = ".TH KALVOR02\\-ISSUE 1 \"\" \"" + RoffEscape(version) +
                     "\" \"User Commands\"\n"
                     ".SH NAME\nkalvor02\\-issue \\- make an issue of one's own for the reader kalvor02\n"
                     ".SH SYNOPSIS\n.B kalvor02\\-issue\n\\fICOMMAND\\fR [\\fIARGUMENT\\fR...]\n"
                     ".SH DESCRIPTION\n.nf\n" +
                     RoffEscape(HelpOf("")) + ".fi\n.SH COMMANDS\n";
  // A command gets its subsection only by standing in this list. Its help has to end with a
  // newline, since .fi is a request only at the start of a line.
  for (const char* command : {"new", "text", "picture", "check", "pack"}) {
    page += ".SS " + std::string(command) + "\n.nf\n" + RoffEscape(HelpOf(command)) + ".fi\n";
  }
  page += ".SH SEE ALSO\n.BR kalvor02 (6)\n";
  return page;
}
