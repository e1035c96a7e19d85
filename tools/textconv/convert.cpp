/*
 * Converts the UTF-8 source of a text into the reader's byte format: a title line, then body lines
 * grouped into pages of fixed length, with links, pictures and colour changes turned into escape
 * sequences. ConvertText splits and decodes the lines and hands them to a Converter, which appends
 * to its output and tracks the state of the page being filled. Limits on links and pictures are
 * tested as they are met, but whether a picture covers text is known only when its page is
 * complete. The first error stops the conversion, and the partial output is dropped.
 */
#include "tools/textconv/convert.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/pc/charset.h"
#include "reader/markup_codes.h"

namespace textconv {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  // The length is tested first because a tail longer than s would make the subtraction wrap around
  // and substr throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Changes a to z only. Picture names and link targets pass through here before the catalogue
// lookup, so their case in the source does not matter.
std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The byte of a source character. Raw control characters are refused: the
// symbols the set shows for those bytes are written as the symbols themselves.
std::optional<uint8_t> CharsetByteOf(char32_t cp) {
  if (cp < 0x20 || cp == 0x7F) return std::nullopt;
  int byte = charset::FromUnicode(cp);
  if (byte < 0) return std::nullopt;
  return static_cast<uint8_t>(byte);
}

// One source line decoded to code points; nullopt when it is not UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    size_t length = charset::DecodeUtf8(s, i, cp);
    // A length of 0 marks an invalid sequence. Returning here also keeps the loop from standing
    // still, as i would not advance.
    if (length == 0) return std::nullopt;
    out.push_back(cp);
    i += length;
  }
  return out;
}

std::string Utf8Of(char32_t cp) {
  std::string out;
  charset::AppendUtf8(out, cp);
  return out;
}

std::string Describe(char32_t cp) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  // Six digits are made, then leading zeros are dropped down to four: U+00E9 goes from 0000E9 to
  // 00E9, and U+1F600 from 01F600 to 1F600.
  for (int shift = 20; shift >= 0; shift -= 4) hex += kHex[(cp >> shift) & 0xF];
  while (hex.size() > 4 && hex[0] == '0') hex.erase(0, 1);
  std::string shown = cp >= 0x20 && cp != 0x7F ? "'" + Utf8Of(cp) + "' " : "";
  return shown + "(U+" + hex + ")";
}

// A picture's place in character cells. Lines count from 1 and columns from 0, matching the
// indices of Converter::used; source_line is kept for errors found after the reading has moved on.
struct PlacedPicture {
  std::string name;
  int source_line = 0;
  int line = 0;  // 1..18 on its page
  int column = 0;
  int columns = 0;
  int lines = 0;
};

// State of one conversion, used for a single text. The bool methods return false after storing the
// reason in error, and the caller must then stop, since out may end in the middle of a line or
// command.
struct Converter {
  std::string_view file_name;
  const Catalogue* catalogue = nullptr;
  std::string out;
  std::string error;
  int source_line = 0;
  int body_lines = 0;  // body lines written so far
  // The page being filled: which cells hold a visible character, its
  // pictures and its number of links.
  std::array<std::array<bool, kMaxColumns + 2>, LinesPerPage + 1> used{};
  std::vector<PlacedPicture> pictures;
  int links = 0;

  bool Fail(const std::string& reason) { return FailAt(source_line, reason); }
  bool FailAt(int line, const std::string& reason) {
    error = std::string(file_name) + ":" + std::to_string(line) + ": " + reason;
    return false;
  }

  int PageLine() const { return body_lines % LinesPerPage + 1; }

  // A page is complete: every picture must lie over blank cells only.
  bool FinishPage() {
    for (const PlacedPicture& p : pictures) {
      // PutPicture has already refused pictures that leave the page, so these indices stay within
      // used.
      for (int k = p.line; k < p.line + p.lines; ++k) {
        for (int j = p.column; j < p.column + p.columns; ++j) {
          if (used[k][j]) {
            return FailAt(p.source_line, "picture " + p.name + " covers text at page line " +
                                             std::to_string(k) + ", column " + std::to_string(j) +
                                             " (leave its cells blank)");
          }
        }
      }
    }
    // Cells, pictures and the link count belong to one page, so all three start afresh for the
    // next.
    used = {};
    pictures.clear();
    links = 0;
    return true;
  }

  bool EndBodyLine() {
    out += "\r\n";
    ++body_lines;
    // The line is counted before the test, so the page is closed by its own last line. With 18
    // lines to a page, the 18th line triggers FinishPage and PageLine then returns 1.
    if (body_lines % LinesPerPage == 0) return FinishPage();
    return true;
  }

  // One visible character of the body: its byte, its column.
  bool PutChar(char32_t cp, int& column) {
    if (cp == U'\t') return Fail("tab character: use spaces");
    std::optional<uint8_t> byte = CharsetByteOf(cp);
    if (!byte) return Fail("character " + Describe(cp) + " is not in the character set");
    // These bytes are legal in the character set but would break the line or vanish in the reader,
    // so the character is refused instead of being written.
    if (*byte == 0x0D || *byte == 0x0A || *byte == IgnoredByte)
      return Fail("character " + Describe(cp) +
                  " stands for a byte the reader treats as a line end or skips");
    if (*byte == MarkupEscape)
      return Fail("character " + Describe(cp) + " is the markup escape byte and cannot be shown");
    out += static_cast<char>(*byte);
    // An overlong line is refused only after it has been read to its end, so column can pass the
    // array's width before that; the test keeps the write inside. Spaces leave a cell free for a
    // picture.
    if (column < kMaxColumns + 2 && cp != U' ') used[PageLine()][column] = true;
    ++column;
    return true;
  }

  // \{ \[ \] \\ stand for the character itself.
  bool PutEscaped(const std::u32string& line, size_t& i, int& column) {
    if (i + 1 >= line.size() ||
        (line[i + 1] != U'{' && line[i + 1] != U'[' && line[i + 1] != U']' && line[i + 1] != U'\\')) {
      return Fail("a backslash must be followed by {, [, ] or \\ (write \\\\ for a backslash)");
    }
    // Steps onto the escaped character, and the caller's loop then steps past it. The pair takes
    // one column.
    ++i;
    return PutChar(line[i], column);
  }

  // Checks a picture and records it at the current cell. The column comes by value: the command
  // takes no width itself, so the source must leave blanks where the picture will lie, which
  // FinishPage verifies.
  bool PutPicture(std::string_view raw_name, int column) {
    std::string name = UpperAscii(raw_name);
    if (name.empty()) return Fail("picture command without a name: {pic NAME.PCX}");
    if (!EndsWith(name, ".PCX")) return Fail("picture " + name + " is not a PCX entry");
    if (!catalogue->names.count(name))
      return Fail("picture " + name +
                  " is not a row of the manifest; add its row and put its file beside it");
    auto size = catalogue->pictures.find(name);
    if (size == catalogue->pictures.end())
      return Fail("picture " + name + " has not been built (no readable PCX header in the picture folder); " +
                  "make it first, for example with kalvor02-issue picture IN.png " + name + " --page");
    // Cells are 8 by 16 pixels and a partly covered cell counts as a whole one: 100 x 50 pixels
    // give (100 + 7) / 8 = 13 columns and (50 + 15) / 16 = 4 lines.
    PlacedPicture p{
        name, source_line, PageLine(), column, (size->second.width + 7) / 8, (size->second.height + 15) / 16};
    if (p.column + p.columns > kMaxColumns)
      return Fail("picture " + name + " (" + std::to_string(p.columns) + " columns from column " +
                  std::to_string(column) + ") runs past column " + std::to_string(kMaxColumns - 1) +
                  "; move it left or make it narrower");
    if (p.line + p.lines - 1 > LinesPerPage)
      return Fail("picture " + name + " (" + std::to_string(p.lines) + " lines from page line " +
                  std::to_string(p.line) + ") runs past line " + std::to_string(LinesPerPage) +
                  "; move it up or start a page before it with {newpage}");
    for (const PlacedPicture& q : pictures) {
      // Two pictures are apart when one ends at or before the start of the other in either
      // direction. Touching is allowed: 13 columns from column 0 leave column 13 free for a
      // neighbour.
      bool apart = p.column + p.columns <= q.column || q.column + q.columns <= p.column ||
                   p.line + p.lines <= q.line || q.line + q.lines <= p.line;
      if (!apart)
        return Fail("picture " + name + " overlaps picture " + q.name + " of line " +
                    std::to_string(q.source_line));
    }
    pictures.push_back(p);
    if (static_cast<int>(pictures.size()) > kMaxPicturesPerPage)
      return Fail("more than " + std::to_string(kMaxPicturesPerPage) + " pictures on one page");
    out += static_cast<char>(MarkupEscape);
    out += static_cast<char>(PictureQuote);
    out += name;
    out += static_cast<char>(PictureQuote);
    return true;
  }

  bool PutCommand(const std::u32string& line, size_t& i, int column) {
    size_t close = line.find(U'}', i);
    if (close == std::u32string::npos) return Fail("command without its closing } (write \\{ for a brace)");
    std::u32string body = line.substr(i + 1, close - i - 1);
    // Leaves i on the closing brace, so that the loop in BodyLine goes on after it. This happens
    // before the command is examined, so body is what counts from here on.
    i = close;
    if (body.size() == 1 && body[0] >= U'0' && body[0] <= U'5') {
      if (body[0] == U'1') return Fail("{1} shows as normal text: use {0}");
      out += static_cast<char>(MarkupEscape);
      out += static_cast<char>(body[0]);
      return true;
    }
    if (body.rfind(U"pic ", 0) == 0) {
      std::string name;
      for (char32_t c : body.substr(4)) {
        // The range leaves out the space as well, so a second blank after "pic" is an error. It
        // also means the cast to char loses nothing.
        if (c > 0x7E || c < 0x21) return Fail("picture name with a character that no entry name has");
        name += static_cast<char>(c);
      }
      return PutPicture(name, column);
    }
    if (body == U"newpage") return Fail("{newpage} must stand on a line of its own");
    std::string shown;
    for (char32_t c : body) shown += Utf8Of(c);
    return Fail("unknown command {" + shown + "}");
  }

  // The label runs to the first ]] that is not part of an escape.
  static size_t LinkEnd(const std::u32string& line, size_t from) {
    for (size_t k = from; k + 1 < line.size(); ++k) {
      // Skipping the character after a backslash keeps an escaped bracket from closing the link:
      // in a\]]] the end is found at index 3, not 2, and the label is a\].
      if (line[k] == U'\\') {
        ++k;
      } else if (line[k] == U']' && line[k + 1] == U']') {
        return k;
      }
    }
    return std::u32string::npos;
  }

  // Writes a link as escape, quoted target with an optional page, label, and end mark. On entry i
  // is at the first bracket. Only the label moves column, so the target does not count towards the
  // line's width.
  bool PutLink(const std::u32string& line, size_t& i, int& column) {
    size_t bar = line.find(U'|', i + 2);
    size_t first_close = line.find(U"]]", i + 2);
    // The bar must come before the first ]], otherwise it belongs to later text: in [[A.TXT]] x|y
    // the link has no label.
    if (bar == std::u32string::npos || (first_close != std::u32string::npos && first_close < bar)) {
      if (first_close == std::u32string::npos)
        return Fail("link without its closing ]] on the same line (a label lies on one line)");
      return Fail("link without a label: [[TARGET|label]]");
    }
    size_t close = LinkEnd(line, bar + 1);
    if (close == std::u32string::npos)
      return Fail("link without its closing ]] on the same line (a label lies on one line)");
    std::string spec;
    for (char32_t c : line.substr(i + 2, bar - i - 2)) {
      if (c > 0x7E || c < 0x21) return Fail("link target with a character that no entry name has");
      spec += static_cast<char>(c);
    }
    std::string target = UpperAscii(spec);
    std::string page;
    // A.TXT:12 is split into the target A.TXT and the page 12. The page must be all digits without
    // a leading zero, which also rules out page 0.
    if (size_t colon = target.find(':'); colon != std::string::npos) {
      page = target.substr(colon + 1);
      target.resize(colon);
      if (page.empty() || page.find_first_not_of("0123456789") != std::string::npos || page[0] == '0')
        return Fail("link page \"" + page + "\" is not a page number");
      if (!EndsWith(target, ".TXT")) return Fail("only a text has pages: " + target + ":" + page);
    }
    // These two targets are commands, not entries, and need no row in the manifest.
    bool command = target == "_OPTIONS" || target == "_EXIT";
    if (target.empty()) return Fail("link without a target");
    if (!command && !catalogue->names.count(target))
      return Fail("link target " + target + " is not a row of the manifest; add the row or mend the link");
    // Counted before the comparison, so exactly kMaxLinksPerPage links fit on a page. FinishPage
    // resets the count.
    if (++links > kMaxLinksPerPage)
      return Fail("more than " + std::to_string(kMaxLinksPerPage) + " links on one page");
    if (bar + 1 == close) return Fail("link with an empty label");

    out += static_cast<char>(MarkupEscape);
    out += static_cast<char>(LinkQuote);
    out += target;
    if (!page.empty()) out += static_cast<char>(PageSeparator) + page;
    out += static_cast<char>(LinkQuote);
    for (size_t k = bar + 1; k < close; ++k) {
      char32_t c = line[k];
      if (c == U'{') return Fail("no commands inside a link label (write \\{ for a brace)");
      if (c == U'[' && k + 1 < close && line[k + 1] == U'[') return Fail("a link inside a link label");
      // PutEscaped moves k past the backslash by reference. Both calls advance the caller's
      // column, so label characters occupy cells like plain text.
      bool ok = c == U'\\' ? PutEscaped(line, k, column) : PutChar(c, column);
      if (!ok) return false;
    }
    out += static_cast<char>(MarkupEscape);
    out += static_cast<char>(LinkEndByte);
    // Rests on the second closing bracket; the loop in BodyLine steps over it.
    i = close + 1;
    return true;
  }

  bool BodyLine(const std::u32string& line) {
    int column = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      char32_t c = line[i];
      bool ok = true;
      if (c == U'\\') {
        ok = PutEscaped(line, i, column);
      } else if (c == U'{') {
        // Commands get column by value and cannot move it, while escapes, links and plain
        // characters advance it.
        ok = PutCommand(line, i, column);
      } else if (c == U'[' && i + 1 < line.size() && line[i + 1] == U'[') {
        ok = PutLink(line, i, column);
      } else {
        ok = PutChar(c, column);
      }
      if (!ok) return false;
    }
    // Tested after the whole line so that the message can give its real width. A line of exactly
    // kMaxColumns passes.
    if (column > kMaxColumns)
      return Fail("line has " + std::to_string(column) + " columns, at most " + std::to_string(kMaxColumns) +
                  "; break it in two");
    return EndBodyLine();
  }

  bool NewPage() {
    // Fills the page with empty lines, the last of which closes it through EndBodyLine. After 5
    // lines of an 18-line page 13 are added; at the start of a page nothing is, so no blank page
    // arises.
    while (body_lines % LinesPerPage != 0) {
      if (!EndBodyLine()) return false;
    }
    return true;
  }

  // The title has no markup: braces, brackets and backslashes are written as ordinary characters.
  // It is not counted in body_lines, so page 1 begins with the line after it.
  bool Title(const std::u32string& line) {
    int count = 0;
    for (char32_t c : line) {
      if (c == U'\t') return Fail("tab character in the title");
      std::optional<uint8_t> byte = CharsetByteOf(c);
      if (!byte) return Fail("character " + Describe(c) + " is not in the character set");
      if (*byte == 0x0D || *byte == 0x0A || *byte == IgnoredByte)
        return Fail("character " + Describe(c) +
                    " stands for a byte the reader treats as a line end or skips");
      out += static_cast<char>(*byte);
      ++count;
    }
    if (count > kMaxTitle)
      return Fail("title has " + std::to_string(count) + " characters, at most " + std::to_string(kMaxTitle) +
                  "; shorten it");
    out += "\r\n";
    return true;
  }
};

std::u32string TrimRight(std::u32string s) {
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return s;
}

}  // namespace

Conversion ConvertText(std::string_view file_name, std::string_view source, const Catalogue& catalogue) {
  Converter c;
  c.file_name = file_name;
  c.catalogue = &catalogue;
  Conversion result;
  // The byte order mark must go before the first line is decoded, or it would become the title's
  // first character.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  if (source.empty()) {
    c.FailAt(1, "empty text: the first line is the title");
    result.error = c.error;
    return result;
  }
  bool ok = true;
  size_t pos = 0;
  // A newline at the very end of the source adds no empty line, because pos then equals the size;
  // a last line without one is still converted.
  while (ok && pos < source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view raw = source.substr(pos, end - pos);
    pos = end + 1;
    ++c.source_line;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::optional<std::u32string> line = DecodeUtf8(raw);
    if (!line) {
      ok = c.Fail("not valid UTF-8");
    } else if (c.source_line == 1) {
      ok = c.Title(*line);
    } else if (TrimRight(*line) == U"{newpage}") {
      ok = c.NewPage();
    } else {
      ok = c.BodyLine(*line);
    }
  }
  // A last page that is only partly filled has not been through EndBodyLine's check, so its
  // pictures are tested here; a full one has already been closed.
  if (ok && c.body_lines % LinesPerPage != 0) ok = c.FinishPage();
  if (!ok) {
    result.error = c.error;
    return result;
  }
  result.ok = true;
  result.bytes = std::move(c.out);
  // Rounds up, so 19 body lines at 18 a page make (19 + 17) / 18 = 2 pages. A title alone gives 0.
  result.pages = (c.body_lines + LinesPerPage - 1) / LinesPerPage;
  return result;
}

}  // namespace textconv
