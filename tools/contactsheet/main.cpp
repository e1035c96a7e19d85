// kalvor_contactsheet OUT.png PCXDIR [NAME]: every picture of an issue folder on one sheet, with its
// name, and the page frame with the buttons pressed, the exit question and the options panel
// pasted where the program puts them. With NAME, only that picture, at its own size.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "graphics/font.h"
#include "pcx_reader.h"
#include "rgb_png.h"

namespace {

struct Sheet {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;  // three bytes a pixel
  void Put(int x, int y, const uint8_t* c) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    uint8_t* p = &Rgb[(size_t(y) * size_t(Width) + size_t(x)) * 3];
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
  }
};

void Text(Sheet& s, int x, int y, const std::string& text, const uint8_t* colour) {
  for (size_t i = 0; i < text.size(); ++i)
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 8; ++c)
        if ((Font8x16[uint8_t(text[i])][r] >> (7 - c)) & 1) s.Put(x + int(i) * 8 + c, y + r, colour);
}

// A picture shown with its own palette, shrunk by a whole factor (box average) when asked.
void Draw(Sheet& s, int x, int y, const DecodedPcx& p, int shrink) {
  for (int j = 0; j < p.Height / shrink; ++j)
    for (int i = 0; i < p.Width / shrink; ++i) {
      int sum[3] = {0, 0, 0};
      for (int dj = 0; dj < shrink; ++dj)
        for (int di = 0; di < shrink; ++di) {
          const uint8_t idx = p.Pixels[size_t(j * shrink + dj) * size_t(p.Width) + size_t(i * shrink + di)];
          for (int k = 0; k < 3; ++k) sum[k] += p.Palette[size_t(idx) * 3 + size_t(k)];
        }
      const uint8_t c[3] = {uint8_t(sum[0] / (shrink * shrink)), uint8_t(sum[1] / (shrink * shrink)),
                            uint8_t(sum[2] / (shrink * shrink))};
      s.Put(x + i, y + j, c);
    }
}

// Pastes the indices of a picture into another, as the program pastes without a palette.
void PasteIndices(DecodedPcx& onto, const DecodedPcx& p, int x, int y) {
  for (int j = 0; j < p.Height; ++j)
    for (int i = 0; i < p.Width; ++i)
      if (x + i < onto.Width && y + j < onto.Height)
        onto.Pixels[size_t(y + j) * size_t(onto.Width) + size_t(x + i)] =
            p.Pixels[size_t(j) * size_t(p.Width) + size_t(i)];
}

bool WritePng(const std::string& path, const Sheet& s) {
  std::string error;
  return WriteRgbPng(path, s.Width, s.Height, s.Rgb.data(), error);
}

struct Item {
  std::string Label;
  DecodedPcx Picture;
  int Shrink = 1;
};

// Places the items in rows of the sheet's width; returns the height used.
int Flow(Sheet* s, int top, int width, const std::vector<Item>& items) {
  const uint8_t label[3] = {230, 230, 200};
  int x = 10, y = top, rowH = 0;
  for (const Item& it : items) {
    const int w = it.Picture.Width / it.Shrink, h = it.Picture.Height / it.Shrink;
    const int cellW = std::max(w, int(it.Label.size()) * 8);
    if (x + cellW > width - 10 && x > 10) {
      x = 10;
      y += rowH + 10;
      rowH = 0;
    }
    if (s) {
      Draw(*s, x, y, it.Picture, it.Shrink);
      Text(*s, x, y + h + 2, it.Label, label);
    }
    rowH = std::max(rowH, h + 20);
    x += cellW + 12;
  }
  return y + rowH - top;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: kalvor_contactsheet OUT.png PCXDIR [NAME]\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::filesystem::path dir = argv[2];
  auto load = [&](const std::string& name) -> std::optional<DecodedPcx> {
    const auto bytes = ReadWholeFile((dir / name).string());
    if (!bytes) return std::nullopt;
    return DecodePcx(*bytes);
  };

  if (argc == 4) {
    const auto p = load(argv[3]);
    if (!p) {
      std::fprintf(stderr, "kalvor_contactsheet: cannot read %s\n", argv[3]);
      return 1;
    }
    Sheet s{p->Width, p->Height, std::vector<uint8_t>(size_t(p->Width) * size_t(p->Height) * 3)};
    Draw(s, 0, 0, *p, 1);
    return WritePng(out, s) ? 0 : 1;
  }

  // The screen pictures, as the program combines them.
  const auto frame = load("MENUKEP.PCX");
  if (!frame) {
    std::fprintf(stderr, "kalvor_contactsheet: no MENUKEP.PCX in %s\n", dir.c_str());
    return 1;
  }
  const int places[6][2] = {{558, 413}, {607, 414}, {525, 430}, {580, 430}, {520, 451}, {597, 453}};
  std::vector<Item> screens;
  screens.push_back({"MENUKEP.PCX", *frame});
  DecodedPcx pressed = *frame;
  for (int n = 1; n <= 6; ++n)
    if (const auto b = load("GOMB" + std::to_string(n) + "BE.PCX"))
      PasteIndices(pressed, *b, places[n - 1][0], places[n - 1][1]);
  screens.push_back({"MENUKEP.PCX + GOMBnBE.PCX", pressed});
  DecodedPcx dialog = *frame;
  if (const auto b = load("BIZTOS.PCX")) PasteIndices(dialog, *b, 169, 202);
  screens.push_back({"MENUKEP.PCX + BIZTOS.PCX", dialog});
  DecodedPcx panel = *frame;
  if (const auto o = load("OPTIO.PCX")) PasteIndices(panel, *o, 59, 144);
  if (const auto k = load("OPTICSU.PCX")) PasteIndices(panel, *k, 428, 268);
  screens.push_back({"MENUKEP.PCX + OPTIO.PCX + OPTICSU.PCX", panel});
  if (const auto intro = load("INTRO.PCX")) screens.push_back({"INTRO.PCX", *intro});

  // Every other picture in name order; the large ones at half size.
  std::vector<Item> rest;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".PCX") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (name == "MENUKEP.PCX" || name == "INTRO.PCX") continue;
    const auto p = load(name);
    if (!p) {
      std::fprintf(stderr, "kalvor_contactsheet: cannot decode %s\n", name.c_str());
      return 1;
    }
    const int shrink = (p->Width > 320 || p->Height > 240) ? 2 : 1;
    std::string label = name + " " + std::to_string(p->Width) + "x" + std::to_string(p->Height);
    if (shrink > 1) label += " (1/2)";
    rest.push_back({label, *p, shrink});
  }

  const int width = 1990;
  const int h1 = Flow(nullptr, 10, width, screens);
  const int h2 = Flow(nullptr, 0, width, rest);
  Sheet s{width, 10 + h1 + 20 + h2 + 10, {}};
  s.Rgb.assign(size_t(s.Width) * size_t(s.Height) * 3, 40);
  Flow(&s, 10, width, screens);
  Flow(&s, 10 + h1 + 20, width, rest);
  if (!WritePng(out, s)) {
    std::fprintf(stderr, "kalvor_contactsheet: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
