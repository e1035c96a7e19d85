// The reader's keys, read from the table under "## Keys" in the README, so
// that the manual page lists the same keys in the same words.
#pragma once

#include <string>
#include <vector>

struct KeyRow {
  std::string keys;
  std::string meaning;
};

// The rows of the first table after the "## Keys" heading, without its head
// row and markdown escapes; empty when there is no such table.
std::vector<KeyRow> ReadKeyTable(const std::string& markdown);
