// Texts the program wrote (F2 exports, KIMENT) as a host text file: the
// program's character set as UTF-8, CR LF line ends as LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

std::string ExportedTextToUtf8(std::string_view bytes);

// kalvor02 --to-utf8 FILE...: each file converted, in order, on stdout.
// Returns the exit code: 0, or 1 when a file could not be read (named on
// stderr; the others are still converted).
int ConvertFilesToUtf8(const std::vector<std::string>& paths);

}  // namespace host
