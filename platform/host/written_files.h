// What the program wrote, in the words of the host's messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// "wrote A.TXT, B.PCX in /folder"; several folders are joined with "; ",
// and a long list is cut to its first names and a count of the rest.
// Empty for no files.
std::string DescribeWrites(const std::vector<std::string>& hostPaths);

// "bookmark 1: Title, page 2" for a bookmark the program stored; the title
// (UTF-8) without the blanks that centre it.
std::string DescribeBookmark(uint8_t slot, const std::string& title, uint16_t page);

}  // namespace host
