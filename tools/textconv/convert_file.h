// One text source on disk converted against the issue folder it belongs to.
#pragma once

#include <string>

#include "tools/textconv/convert.h"

namespace textconv {

// Reads the manifest and the headers of the pictures built in folder, then
// the source, and converts it. On a refusal error holds "FILE:LINE: reason".
Conversion ConvertSourceFile(const std::string& source_path, const std::string& manifest_path,
                             const std::string& folder);

// Writes the converted bytes beside output and renames them over it, so a
// broken run never leaves half a text. On a refusal or a failed write no
// output file is left behind and error holds "FILE:LINE: reason".
bool WriteConversion(const Conversion& conversion, const std::string& output, std::string& error);

}  // namespace textconv
