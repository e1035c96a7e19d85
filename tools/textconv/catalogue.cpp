/*
 * Collects the row names of a manifest and the pixel sizes of those that are PCX pictures.
 * ParseManifest fills the name set and stops at the first bad line, with file name and line number
 * in the error. LoadPictureSizes walks that set, so it has to run afterwards; a picture it can't
 * open or measure simply gets no size.
 */
#include "tools/textconv/catalogue.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace textconv {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  // The length test comes first because the unsigned subtraction would wrap for a shorter s.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// An upper-case 8.3 name of the characters an entry name may hold.
bool IsRowName(const std::string& name) {
  static constexpr std::string_view kSymbols = "!$%&()-@^_{}~";
  // The first dot splits the name. Since a dot is not among the symbols, a second one fails in the
  // extension, as in A.B.C.
  size_t dot = name.find('.');
  std::string_view base = std::string_view(name).substr(0, dot);
  std::string_view ext =
      dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || (dot != std::string::npos && ext.empty()))
    return false;
  for (std::string_view part : {base, ext}) {
    for (char c : part) {
      bool ok =
          (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kSymbols.find(c) != std::string_view::npos;
      if (!ok) return false;
    }
  }
  // These two fit the pattern but are refused as row names.
  return name != "_OPTIONS" && name != "_EXIT";
}

}  // namespace

bool ParseManifest(std::string_view file_name, std::string_view text, Catalogue& catalogue,
                   std::string& error) {
  int line_no = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    // The title line names the issue for the caption; its text may hold a #.
    if (std::vector<std::string> first = Words(line); !first.empty() && first[0] == "title") continue;
    line = line.substr(0, line.find('#'));  // a comment runs to the line end
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    auto fail = [&](const std::string& reason) {
      error = std::string(file_name) + ":" + std::to_string(line_no) + ": " + reason;
      return false;
    };
    const std::string& name = words[0];
    if (!IsRowName(name)) return fail("\"" + name + "\" is not a row name (an upper-case 8.3 name)");
    bool slot = words.size() == 3 && words[1] == "slot" &&
                words[2].find_first_not_of("0123456789") == std::string::npos;
    if (words.size() != 1 && !slot) return fail("expected NAME or NAME slot SIZE");
    // Names from lines before a failing one stay in the catalogue.
    if (!catalogue.names.insert(name).second) return fail("row " + name + " appears twice");
  }
  return true;
}

bool PcxSizeOf(std::string_view header, PictureSize& size) {
  if (header.size() < 128 || static_cast<uint8_t>(header[0]) != 0x0A) return false;
  // Little-endian: bytes 3F 01 give 0x013F = 319. The casts keep bytes from 0x80 up from turning
  // negative where char is signed.
  auto word = [&](size_t at) {
    return static_cast<int>(static_cast<uint8_t>(header[at]) | (static_cast<uint8_t>(header[at + 1]) << 8));
  };
  // The header stores the first and last column and row, both included, hence the + 1: 0 to 319 is
  // 320 wide. Reversed edges give zero or less and are refused.
  int width = word(8) - word(4) + 1;
  int height = word(10) - word(6) + 1;
  if (width <= 0 || height <= 0) return false;
  size = {width, height};
  return true;
}

void LoadPictureSizes(const std::string& folder, Catalogue& catalogue) {
  for (const std::string& name : catalogue.names) {
    if (!EndsWith(name, ".PCX")) continue;
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) continue;
    std::string header(128, '\0');
    in.read(header.data(), 128);
    // Cutting the buffer to the bytes really read lets PcxSizeOf refuse a short file by its
    // length, instead of measuring zero padding.
    header.resize(static_cast<size_t>(in.gcount()));
    PictureSize size;
    if (PcxSizeOf(header, size)) catalogue.pictures[name] = size;
  }
}

}  // namespace textconv
