#include "key_table.h"

#include <sstream>

namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A markdown cell as plain text: a backslash escapes the next character.
std::string Unescape(const std::string& cell) {
  std::string text;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size()) ++i;
    text += cell[i];
  }
  return text;
}

// "| a | b |" split at the bars that no backslash escapes.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      cell += line.substr(i, 2);
      ++i;
    } else if (line[i] == '|') {
      cells.push_back(Unescape(Trim(cell)));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

}  // namespace

std::vector<KeyRow> ReadKeyTable(const std::string& markdown) {
  std::vector<KeyRow> rows;
  std::istringstream in(markdown);
  std::string line;
  bool inSection = false;
  int tableLine = 0;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) {
      if (inSection) break;
      inSection = line == "## Keys";
      continue;
    }
    if (!inSection) continue;
    if (line.rfind("|", 0) != 0) {
      if (tableLine > 0) break;
      continue;
    }
    // The head row and the separator row come first.
    if (++tableLine <= 2) continue;
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() >= 2) rows.push_back({cells[0], cells[1]});
  }
  return rows;
}
