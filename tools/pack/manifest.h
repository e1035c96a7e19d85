// The issue folder's manifest.txt: the directory rows in order, each either a
// file of the folder or a slot that the program rewrites while it runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

struct ManifestRow {
  std::string name;
  int line = 0;  // line of manifest.txt, for messages
  bool slot = false;
  int64_t slotSize = 0;  // the slot's size in bytes, when slot
};

struct Manifest {
  std::vector<ManifestRow> rows;
  // The issue's name for the window caption, in the program's character set:
  // the line "title TEXT", or DefaultIssueTitle without one.
  std::string title;
  std::vector<std::string> errors;  // "manifest.txt line N (NAME): reason"
};

// The caption's name of an issue whose manifest has no title line.
constexpr std::string_view DefaultIssueTitle = "%[kal-vor]% #02";
// The word that starts the title line; a row name is upper case, so it never is.
constexpr std::string_view TitleWord = "title";

// Reads the rows and the optional title line (the rest of a line that begins
// with the word "title", taken as it is: a # in it is part of the title).
// Refuses lines that are not "NAME" or "NAME slot SIZE", names that are not
// upper-case DOS 8.3 names, duplicates, slots on other rows than the two
// generated pages, a second or empty title or one with characters the
// program cannot show, and a manifest without the rows the program asks for
// by name or with SEARCH.TXT anywhere but last.
Manifest ParseManifest(std::string_view text);

// An upper-case DOS 8.3 file name (at most 12 characters) that the reader's
// markup can also name in a picture or link command.
bool IsEntryName(std::string_view name);

// The rows the program itself opens by name.
const std::vector<std::string>& RequiredRows();

constexpr std::string_view BookmarkSlotName = "BOOKMARK.TXT";
constexpr std::string_view SearchSlotName = "SEARCH.TXT";
// The largest bookmarks page the program writes into its slot: 67 bytes of
// heading and 108 for each of the ten bookmarks. A smaller slot would let the
// page run into the next entry.
constexpr int64_t BookmarkPageMaxBytes = 67 + 10 * 108;
// The shutdown keeps two bytes of the search slot, so it needs at least those.
constexpr int64_t SearchSlotMinBytes = 2;
// The program's directory holds at most this many rows.
constexpr size_t MaxRows = 512;

}  // namespace pack
