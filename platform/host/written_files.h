// What the program wrote, in the words of the host's messages.
#pragma once

#include <string>
#include <vector>

namespace host {

// "wrote A.TXT, B.PCX in /folder"; several folders are joined with "; ",
// and a long list is cut to its first names and a count of the rest.
// Empty for no files.
std::string DescribeWrites(const std::vector<std::string>& hostPaths);

}  // namespace host
