/*
 * Turns the manifest's text into a title and a list of checked rows. Each line is either a title
 * line or loses its comment, is split into words and passes a chain of checks, and a row is kept
 * only when it passes them all. A problem becomes a message in the manifest and parsing goes on,
 * so one run reports the problems of many lines. A map from names to line numbers serves the
 * checks for duplicates, for required rows and for the search row's place.
 */
#include "manifest.h"

#include <map>
#include <sstream>

#include "platform/pc/charset.h"

namespace pack {

namespace {

// The files the reader makes or keeps in its folder, in upper case as rows
// are: an entry copied out under one of these names would replace it.
bool IsProgramFileName(const std::string& name) {
  return name == "KALVOR02.DAT" || name == "KALVOR02.CFG" || name == "KALVOR02.$$$" || name == "SAVED.2";
}

// Characters DOS allows in a name, less those that the markup uses as
// delimiters (" and ') or that start a comment in the manifest (#).
bool IsNameChar(char c) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c >= '0' && c <= '9') return true;
  return std::string_view("!$%&()-@^_{}~").find(c) != std::string_view::npos;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool ParseSize(const std::string& text, int64_t& size) {
  // Ten digits reach at most 9999999999, which int64_t holds, so the loop needs no overflow check.
  // After a refusal size may hold the digits read so far.
  if (text.empty() || text.size() > 10) return false;
  size = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    size = size * 10 + (c - '0');
  }
  return true;
}

std::string Where(int line, std::string_view name) {
  std::string where = "manifest.txt line " + std::to_string(line);
  if (!name.empty()) where += " (" + std::string(name) + ")";
  return where + ": ";
}

// The title line's text after its first word, blanks around it dropped; false
// when the line is no title line.
bool TitleText(std::string_view line, std::string& title) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line.substr(start, TitleWord.size()) != TitleWord) return false;
  std::string_view rest = line.substr(start + TitleWord.size());
  // The title word has to end here; a longer word that merely begins with it is left to be read as
  // a row.
  if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') return false;
  size_t first = rest.find_first_not_of(" \t");
  size_t last = rest.find_last_not_of(" \t");
  // A title word alone is still a title line: it returns true with an empty title, which ReadTitle
  // reports.
  title = first == std::string_view::npos ? "" : std::string(rest.substr(first, last - first + 1));
  return true;
}

// titleLine carries over from line to line, 0 meaning that no title line was met. It is set before
// the text is checked, so a refused first title still makes the next one a second.
void ReadTitle(int number, const std::string& text, int& titleLine, Manifest& manifest) {
  if (titleLine != 0) {
    manifest.errors.push_back(Where(number, "") + "a second title line (the first is on line " +
                              std::to_string(titleLine) + ")");
    return;
  }
  titleLine = number;
  std::string bytes;
  size_t bad = 0;
  if (text.empty()) {
    manifest.errors.push_back(Where(number, "") + "the title line has no text: title NAME OF THE ISSUE");
  } else if (!charset::Utf8ToBytes(text, bytes, &bad)) {
    // bad counts from 0 and the message from 1, both from the title's first byte after the blanks,
    // not from the start of the line.
    manifest.errors.push_back(Where(number, "") + "the title has a character at byte " +
                              std::to_string(bad + 1) +
                              " that is not UTF-8 or not in the program's character set");
  } else {
    manifest.title = bytes;
  }
}

}  // namespace

bool IsEntryName(std::string_view name) {
  if (name.empty() || name.size() > 12) return false;
  // The split is at the first dot, and a dot is no name character, so a second one is refused:
  // A.B.C has the extension B.C, short enough but with a dot in it. README passes without an
  // extension, while README. is refused for its empty one.
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (extension.empty() || extension.size() > 3)) return false;
  for (char c : base) {
    if (!IsNameChar(c)) return false;
  }
  for (char c : extension) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

// The list is built on the first call and shared by later ones. Its order decides only the order
// of the messages about missing rows.
const std::vector<std::string>& RequiredRows() {
  static const std::vector<std::string> rows = [] {
    std::vector<std::string> names = {"INTRO.PCX", "BIZTOS.PCX"};
    // Gives twelve names, from GOMB1BE.PCX and GOMB1KI.PCX to GOMB6KI.PCX.
    for (char n = '1'; n <= '6'; ++n) {
      names.push_back(std::string("GOMB") + n + "BE.PCX");
      names.push_back(std::string("GOMB") + n + "KI.PCX");
    }
    for (const char* name :
         {"MENUKEP.PCX", "IMPRESUM.TXT", "BOOKMARK.TXT", "HELP.TXT", "FOMENU.TXT", "SEARCH.TXT"}) {
      names.push_back(name);
    }
    return names;
  }();
  return rows;
}

Manifest ParseManifest(std::string_view text) {
  Manifest manifest;
  std::map<std::string, int> seen;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  int titleLine = 0;
  // Stays in force unless a title line passes its checks.
  manifest.title = DefaultIssueTitle;
  while (std::getline(lines, line)) {
    ++number;
    // getline leaves the carriage return of a CR LF line, which would otherwise become part of the
    // last word and spoil a name or a size.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tried before comments are cut, so a # in the title is kept as text.
    if (std::string title; TitleText(line, title)) {
      ReadTitle(number, title, titleLine, manifest);
      continue;
    }
    size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) continue;
    ManifestRow row;
    row.name = words[0];
    row.line = number;
    if (words.size() == 3 && words[1] == "slot") {
      row.slot = true;
      if (!ParseSize(words[2], row.slotSize)) {
        manifest.errors.push_back(Where(number, row.name) + "the slot size \"" + words[2] +
                                  "\" is not a number of bytes");
        continue;
      }
    } else if (words.size() != 1) {
      manifest.errors.push_back(Where(number, row.name) + "expected NAME or NAME slot SIZE");
      continue;
    }
    if (!IsEntryName(row.name)) {
      manifest.errors.push_back(Where(number, row.name) +
                                "not an upper-case DOS 8.3 name (A-Z, 0-9, !$%&()-@^_{}~; at most 8 "
                                "characters, a dot and 3 more)");
      continue;
    }
    // Both would pass as DOS names, being at most 8 characters with an allowed underscore, so they
    // need a refusal of their own.
    if (row.name == "_OPTIONS" || row.name == "_EXIT") {
      manifest.errors.push_back(Where(number, row.name) + "the name is one of the reader's commands");
      continue;
    }
    if (IsProgramFileName(row.name)) {
      manifest.errors.push_back(Where(number, row.name) +
                                "the name is one of the reader's own files; a link to it, or the save of "
                                "all articles, would write the entry over that file");
      continue;
    }
    auto earlier = seen.find(row.name);
    if (earlier != seen.end()) {
      manifest.errors.push_back(Where(number, row.name) + "the name is already on line " +
                                std::to_string(earlier->second));
      continue;
    }
    // Recorded before the slot check, so that a row refused there is not reported as missing too.
    // A required row refused further up does get both messages.
    seen[row.name] = number;
    if (row.slot && row.name != BookmarkSlotName && row.name != SearchSlotName) {
      manifest.errors.push_back(Where(number, row.name) + "only BOOKMARK.TXT and SEARCH.TXT can be slots");
      continue;
    }
    manifest.rows.push_back(row);
  }
  for (const std::string& name : RequiredRows()) {
    if (!seen.contains(name)) manifest.errors.push_back("manifest.txt: the row " + name + " is missing");
  }
  // Compares with the last row that was kept, so a refused row after the search row does not
  // count. Since the name is known to be in seen, the lookup for the message finds its line and
  // adds no entry.
  if (!manifest.rows.empty() && seen.contains(std::string(SearchSlotName)) &&
      manifest.rows.back().name != SearchSlotName) {
    manifest.errors.push_back(Where(seen[std::string(SearchSlotName)], SearchSlotName) +
                              "must be the last row, since the search page grows the file at its end");
  }
  if (manifest.rows.size() > MaxRows) {
    manifest.errors.push_back("manifest.txt: " + std::to_string(manifest.rows.size()) +
                              " rows, the program holds at most " + std::to_string(MaxRows));
  }
  return manifest;
}

}  // namespace pack
