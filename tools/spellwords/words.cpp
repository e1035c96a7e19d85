#include "tools/spellwords/words.h"

#include "platform/pc/charset.h"
#include "reader/screen_layout.h"

namespace spellwords {
namespace {

constexpr int kCodeColour = 5;  // light blue: listings, and some emphasis

// One visible character of the text, with where it stands.
struct Shown {
  char32_t c = U' ';
  int colour = 0;
  int page = 0;
  int line = 0;
  bool code = false;
};

bool IsLetter(char32_t c) {
  if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return true;
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsUpper(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
         (c >= 0x100 && c <= 0x17F && c % 2 == 0);
}

std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    char32_t c = 0;
    size_t n = charset::DecodeUtf8(s, i, c);
    if (n == 0) {
      c = U'?';
      n = 1;
    }
    out.push_back(c);
    i += n;
  }
  return out;
}

// The visible characters of one source line, as the reader shows them: colour
// commands change the colour (which carries over to the next line), a link
// shows its label, other commands show nothing, a backslash shows what follows.
void AppendLine(const std::u32string& line, int page, int row, int& colour, std::vector<Shown>& out) {
  auto put = [&](char32_t c) { out.push_back({c, colour, page, row, false}); };
  for (size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (c == U'\\' && i + 1 < line.size()) {
      put(line[++i]);
    } else if (c == U'{') {
      size_t close = line.find(U'}', i);
      if (close == std::u32string::npos) break;
      if (close == i + 2 && line[i + 1] >= U'0' && line[i + 1] <= U'5') colour = int(line[i + 1] - U'0');
      i = close;
    } else if (c == U'[' && i + 1 < line.size() && line[i + 1] == U'[') {
      size_t bar = line.find(U'|', i), close = line.find(U"]]", i);
      if (bar == std::u32string::npos || close == std::u32string::npos || bar > close) break;
      for (size_t j = bar + 1; j < close; ++j) put(line[j]);
      i = close + 1;
    } else {
      put(c);
    }
  }
  put(U'\n');
}

// A run of light-blue characters is a code listing or a formula when it
// reads like one: a statement end, an assignment, a comparison, an index or
// a comment brace.
void MarkCode(std::vector<Shown>& shown) {
  for (size_t i = 0; i < shown.size();) {
    if (shown[i].colour != kCodeColour) {
      ++i;
      continue;
    }
    size_t end = i;
    std::u32string text;
    while (end < shown.size() && shown[end].colour == kCodeColour) text.push_back(shown[end++].c);
    const bool code = text.find_first_of(U";{=[<>") != std::u32string::npos;
    for (size_t j = i; j < end; ++j) shown[j].code = code;
    i = end;
  }
}

// An identifier of a program or a formula rather than a word: a capital
// inside the word, or a call, an index, a field or a hex number around it.
bool IsIdentifier(const std::vector<Shown>& s, size_t begin, size_t end) {
  for (size_t i = begin + 1; i < end; ++i)
    if (IsUpper(s[i].c) && !IsUpper(s[i - 1].c) && s[i - 1].c != U'-') return true;
  const char32_t before = begin > 0 ? s[begin - 1].c : U' ';
  const char32_t after = end < s.size() ? s[end].c : U' ';
  const char32_t afterNext = end + 1 < s.size() ? s[end + 1].c : U' ';
  if (before == U'$' || before == U'.' || before == U'^' || before == U'_') return true;
  if (after == U'(' || after == U'[' || after == U'^' || after == U'_') return true;
  return after == U'.' && IsLetter(afterNext);
}

std::string Utf8(const std::u32string& w) {
  std::string out;
  for (char32_t c : w) charset::AppendUtf8(out, c);
  return out;
}

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x17F && c % 2 == 0) return c + 1;
  return c;
}

// Short words in capitals are abbreviations and register names (VGA, DI);
// one- and two-letter words are mostly variables and units (x, Ax, kB).
bool TooShortToCheck(const std::u32string& w) {
  if (w.size() <= 2) return true;
  bool capitals = true;
  for (char32_t c : w) capitals = capitals && IsUpper(c);
  return capitals && w.size() <= 4;
}

// A tracker effect written with its parameter letters: Cxx, EAx, 0xy.
bool IsEffectCode(const std::u32string& w) {
  size_t i = 0;
  while (i < w.size() && ((w[i] >= U'A' && w[i] <= U'F') || IsDigit(w[i]))) ++i;
  if (i == w.size() || w.size() > 3) return false;
  for (; i < w.size(); ++i)
    if (w[i] != U'x' && w[i] != U'y') return false;
  return true;
}

// The parts after a hyphen keep their hyphen ("-ekre"); a leading
// abbreviation is left out of the parts, as it is of the words.
Word Split(const std::u32string& word, int page, int line) {
  Word out{page, line, Utf8(word), {}};
  size_t from = 0;
  for (bool first = true; from <= word.size(); first = false) {
    size_t hyphen = word.find(U'-', from);
    if (hyphen == std::u32string::npos) hyphen = word.size();
    std::u32string part = word.substr(from, hyphen - from);
    if (!first) {
      for (char32_t& c : part) c = Lower(c);
      out.parts.push_back("-" + Utf8(part));
    } else if (!TooShortToCheck(part)) {
      out.parts.push_back(Utf8(part));
    }
    from = hyphen + 1;
  }
  return out;
}

}  // namespace

std::vector<Word> WordsOf(std::string_view source) {
  std::vector<Shown> shown;
  int colour = 0, body = 0;
  size_t start = 0;
  bool title = true;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view raw = source.substr(start, end - start);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;
    if (title) {
      for (char32_t c : Decode(raw)) shown.push_back({c, 0, 0, 0, false});
      shown.push_back({U'\n', 0, 0, 0, false});
      title = false;
      continue;
    }
    if (raw.find("{newpage}") != std::string_view::npos && raw.find_first_not_of(" ") == raw.find('{')) {
      body = (body + LinesPerPage - 1) / LinesPerPage * LinesPerPage;
      continue;
    }
    AppendLine(Decode(raw), body / LinesPerPage + 1, body % LinesPerPage + 1, colour, shown);
    ++body;
  }
  MarkCode(shown);

  std::vector<Word> words;
  for (size_t i = 0; i < shown.size();) {
    if (shown[i].code || !(IsLetter(shown[i].c) || IsDigit(shown[i].c))) {
      ++i;
      continue;
    }
    size_t end = i;
    bool digits = false;
    while (end < shown.size() && !shown[end].code &&
           (IsLetter(shown[end].c) || IsDigit(shown[end].c) ||
            (shown[end].c == U'-' && end + 1 < shown.size() &&
             (IsLetter(shown[end + 1].c) || IsDigit(shown[end + 1].c))))) {
      digits = digits || IsDigit(shown[end].c);
      ++end;
    }
    const bool suffix = i > 0 && shown[i - 1].c == U'-';  // an ending glued to a number
    if (!digits && !suffix && !IsIdentifier(shown, i, end)) {
      std::u32string word;
      for (size_t j = i; j < end; ++j) word.push_back(shown[j].c);
      std::u32string head = word.substr(0, word.find(U'-'));
      const bool variableHead = word != head && head.size() <= 2 && !IsUpper(head[0]);  // xx-szel
      const bool codeHead = IsEffectCode(head) || variableHead;
      if (!TooShortToCheck(word) && !codeHead) words.push_back(Split(word, shown[i].page, shown[i].line));
      // An abbreviation keeps its full stop (Kft., ifj.); the speller takes
      // the stop off any other word.
      if (end < shown.size() && shown[end].c == U'.' && !words.empty() && words.back().text == Utf8(word))
        words.back().text += ".";
    }
    i = end;
  }
  return words;
}

}  // namespace spellwords
