// The pictures of the built sample issue: every one decodes by the reader's rules, keeps to its
// palette entries, and the screen pictures fit the places where the program draws and pastes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive/directory.h"
#include "graphics/buttons.h"

// The button table pulls in the archive module, whose directory for unit tests is the empty one
// of the support library; naming it here links it in ahead of the logic.
extern const uint16_t* const SamplePicturesTestDirectory;
const uint16_t* const SamplePicturesTestDirectory = &BuiltInRowCount;

namespace {

const std::filesystem::path kIssue = KALVOR_SAMPLE_ISSUE_DIR;
const std::filesystem::path kPlan = std::filesystem::path(KALVOR_SOURCE_DIR) / "issue" / "pictures.md";

struct Picture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;
  std::array<uint8_t, 768> Palette{};
  uint8_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Word(const std::vector<uint8_t>& f, size_t at) { return f[at] | f[at + 1] << 8; }

// Decodes as the reader does: exactly Size - 897 data bytes, runs that may cross rows, one byte
// skipped after each row of an odd width. Any mismatch is reported as a test failure.
Picture Decode(const std::string& name) {
  Picture p;
  const std::vector<uint8_t> f = ReadFile(kIssue / name);
  EXPECT_GE(f.size(), 128u + 769u) << name << " is missing or too short";
  if (f.size() < 128 + 769) return p;
  EXPECT_EQ(f[0], 0x0A) << name;
  EXPECT_EQ(f[1], 5) << name;
  EXPECT_EQ(f[2], 1) << name;
  EXPECT_EQ(f[3], 8) << name;
  EXPECT_EQ(f[65], 1) << name << ": planes";
  p.Width = Word(f, 8) - Word(f, 4) + 1;
  p.Height = Word(f, 10) - Word(f, 6) + 1;
  EXPECT_EQ(Word(f, 66), p.Width + (p.Width & 1)) << name << ": bytes per line";
  EXPECT_EQ(f[f.size() - 769], 0x0C) << name << ": palette marker";

  const size_t total = size_t(p.Width) * size_t(p.Height);
  const size_t dataEnd = f.size() - 769;
  size_t at = 128;
  int column = 0;
  while (at < dataEnd) {
    int count = 1;
    uint8_t value = f[at++];
    if (value > 0xC0) {
      count = value & 0x3F;
      if (at >= dataEnd) break;
      value = f[at++];
    }
    for (int i = 0; i < count; ++i) {
      p.Pixels.push_back(value);
      if (++column == p.Width) {
        column = 0;
        if (p.Width & 1) ++at;
      }
    }
  }
  EXPECT_EQ(at, dataEnd) << name << ": the data does not end where the palette marker is";
  EXPECT_EQ(p.Pixels.size(), total) << name << ": pixels decoded";
  p.Pixels.resize(total);
  std::copy(f.end() - 768, f.end(), p.Palette.begin());
  return p;
}

struct ManifestRow {
  int Row;
  std::string Name;
};

std::vector<ManifestRow> Manifest() {
  std::ifstream in(kIssue / "manifest.txt");
  EXPECT_TRUE(in) << "no manifest in " << kIssue << ": build the kalvor_sample_issue target first";
  std::vector<ManifestRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    words >> name;
    rows.push_back({int(rows.size()) + 1, name});
  }
  return rows;
}

bool IsPicture(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == ".PCX"; }

// Pictures shown from the articles take rows 1 to 32 and 48 to 96, less the options panel's two.
bool IsArticlePicture(const ManifestRow& r) {
  return IsPicture(r.Name) && ((r.Row >= 1 && r.Row <= 32) || (r.Row >= 48 && r.Row <= 96)) &&
         r.Name != "OPTIO.PCX" && r.Name != "OPTICSU.PCX";
}

struct PlannedPicture {
  std::string Name;
  int Row = 0, Width = 0, Height = 0, Article = 0;
  bool Page = false;
};

std::vector<PlannedPicture> Plan() {
  std::ifstream in(kPlan);
  EXPECT_TRUE(in) << kPlan;
  std::vector<PlannedPicture> plan;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("| ", 0) != 0 || line.find(".PCX") == std::string::npos) continue;
    std::vector<std::string> cells;
    std::istringstream s(line.substr(1));
    std::string cell;
    while (std::getline(s, cell, '|')) cells.push_back(cell.substr(1, cell.size() - 2));
    PlannedPicture p;
    p.Name = cells.at(0);
    p.Row = std::stoi(cells.at(1));
    p.Width = std::stoi(cells.at(2).substr(0, cells[2].find('x')));
    p.Height = std::stoi(cells.at(2).substr(cells[2].find('x') + 1));
    p.Article = std::stoi(cells.at(3));
    p.Page = cells.at(4) == "page";
    plan.push_back(p);
  }
  return plan;
}

std::set<int> EntriesUsed(const Picture& p) { return std::set<int>(p.Pixels.begin(), p.Pixels.end()); }

const char* const kFramePictures[] = {"MENUKEP.PCX", "BIZTOS.PCX",  "OPTIO.PCX",   "OPTICSU.PCX",
                                      "GOMB1BE.PCX", "GOMB1KI.PCX", "GOMB2BE.PCX", "GOMB2KI.PCX",
                                      "GOMB3BE.PCX", "GOMB3KI.PCX", "GOMB4BE.PCX", "GOMB4KI.PCX",
                                      "GOMB5BE.PCX", "GOMB5KI.PCX", "GOMB6BE.PCX", "GOMB6KI.PCX"};

TEST(SamplePictures, EveryPictureOfTheManifestDecodesToItsHeaderSize) {
  const std::vector<ManifestRow> rows = Manifest();
  int pictures = 0;
  for (const ManifestRow& r : rows) {
    if (!IsPicture(r.Name)) continue;
    ++pictures;
    SCOPED_TRACE(r.Name);
    const Picture p = Decode(r.Name);
    EXPECT_GT(p.Width, 0);
    EXPECT_GT(p.Height, 0);
    EXPECT_LE(p.Width, 640);
    EXPECT_LE(p.Height, 480);
  }
  EXPECT_EQ(pictures, 96) << "the directory's picture rows";
}

TEST(SamplePictures, ArticlePicturesKeepToThePictureEntries) {
  for (const ManifestRow& r : Manifest()) {
    if (!IsArticlePicture(r)) continue;
    const std::set<int> used = EntriesUsed(Decode(r.Name));
    ASSERT_FALSE(used.empty()) << r.Name;
    EXPECT_GE(*used.begin(), 1) << r.Name;
    EXPECT_LE(*used.rbegin(), 146) << r.Name;
  }
}

TEST(SamplePictures, ScreenPicturesKeepToTheFrameEntries) {
  for (const char* name : kFramePictures) {
    for (int entry : EntriesUsed(Decode(name)))
      EXPECT_TRUE(entry == 0 || entry >= 157) << name << " uses entry " << entry;
  }
}

TEST(SamplePictures, PictureSizesFollowThePlan) {
  std::map<std::string, int> rowOf;
  for (const ManifestRow& r : Manifest()) rowOf[r.Name] = r.Row;
  const std::vector<PlannedPicture> plan = Plan();
  EXPECT_EQ(plan.size(), 79u);
  for (const PlannedPicture& planned : plan) {
    SCOPED_TRACE(planned.Name);
    EXPECT_EQ(rowOf[planned.Name], planned.Row);
    const Picture p = Decode(planned.Name);
    EXPECT_EQ(p.Width, planned.Width);
    EXPECT_EQ(p.Height, planned.Height);
    if (planned.Page) {
      // Text is laid out around a page picture in whole 8x16 cells.
      EXPECT_EQ(p.Width % 8, 0);
      EXPECT_EQ(p.Height % 16, 0);
      EXPECT_LE(p.Width, 320);
      EXPECT_LE(p.Height, 192);
    }
  }
}

TEST(SamplePictures, PagePicturesOfOneArticleShareOnePalette) {
  std::map<int, std::pair<std::string, std::array<uint8_t, 768>>> first;
  for (const PlannedPicture& planned : Plan()) {
    if (!planned.Page) continue;
    const Picture p = Decode(planned.Name);
    auto [it, fresh] = first.try_emplace(planned.Article, planned.Name, p.Palette);
    if (fresh) continue;
    // Only entries 1 to 146 reach the screen with a page picture.
    for (size_t i = 3; i < 147 * 3; ++i)
      ASSERT_EQ(p.Palette[i], it->second.second[i])
          << planned.Name << " and " << it->second.first << " differ at entry " << i / 3;
  }
  EXPECT_GT(first.size(), 10u);
}

TEST(SamplePictures, FrameLeavesTheReadersRegionsToTheTextBackground) {
  const Picture frame = Decode("MENUKEP.PCX");
  ASSERT_EQ(frame.Width, 640);
  ASSERT_EQ(frame.Height, 480);
  struct Region {
    const char* What;
    int X0, Y0, X1, Y1;
  };
  // The last two columns of a text line run past the right edge onto the next pixel row, so the
  // text area is background from edge to edge.
  const Region regions[] = {{"title bar cells", 29, 70, 508, 85},
                            {"page indicator cells", 544, 70, 599, 85},
                            {"text lines 1 to 18", 0, 115, 639, 403},
                            {"left margin", 0, 100, 40, 400},
                            {"right margin", 600, 100, 639, 400}};
  for (const Region& r : regions) {
    int wrong = 0;
    for (int y = r.Y0; y <= r.Y1; ++y)
      for (int x = r.X0; x <= r.X1; ++x) wrong += frame.At(x, y) != 0;
    EXPECT_EQ(wrong, 0) << r.What;
  }
  // Entry 0 is dark, so that the light text colours read on it.
  const int brightness = frame.Palette[0] + frame.Palette[1] + frame.Palette[2];
  EXPECT_LT(brightness, 120);
}

TEST(SamplePictures, ButtonPicturesFitTheirPlacesOnTheFrame) {
  const Picture frame = Decode("MENUKEP.PCX");
  ASSERT_EQ(frame.Width, 640);
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("button " + std::to_string(n));
    const ButtonPlace& place = ButtonTable[n - 1];
    const int w = place.X2 - place.X + 1, h = place.Y2 - place.Y + 1;
    const Picture released = Decode("GOMB" + std::to_string(n) + "KI.PCX");
    const Picture pressed = Decode("GOMB" + std::to_string(n) + "BE.PCX");
    ASSERT_EQ(released.Width, w);
    ASSERT_EQ(released.Height, h);
    ASSERT_EQ(pressed.Width, w);
    ASSERT_EQ(pressed.Height, h);
    int differentFromFrame = 0, differentFromPressed = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        differentFromFrame += released.At(x, y) != frame.At(place.X + x, place.Y + y);
        differentFromPressed += released.At(x, y) != pressed.At(x, y);
      }
    EXPECT_EQ(differentFromFrame, 0) << "the released picture must be the frame itself";
    EXPECT_GT(differentFromPressed, w * h / 10) << "the pressed look must be plain to see";
  }
}

TEST(SamplePictures, DialogAndPanelCoverTheirAnswerAndControlAreas) {
  const Picture dialog = Decode("BIZTOS.PCX");
  // The yes and no areas, 365..420 by 220..256, lie on the dialog pasted at (169, 202).
  EXPECT_GE(169 + dialog.Width, 421);
  EXPECT_GE(202 + dialog.Height, 257);
  EXPECT_LE(169 + dialog.Width, 640);
  EXPECT_LE(202 + dialog.Height, 480);

  const Picture panel = Decode("OPTIO.PCX");
  // Pasted at (59, 144), inside the panel's click rectangle 60..580 by 120..400.
  EXPECT_LE(59 + panel.Width, 581);
  EXPECT_LE(144 + panel.Height, 401);
  // The search field, where the typed text goes on entry 0.
  int wrong = 0;
  for (int y = 181; y <= 201; ++y)
    for (int x = 262; x <= 532; ++x) wrong += panel.At(x - 59, y - 144) != 0;
  EXPECT_EQ(wrong, 0) << "search field";

  const Picture knob = Decode("OPTICSU.PCX");
  // The program saves and restores 20 by 40 pixels under the knob; its travel ends at 525.
  EXPECT_LE(knob.Width, 20);
  EXPECT_LE(knob.Height, 40);
  EXPECT_LE(525 + knob.Width, 59 + panel.Width);
  EXPECT_LE(268 + knob.Height, 144 + panel.Height);
}

}  // namespace
