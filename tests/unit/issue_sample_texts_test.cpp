// The texts of the built sample issue, read byte by byte the way the reader
// lays them out: every link and picture leads to a row, every page fits the
// screen and the reader's tables, and the articles fill the issue.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reader/markup_walk.h"
#include "reader/screen_layout.h"

namespace {

constexpr int kColumns = 78;  // columns 0..77 lie wholly on the screen

// Opened in binary so the CR LF pairs that ParseText checks come through unchanged. When the file
// can't be opened, found turns false and the result is an empty string, so callers tell a missing
// file from an empty one by found.
std::string Slurp(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

struct Link {
  std::string target;
  int page = 0;  // 0 when the command has no page part
  int line = 0;  // body line, from 0
  int column = 0;
  int end_line = -1;
  int end_column = 0;
};

struct Picture {
  std::string name;
  int line = 0;
  int column = 0;
};

struct Text {
  std::string name;
  std::string title;
  int body_lines = 0;
  std::vector<std::vector<bool>> used;  // per body line: columns holding a character
  std::vector<Link> links;
  std::vector<Picture> pictures;
  std::vector<std::string> faults;  // breaks of the byte format, with line numbers
  // Rounds up, so a part-filled last page counts: LinesPerPage + 1 body lines give 2 pages, and an
  // empty body gives 0.
  int Pages() const { return (body_lines + LinesPerPage - 1) / LinesPerPage; }
};

// A link's page: 0 without a page part, -1 when the part is no number.
int PageOf(const MarkupItem& link) {
  if (!link.PageGiven) return 0;
  const std::string page(link.PageText);
  return !page.empty() && page.find_first_not_of("0123456789") == std::string::npos ? std::stoi(page) : -1;
}

// One pass of the markup walk over the bytes, as the page renderer reads them.
Text ParseText(const std::string& name, const std::string& bytes) {
  Text t;
  t.name = name;
  // The first CR in the file must belong to the title's CR LF. Without that pair the walk is not
  // started, and the text comes back with one fault, no title and no body lines.
  size_t title_end = bytes.find('\r');
  if (title_end == std::string::npos || title_end + 1 >= bytes.size() || bytes[title_end + 1] != '\n') {
    t.faults.push_back("the title line does not end with CR LF");
    return t;
  }
  t.title = bytes.substr(0, title_end);
  std::vector<bool> cells;
  // Holds indexes into t.links, not pointers, because push_back can move the links in memory. The
  // last one opened is the first one closed.
  std::vector<size_t> open;  // links whose label has not ended
  int line = 0;
  // Captures line by reference, so a message names the line the walk has reached; line counts from
  // 0 and the message from 1.
  auto fault = [&](const std::string& what) {
    t.faults.push_back("body line " + std::to_string(line + 1) + ": " + what);
  };
  MarkupWalk walk = StartMarkupWalk(bytes);
  MarkupItem item = NextMarkupItem(walk);
  for (; item.Kind != MarkupItemKind::End; item = NextMarkupItem(walk)) {
    line = static_cast<int>(item.Line) - 1;
    const int column = item.Column;
    // Tested ahead of the switch because a break inside the switch would leave the switch and not
    // the loop.
    if (item.Kind == MarkupItemKind::Unclosed) {
      fault("a command without its closing quote");
      break;
    }
    switch (item.Kind) {
      case MarkupItemKind::LineEnd:
        if (item.Offset + 1 >= bytes.size() || bytes[item.Offset + 1] != '\n') fault("CR without LF");
        // At the line end the column equals the width of the line, so 78 passes and 79 is a fault.
        if (column > kColumns) fault(std::to_string(column) + " columns");
        if (!open.empty()) fault("a link label runs past the end of its line");
        // Dropping the open labels keeps one unended label from being reported again at later line
        // ends. Their end_line stays -1, which the link test also rejects for links to rows.
        open.clear();
        t.used.push_back(cells);
        cells.clear();
        break;
      case MarkupItemKind::Characters:
        for (size_t k = 0; k < item.Length; ++k) {
          const char b = bytes[item.Offset + k];
          if (b == '\n') fault("LF without CR");
          const size_t at = static_cast<size_t>(column) + k;
          if (cells.size() <= at) cells.resize(at + 1, false);
          cells[at] = b != ' ';
        }
        break;
      case MarkupItemKind::Picture:
        t.pictures.push_back({std::string(item.Name.view()), line, column});
        break;
      case MarkupItemKind::Link:
        open.push_back(t.links.size());
        t.links.push_back({std::string(item.Name.view()), PageOf(item), line, column});
        break;
      case MarkupItemKind::LabelEnd:
        if (open.empty()) {
          fault("a link end without a link");
        } else {
          t.links[open.back()].end_line = line;
          t.links[open.back()].end_column = column;
          open.pop_back();
        }
        break;
      case MarkupItemKind::Colour:
        if (item.Code == '1') fault("colour 1, which shows as normal text");
        break;
      case MarkupItemKind::LoneEscape:
        fault("an escape before an ordinary byte");
        break;
      default:
        break;
    }
  }
  // Past the last CR LF the walk stands on the line after it, so the index of that line is the
  // number of finished lines. Two ended lines give 2; for a title followed by ab with no line end
  // the count is 0 and a fault is added.
  line = static_cast<int>(item.Line) - 1;
  if (!cells.empty() || item.Column > 0) fault("the last line has no CR LF");
  if (!open.empty()) fault("a link label that never ends");
  t.body_lines = line;
  return t;
}

struct PictureSize {
  int width = 0, height = 0;
};

// What the tests share, with rows in manifest order. A slot row is neither parsed nor listed in
// missing, so code that needs the page count of a text goes through PagesOf.
struct Issue {
  std::vector<std::string> rows;
  std::set<std::string> slots;
  std::map<std::string, Text> texts;
  std::map<std::string, PictureSize> sizes;
  std::vector<std::string> missing;  // text rows without a built entry
  bool manifest_read = false;
};

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Read and parsed once, at the first call, and shared unchanged by the tests. Nothing is asserted
// here: a manifest or text that can't be read is recorded, and SetUp or AreAllBuilt reports it.
const Issue& SampleIssue() {
  static const Issue issue = [] {
    Issue is;
    bool found = false;
    std::string manifest = Slurp(std::string(KALVOR_SAMPLE_ISSUE_DIR) + "/manifest.txt", found);
    is.manifest_read = found;
    std::istringstream lines(manifest);
    for (std::string row; std::getline(lines, row);) {
      // Cuts a comment off at #; without one, find gives npos and the whole row is kept. "A.TXT
      // slot # note" yields the name A.TXT and the kind slot, while blank and comment rows yield
      // no name and are skipped.
      std::istringstream words(row.substr(0, row.find('#')));
      std::string name, kind;
      if (!(words >> name)) continue;
      is.rows.push_back(name);
      if (words >> kind && kind == "slot") is.slots.insert(name);
    }
    for (const std::string& name : is.rows) {
      std::string path = std::string(KALVOR_SAMPLE_ISSUE_DIR) + "/" + name;
      if (EndsWith(name, ".TXT") && !is.slots.count(name)) {
        std::string bytes = Slurp(path, found);
        if (found) {
          is.texts[name] = ParseText(name, bytes);
        } else {
          is.missing.push_back(name);
        }
      } else if (EndsWith(name, ".PCX")) {
        // Twelve bytes reach to the end of the four corner words of a PCX header. A shorter or
        // unopened file gets no entry in sizes, and the picture check fails if a page uses it.
        std::string header = Slurp(path, found).substr(0, 12);
        if (header.size() == 12) {
          auto word = [&](int at) {
            return static_cast<uint8_t>(header[at]) | (static_cast<uint8_t>(header[at + 1]) << 8);
          };
          // The corners are inclusive, hence the + 1: left 0 and right 319 make a width of 320.
          is.sizes[name] = {word(8) - word(4) + 1, word(10) - word(6) + 1};
        }
      }
    }
    return is;
  }();
  return issue;
}

class SampleTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SampleIssue().manifest_read) << "no manifest in " << KALVOR_SAMPLE_ISSUE_DIR;
  }
  const Issue& issue = SampleIssue();
  bool IsRow(const std::string& name) const {
    return std::find(issue.rows.begin(), issue.rows.end(), name) != issue.rows.end();
  }
  int PagesOf(const std::string& name) const {
    if (issue.slots.count(name)) return 1;  // the generated pages hold one page when written
    auto t = issue.texts.find(name);
    return t == issue.texts.end() ? 0 : t->second.Pages();
  }
};

TEST_F(SampleTexts, AreAllBuilt) {
  for (const std::string& name : issue.missing)
    ADD_FAILURE() << name << " is not in " << KALVOR_SAMPLE_ISSUE_DIR;
  EXPECT_FALSE(issue.texts.empty());
}

TEST_F(SampleTexts, AreWellFormedAndFitTheScreen) {
  for (const auto& [name, text] : issue.texts) {
    for (const std::string& f : text.faults) ADD_FAILURE() << name << ": " << f;
    EXPECT_LE(text.title.size(), 60u) << name << ": title too long for the title bar";
    EXPECT_FALSE(text.title.empty()) << name << ": no title";
    EXPECT_GT(text.body_lines, 0) << name << ": no body";
  }
}

TEST_F(SampleTexts, LinksAndPicturesLeadToRows) {
  for (const auto& [name, text] : issue.texts) {
    for (const Link& l : text.links) {
      std::string where = name + " line " + std::to_string(l.line + 1) + " link to " + l.target;
      if (l.target == "_OPTIONS" || l.target == "_EXIT") {
        EXPECT_EQ(l.page, 0) << where;
        continue;
      }
      ASSERT_TRUE(IsRow(l.target)) << where << ": not a row";
      EXPECT_GE(l.page, 0) << where << ": page is not a number";
      if (EndsWith(l.target, ".TXT")) {
        if (!issue.slots.count(l.target) && !issue.texts.count(l.target))
          continue;  // reported by AreAllBuilt
        // Link pages count from 1 and 0 means none was given, so a target of 3 pages accepts 0 to
        // 3.
        EXPECT_LE(l.page, PagesOf(l.target)) << where << ": beyond the last page";
      } else {
        EXPECT_EQ(l.page, 0) << where << ": a page of a picture";
      }
      EXPECT_EQ(l.end_line, l.line) << where << ": label over two lines";
      // Both columns are measured on the screen, where the commands take no room, so a label with
      // no characters starts and ends in the same column.
      EXPECT_GT(l.end_column, l.column) << where << ": empty label";
    }
    for (const Picture& p : text.pictures) {
      EXPECT_TRUE(IsRow(p.name) && EndsWith(p.name, ".PCX"))
          << name << " line " << p.line + 1 << ": picture " << p.name << " is not a picture row";
    }
  }
}

TEST_F(SampleTexts, PagesKeepTheTableLimitsAndPicturesLieOnBlankCells) {
  for (const auto& [name, text] : issue.texts) {
    std::map<int, int> links, pictures;
    for (const Link& l : text.links) ++links[l.line / LinesPerPage];
    for (const Picture& p : text.pictures) ++pictures[p.line / LinesPerPage];
    for (auto [page, n] : links) EXPECT_LE(n, 150) << name << " page " << page + 1;
    for (auto [page, n] : pictures) EXPECT_LE(n, 20) << name << " page " << page + 1;

    for (const Picture& p : text.pictures) {
      auto size = issue.sizes.find(p.name);
      ASSERT_NE(size, issue.sizes.end()) << p.name << " has no readable header";
      int page_line = p.line % LinesPerPage;
      // Cells are 8 pixels wide and 16 high, and a part-covered cell counts as covered: a picture
      // of 100 by 50 pixels takes 13 columns and 4 lines.
      int columns = (size->second.width + 7) / 8, lines = (size->second.height + 15) / 16;
      std::string where = name + " page " + std::to_string(p.line / LinesPerPage + 1) + " " + p.name;
      EXPECT_LE(p.column + columns, kColumns) << where << ": past the right edge";
      EXPECT_LE(page_line + lines, LinesPerPage) << where << ": past the last line";
      // used is indexed by body line, so this starts at p.line and not at page_line. Both loops
      // stop at the stored size, since lines and columns past it hold no text in a well-formed
      // file.
      for (int k = p.line; k < p.line + lines && k < static_cast<int>(text.used.size()); ++k) {
        for (int j = p.column; j < p.column + columns && j < static_cast<int>(text.used[k].size()); ++j) {
          EXPECT_FALSE(text.used[k][j])
              << where << ": text under the picture at line " << k % LinesPerPage + 1 << ", column " << j;
        }
      }
    }
  }
}

TEST_F(SampleTexts, ArticlesFillTheIssue) {
  int articles = 0, pages = 0;
  for (const auto& [name, text] : issue.texts) {
    if (name.rfind("KAL02-", 0) != 0) continue;
    ++articles;
    pages += text.Pages();
    EXPECT_GE(text.Pages(), 3) << name;
  }
  // A new article changes this count, and the menu test needs its loop bound raised to ask for the
  // new one.
  EXPECT_EQ(articles, 14);
  EXPECT_GE(pages, 120);
}

TEST_F(SampleTexts, MainMenuReachesEveryArticleAndPage) {
  auto menu = issue.texts.find("FOMENU.TXT");
  ASSERT_NE(menu, issue.texts.end());
  EXPECT_EQ(menu->second.Pages(), 1);
  std::set<std::string> targets;
  for (const Link& l : menu->second.links) targets.insert(l.target);
  std::set<std::string> wanted = {"HELP.TXT", "BOOKMARK.TXT", "IMPRESUM.TXT", "_OPTIONS", "_EXIT"};
  for (int n = 1; n <= 14; ++n) wanted.insert((n < 10 ? "KAL02-0" : "KAL02-") + std::to_string(n) + ".TXT");
  for (const std::string& w : wanted) EXPECT_TRUE(targets.count(w)) << "the main menu has no link to " << w;
}

// The picture plan names each article's pictures and how they are shown:
// inside a page ("page") or through a link ("view").
TEST_F(SampleTexts, ArticlesShowThePicturesPlannedForThem) {
  bool found = false;
  std::string plan = Slurp(std::string(KALVOR_SOURCE_DIR) + "/issue/pictures.md", found);
  ASSERT_TRUE(found);
  int planned = 0;
  std::istringstream lines(plan);
  for (std::string line; std::getline(lines, line);) {
    // | NAME.PCX | row | WxH | article | use | subject |
    std::vector<std::string> cells;
    std::istringstream row(line);
    // A row opens with a bar, so cells[0] is empty and the name, article and use land in cells 1,
    // 4 and 5.
    for (std::string cell; std::getline(row, cell, '|');) {
      size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    if (cells.size() < 6 || !EndsWith(cells[1], ".PCX") || (cells[5] != "page" && cells[5] != "view"))
      continue;
    ++planned;
    std::string picture = cells[1], article = "KAL02-" + cells[4] + ".TXT", use = cells[5];
    auto text = issue.texts.find(article);
    if (text == issue.texts.end()) continue;  // reported by AreAllBuilt
    bool shown = false;
    // The two uses don't stand in for each other: a picture planned for a page is not satisfied by
    // a link to it, nor the other way round.
    if (use == "page") {
      for (const Picture& p : text->second.pictures) shown |= p.name == picture;
    } else {
      for (const Link& l : text->second.links) shown |= l.target == picture;
    }
    EXPECT_TRUE(shown) << article << " does not show " << picture << " (" << use << ")";
  }
  EXPECT_GT(planned, 0) << "no rows read from the picture plan";
}

// The sources in upper case, the Hungarian letters included, so that a name
// is found in a title written in capitals too.
std::string Upper(std::string s) {
  // Each letter here is two bytes in UTF-8 in both cases, which the fixed length 2 in the replace
  // below relies on; a letter of another length can't be added without changing that.
  static const std::pair<const char*, const char*> accented[] = {{"á", "Á"}, {"é", "É"}, {"í", "Í"},
                                                                 {"ó", "Ó"}, {"ö", "Ö"}, {"ő", "Ő"},
                                                                 {"ú", "Ú"}, {"ü", "Ü"}, {"ű", "Ű"}};
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (auto [small, capital] : accented)
    for (size_t at = s.find(small); at != std::string::npos; at = s.find(small, at))
      s.replace(at, 2, capital);
  return s;
}

std::map<std::string, std::string> UpperSources() {
  std::map<std::string, std::string> sources;
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(KALVOR_SOURCE_DIR) + "/issue/texts")) {
    bool found = false;
    // The key keeps the file name's case and just the contents are raised, so look-ups need the
    // name as it is on disk.
    sources[file.path().filename().string()] = Upper(Slurp(file.path().string(), found));
  }
  return sources;
}

// One name for the party and one for each group and person: the second names
// and the second way of suffixing that once crept in must not come back.
TEST(SampleTextNames, NameThePartyAndTheGroupOneWay) {
  const std::map<std::string, std::string> sources = UpperSources();
  ASSERT_GT(sources.size(), 14u);
  struct Wrong {
    const char* name;
    const char* instead;
  };
  const Wrong wrong[] = {
      {"Kőhíd Part", "the party is the Holdfény Party; Kőhídpuszta is only the place"},
      {"Kőhídi part", "the party is the Holdfény Party"},
      {"Holdfény Parti", "the name is suffixed as Holdfény Partyn, Partyra, Partyról"},
      {"Holdfény-part", "the name is written in two words"},
      {"Nullpont, a kód", "Nullpont is the demo group, the magazine's coder is someone else"},
      {"kódolónk", "the magazine's coder is the kóder"},
  };
  // Both the text and the phrase go through Upper, so the match ignores case, and as a substring
  // search it also finds a phrase with further endings.
  for (const auto& [file, text] : sources)
    for (const Wrong& w : wrong)
      EXPECT_EQ(text.find(Upper(w.name)), std::string::npos)
          << file << " says \"" << w.name << "\": " << w.instead;

  // The groups of the competitions are not the magazine's people.
  auto impressum = sources.find("IMPRESUM.txt");
  ASSERT_NE(impressum, sources.end());
  for (const char* group : {"Nullpont", "Pixelfaló", "Hexagon", "Kvarc", "Tücsökzene", "Morzsa"})
    EXPECT_EQ(impressum->second.find(Upper(group)), std::string::npos)
        << "the impressum credits the group " << group;
}

// The reader's own reading of the format, on small byte strings: the checks
// above are only as good as this parse.
TEST(SampleTextParse, ReadsCommandsAsTheReaderDoes) {
  // The literal is split after \xEF because a following 4 would be read as part of the hex escape.
  // Commands take no column: ab fills 0 and 1, the link opens at 2, cd fills 2 and 3, and the
  // label ends at 4.
  Text t = ParseText("X.TXT",
                     "T\r\n\xEF"
                     "4ab\xEF'k.txt:3'cd\xEF\xEF\r\n\xEF\"p.pcx\"  x\x1Ay\r\n");
  EXPECT_TRUE(t.faults.empty());
  EXPECT_EQ(t.title, "T");
  EXPECT_EQ(t.body_lines, 2);
  ASSERT_EQ(t.links.size(), 1u);
  EXPECT_EQ(t.links[0].target, "K.TXT");
  EXPECT_EQ(t.links[0].page, 3);
  EXPECT_EQ(t.links[0].column, 2);
  EXPECT_EQ(t.links[0].end_column, 4);
  ASSERT_EQ(t.pictures.size(), 1u);
  EXPECT_EQ(t.pictures[0].name, "P.PCX");
  EXPECT_EQ(t.pictures[0].line, 1);
  EXPECT_EQ(t.used[1], (std::vector<bool>{false, false, true, true}));  // 0x1A takes no column

  struct Case {
    std::string bytes;
    const char* fault;
  };
  const Case broken[] = {
      {"T\r\n" + std::string(79, 'x') + "\r\n", "79 columns"},
      {"T\r\n\xEF'A.TXT'ab\r\ncd\xEF\xEF\r\n", "label runs past the end of its line"},
      {"T\r\nab", "no CR LF"},
      {"T\r\na\nb\r\n", "LF without CR"},
      {"T\r\n\xEF\"A.PCX\r\n", "closing quote"},
      {"T\r\n\xEF"
       "9\r\n",
       "escape before an ordinary byte"},
      {"T\r\n\xEF\xEF\r\n", "link end without a link"},
      {"T\r\n\xEF"
       "1x\r\n",
       "colour 1"},
  };
  for (const Case& c : broken) {
    Text b = ParseText("B.TXT", c.bytes);
    ASSERT_FALSE(b.faults.empty()) << c.fault;
    // Just the first fault is compared, as one break can cause more: the label left open at its
    // line end is followed by a link end without a link.
    EXPECT_NE(b.faults[0].find(c.fault), std::string::npos) << b.faults[0];
  }
}

}  // namespace
