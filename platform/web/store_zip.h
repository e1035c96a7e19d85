// A zip archive whose members are stored without compression: what the page
// offers when one save of the program wrote several files.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace web_files {

struct ZipMember {
  std::string name;  // UTF-8, folders separated by '/'
  std::vector<uint8_t> bytes;
  std::time_t modified = 0;
};

// The whole archive. Members must be smaller than 4 GB and fewer than 65,535.
std::vector<uint8_t> StoreZip(const std::vector<ZipMember>& members);

}  // namespace web_files
