/*
 * Escapes text character by character, remembering where lines start because roff looks for
 * requests only there.
 */
#include "roff.h"

std::string RoffEscape(const std::string& text) {
  std::string out;
  bool lineStart = true;
  for (char c : text) {
    // \& prints nothing but takes the first place on the line, so ".TH" becomes "\&.TH".
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    lineStart = c == '\n';
  }
  return out;
}
