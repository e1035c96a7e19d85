// Screens of imagined programs: a tracker, a sample editor, a paint program, a font editor and a
// joke error screen.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "graphics/font.h"
#include "painters.h"
#include "text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Face colour, lit edge and shaded edge of a raised box. Panel swaps the last two to make a box
// look pressed in, so they must stay lighter and darker than the face.
const Rgb kGrey = Hex(0xA8A8B0), kGreyLight = Hex(0xE0E0E8), kGreyDark = Hex(0x50505C);

// The face is filled before the edges because it covers the whole rectangle. Contents go on after
// the call, since a later Panel over the same area wipes them.
void Panel(RgbImage& img, int x, int y, int w, int h, bool sunken = false) {
  FillRect(img, x, y, w, h, sunken ? Hex(0x101018) : kGrey);
  if (sunken)
    Bevel(img, x, y, w, h, kGreyDark, kGreyLight, 1);
  else
    Bevel(img, x, y, w, h, kGreyLight, kGreyDark, 1);
}

// The height is fixed at 18, so callers that stack buttons 22 apart get a gap of 4 pixels. The
// label is not measured against w; each caller picks a width that its longest word fits.
void Button(RgbImage& img, int x, int y, int w, const char* label) {
  Panel(img, x, y, w, 18);
  DrawCentred(img, x + w / 2, y + 1, Hu(label), Plain(Hex(0x101020)));
}

// Runs the text through Hu before drawing, so callers pass it as written in this source. Raw font
// codes must not come this way; PaintFontEditor calls DrawString directly for those.
void Say(RgbImage& img, int x, int y, const std::string& text, Rgb c) {
  DrawString(img, x, y, Hu(text), Plain(c));
}

// Takes t from 0 at the pluck to 1 at the end of the sample. PaintSampleEditor draws that whole
// range and PaintTracker the first 0.3 of it, so a change here shows in both pictures.
double SampleWave(double t) {
  // A plucked bass: a falling tone with a fast decay and a little noise at the start.
  const double env = std::exp(-t * 4);
  // The phase 14t - 3t² gives a pitch of 14 - 6t, which falls from 14 to 8 cycles per unit of t.
  // The envelope has dropped to about 0.018 at t = 1. The noise factor shrinks from 0.6 at t = 0
  // to zero at 0.05, so the noise ends without a step.
  return env * (std::sin(2 * kPi * (14 * t - 3 * t * t)) * 0.8 + std::sin(2 * kPi * 28 * t) * 0.2) +
         (t < 0.05 ? (Hash01(int(t * 20000), 0, 3) - 0.5) * (0.05 - t) * 12 : 0);
}

}  // namespace

// Stacks three bands: song data to y = 96, scopes to y = 212, and the pattern in whatever height
// is left. The horizontal positions are fixed and reach x = 634, so w has to be about 640.
RgbImage PaintTracker(int w, int h) {
  RgbImage img(w, h, kGrey);
  // Song information and the transport buttons.
  Panel(img, 0, 0, w, 96);
  Panel(img, 6, 6, 240, 84, true);
  Say(img, 12, 10, "Dal:    holdfeny.mod", Hex(0x60F0A0));
  Say(img, 12, 28, "Tempó:  125   Seb.: 6", Hex(0x60F0A0));
  Say(img, 12, 46, "Sorrend: 03/18  Minta: 07", Hex(0x60F0A0));
  Say(img, 12, 64, "Hossz:  4:12", Hex(0x60F0A0));
  const char* buttons[] = {"LEJÁTSZ", "MINTA", "ÁLLJ", "FELVÉTEL", "TÖLT", "MENT"};
  // Fills two rows of three: i = 4 lands at x = 334, y = 30. The last column ends at 486, short of
  // the sample list at 494.
  for (int i = 0; i < 6; ++i) Button(img, 256 + (i % 3) * 78, 8 + (i / 3) * 22, 74, buttons[i]);
  Panel(img, 256, 54, 230, 36, true);
  Say(img, 262, 64, "Oktáv: 2-3   Lépés: 1", Hex(0xF0D050));
  // The sample list.
  Panel(img, 494, 6, 140, 84, true);
  const char* samples[] = {"01 lábdob", "02 pergő", "03 basszus", "04 vonós", "05 cintányér"};
  for (int i = 0; i < 5; ++i) {
    // The bar goes down before the text of its row, or it would hide the name.
    if (i == 2) FillRect(img, 496, 8 + i * 16, 136, 16, Hex(0x304080));
    Say(img, 498, 7 + i * 16, samples[i], i == 2 ? Hex(0xFFFFFF) : Hex(0x90A0C0));
  }
  // Four channel scopes.
  Panel(img, 0, 96, w, 116);
  for (int c = 0; c < 4; ++c) {
    const int x0 = 8 + c * 157, y0 = 104;
    Panel(img, x0, y0, 150, 100, true);
    Say(img, x0 + 4, y0 + 2, std::to_string(c + 1) + ". csatorna", Hex(0x8090B0));
    // This starting value is never drawn: the first column only stores its height, and lines begin
    // with the second.
    double prev = y0 + 60;
    for (int x = 0; x < 146; ++x) {
      const double t = x / 146.0;
      double v;
      // One wave shape per channel: the start of the bass sample, noise that dies away, a steady
      // tone of 6 cycles, and two mixed tones of 11 and 16.5 cycles.
      switch (c) {
        case 0:
          v = SampleWave(t * 0.3) * 0.9;
          break;
        case 1:
          v = (Hash01(x, 5, 9) - 0.5) * 1.4 * std::exp(-t * 3);
          break;
        case 2:
          v = std::sin(t * 2 * kPi * 6) * 0.7;
          break;
        default:
          v = (std::sin(t * 2 * kPi * 11) + std::sin(t * 2 * kPi * 16.5)) * 0.3;
          break;
      }
      // Screen y grows downward, so a positive v is subtracted. With v = 1 the trace reaches y0 +
      // 24, just under the caption, and with v = -1 it reaches y0 + 92, still inside the 100-pixel
      // panel.
      const double y = y0 + 58 - v * 34;
      if (x > 0) SmoothLine(img, x0 + 1 + x, prev, x0 + 2 + x, y, Hex(0x40FF80), 1.1);
      prev = y;
    }
  }
  // The pattern: row number and four channels of note, sample and effect.
  Panel(img, 0, 212, w, h - 212, true);
  // The list has 16 entries to match the % 16 that picks from it; change both together.
  const char* notes[] = {"C-2", "---", "D#2", "---", "G-2", "---", "C-3", "A#2",
                         "---", "F-2", "---", "G-2", "C-2", "---", "---", "D#2"};
  // Counts whole 16-pixel rows only. With h = 480 there are 16, from y = 216 to 472; under h = 236
  // there are none and the panel stays empty.
  const int visible = (h - 220) / 16;
  for (int r = 0; r < visible; ++r) {
    const int row = r + 8, y = 216 + r * 16;
    if (r == visible / 2) FillRect(img, 2, y, w - 4, 16, Hex(0x283C78));
    char num[12];  // rows are counted in decimal, as the tracker article does
    std::snprintf(num, sizeof num, "%02d", row);
    Say(img, 8, y, num, Hex(0x8090A0));
    for (int c = 0; c < 4; ++c) {
      const int x = 40 + c * 150;
      FillRect(img, x - 6, y, 1, 16, Hex(0x404058));
      // Plain arithmetic stands in for a song, so the same cells come out on each run. Channel c
      // gets an entry every c + 2 rows. On row 12, channel 0 picks 36 % 16 = 4, which is G-2, and
      // the row being a multiple of 4 makes the rest "01 C40". A hit may also pick "---" and then
      // shows its sample and effect without a note.
      const int pick = (row * (c + 3) + c * 5) % 16;
      const bool hit = (row + c) % (c + 2) == 0;
      const std::string note = hit ? notes[pick] : "---";
      Say(img, x, y, note, note == "---" ? Hex(0x505870) : Hex(0xFFFFFF));
      char rest[16];
      if (hit)
        std::snprintf(rest, sizeof rest, "%02d %X%02X", c + 1, (row % 4 == 0) ? 0xC : 0,
                      (row % 4 == 0) ? 0x40 : 0);
      else
        std::snprintf(rest, sizeof rest, "00 000");
      Say(img, x + 32, y, rest, hit ? Hex(0x60E0FF) : Hex(0x505870));
    }
  }
  return img;
}

// The wave and loop stretch with w, while the rest sits at fixed places; the four buttons reach x
// = 312.
RgbImage PaintSampleEditor(int w, int h) {
  RgbImage img(w, h, kGrey);
  Panel(img, 0, 0, w, 20);
  Say(img, 6, 2, "Minta 03: basszus  8287 Hz", Hex(0x101020));
  Panel(img, 4, 24, w - 8, 120, true);
  const int x0 = 6, cy = 84, ww = w - 12;
  FillRect(img, x0, cy, ww, 1, Hex(0x204030));
  // The loop, marked and shaded.
  const int loopA = int(ww * 0.55), loopB = int(ww * 0.9);
  // The shading comes before the wave so the trace stays visible across the loop; the two marker
  // lines come after it and stay unbroken.
  FillRect(img, x0 + loopA, 26, loopB - loopA, 116, Hex(0x182840));
  double prev = cy;
  for (int x = 0; x < ww; ++x) {
    const double v = SampleWave(x / double(ww));
    const double y = cy - v * 52;
    if (x > 0) SmoothLine(img, x0 + x - 1, prev, x0 + x, y, Hex(0x50FF90), 1.1);
    prev = y;
  }
  FillRect(img, x0 + loopA, 26, 1, 116, Hex(0xF0D050));
  FillRect(img, x0 + loopB, 26, 1, 116, Hex(0xF0D050));
  Say(img, x0 + loopA + 3, 26, "hurok", Hex(0xF0D050));
  const char* buttons[] = {"Vág", "Másol", "Hurok", "Hangerő"};
  for (int i = 0; i < 4; ++i) Button(img, 6 + i * 78, 150, 72, buttons[i]);
  Panel(img, 4, 174, w - 8, 22, true);
  Say(img, 10, 177, "Hossz: 12 480 bájt   Hurok: 6864-11232", Hex(0x60F0A0));
  return img;
}

// Draws the menu, tools, canvas, then palette. The canvas takes what is left between the fixed
// margins, so w must be well over 70 and h well over 108 for it to have any area.
RgbImage PaintPaintProgram(int w, int h) {
  RgbImage img(w, h, kGrey);
  Panel(img, 0, 0, w, 20);
  const char* menu[] = {"Fájl", "Szerk.", "Kép", "Ecset", "Színek", "Segítség"};
  int mx = 8;
  // The value DrawString returns is used as the width of the word, so each menu entry starts 18
  // pixels after the end of the one before.
  for (const char* m : menu) mx += DrawString(img, mx, 2, Hu(m), Plain(Hex(0x101020))) + 18;
  // Tools down the left side.
  for (int t = 0; t < 12; ++t) {
    const int x = 4 + (t % 2) * 28, y = 26 + (t / 2) * 28;
    // Tool 1 is the chosen one: its box is sunken, and its icon turns white because the dark ink
    // would vanish on the sunken face.
    Panel(img, x, y, 26, 26, t == 1);
    const Rgb ink = t == 1 ? Hex(0xFFFFFF) : Hex(0x101020);
    const double cx = x + 13, cy = y + 13;
    switch (t) {
      case 0:
        SmoothLine(img, cx - 7, cy + 7, cx + 6, cy - 6, ink, 2);
        break;
      case 1:
        FillCircle(img, cx, cy, 6, ink);
        break;
      case 2:
        SmoothLine(img, cx - 8, cy + 6, cx + 8, cy - 6, ink, 1);
        break;
      case 3:
        FrameRect(img, int(cx - 8), int(cy - 6), 16, 12, ink);
        break;
      case 4:
        Ring(img, cx, cy, 7, 1, ink);
        break;
      case 5:
        FillRect(img, int(cx - 8), int(cy - 6), 16, 12, ink);
        break;
      case 6:
        FillCircle(img, cx, cy, 7, ink);
        break;
      case 7:
        DrawCentred(img, int(cx), int(cy - 8), "A", Plain(ink));
        break;
      case 8:
        for (int i = 0; i < 14; ++i)
          Put(img, int(cx - 7 + Hash01(i, t, 1) * 14), int(cy - 7 + Hash01(t, i, 2) * 14), ink);
        break;
      case 9:
        FillPolygon(img, {{cx - 7, cy + 6}, {cx, cy - 7}, {cx + 7, cy + 6}}, ink);
        break;
      case 10:
        FrameRect(img, int(cx - 8), int(cy - 6), 16, 12, ink);
        FillRect(img, int(cx - 4), int(cy - 2), 8, 4, ink);
        break;
      default:
        Ring(img, cx - 2, cy - 2, 5, 2, ink);
        SmoothLine(img, cx + 2, cy + 2, cx + 8, cy + 8, ink, 2);
        break;
    }
  }
  // The picture being painted, a part of it still bare.
  const int cx0 = 64, cy0 = 26, cw = w - 70, ch = h - 26 - 82;
  Panel(img, cx0 - 2, cy0 - 2, cw + 4, ch + 4, true);
  // Painted at exactly the canvas size, so the loop below can copy it pixel for pixel with the
  // same coordinates.
  const RgbImage island = PaintIsland(cw, ch);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      // The bare part is the lower right, under a slanting edge that starts at 70% of the width
      // and 35% of the height and drops 0.6 pixel per column. On a 570 by 372 canvas it starts at
      // x = 399, y = 130 and is at y = 190 a hundred columns on.
      const bool bare = x > cw * 0.7 && y > ch * 0.35 + (x - cw * 0.7) * 0.6;
      img.At(cx0 + x, cy0 + y) = bare ? Hex(0xFFFFFF) : island.At(x, y);
    }
  // A dashed selection and the brush pointer.
  for (int x = 0; x < 120; ++x)
    if ((x / 4) % 2 == 0) {
      Put(img, cx0 + 300 + x, cy0 + 60, Hex(0xFFFFFF));
      Put(img, cx0 + 300 + x, cy0 + 150, Hex(0xFFFFFF));
    }
  for (int y = 0; y < 90; ++y)
    if ((y / 4) % 2 == 0) {
      Put(img, cx0 + 300, cy0 + 60 + y, Hex(0xFFFFFF));
      Put(img, cx0 + 420, cy0 + 60 + y, Hex(0xFFFFFF));
    }
  Ring(img, cx0 + cw * 0.72, cy0 + ch * 0.5, 5, 1, Hex(0x000000));
  // The palette and the status line.
  const int py = h - 78;
  Panel(img, 0, py, w, 78);
  for (int i = 0; i < 128; ++i) {
    const int x = 70 + (i % 32) * 17, y = py + 6 + (i / 32) * 12;
    // The first 16 swatches are greys; dividing by 15 makes the last one reach 1. After them the
    // hue argument rises by 1 every 16 swatches, the second argument flips between 0.55 and 1 in
    // runs of 7, and the third cycles through 0.5, 0.75 and 1.
    const Rgb c = i < 16
                      ? Hsv(0, 0, i / 15.0)
                      : Hsv((i - 16) / 112.0 * 7, 0.55 + 0.45 * ((i / 7) % 2), 0.5 + 0.5 * ((i % 3) / 2.0));
    FillRect(img, x, y, 15, 10, c);
    FrameRect(img, x - 1, y - 1, 17, 12, Hex(0x303038));
  }
  FillRect(img, 8, py + 6, 26, 26, Hex(0xF07040));
  FillRect(img, 28, py + 22, 26, 26, Hex(0x2A1A40));
  FrameRect(img, 8, py + 6, 26, 26, Hex(0x000000));
  Say(img, 70, py + 56, "x: 212  y: 118   ecset: 3   szín: 42", Hex(0x101020));
  return img;
}

RgbImage PaintFontEditor(int w, int h) {
  RgbImage img(w, h, kGrey);
  Panel(img, 0, 0, w, 20);
  Say(img, 6, 2, "Betűszerkesztő  kar: 0A7h", Hex(0x101020));
  // One glyph, enlarged, with its grid.
  const uint8_t glyph = 0xA7;
  const int z = 5, gx = 8, gy = 28;
  Panel(img, gx - 2, gy - 2, 8 * z + 4, 16 * z + 4, true);
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c) {
      // Bit 7 is the leftmost pixel: a row byte of 0x81 lights columns 0 and 7.
      const bool on = (Font8x16[glyph][r] >> (7 - c)) & 1;
      // Each square is one pixel smaller than its cell, and the panel showing through the gaps
      // forms the grid lines.
      FillRect(img, gx + c * z, gy + r * z, z - 1, z - 1, on ? Hex(0xF0F0F0) : Hex(0x202838));
    }
  // The rows as numbers beside it.
  for (int r = 0; r < 16; r += 2) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", Font8x16[glyph][r]);
    Say(img, gx + 8 * z + 6, gy + r * z - 4, hex, Hex(0x202040));
  }
  // The whole set of letters as the program shows them.
  const int tx = 86, ty = 26;
  Panel(img, tx - 2, ty - 2, w - tx - 2, h - ty - 2, true);
  // Must come out as at least 1, because the loop divides by it; that needs w of 100 or more. With
  // w = 320 there are 28 letters to a row.
  const int cols = (w - tx - 6) / 8;
  int i = 0;
  // Stops at the first row whose bottom would pass h - 6, so a small picture shows fewer letters
  // and no cut ones.
  for (int code = 0x21; code < 0x100 && ty + (i / cols + 1) * 16 <= h - 6; ++code) {
    // Skipped without advancing i, so the letters close up and leave no empty cell.
    if (code == 0x7F) continue;
    const uint8_t ch = uint8_t(code);
    const int x = tx + (i % cols) * 8, y = ty + (i / cols) * 16;
    const std::string s(1, char(ch));
    DrawString(img, x, y, s, Plain(ch == glyph ? Hex(0xFFE060) : Hex(0xC0D0F0)));
    ++i;
  }
  return img;
}

RgbImage PaintErrorScreen(int w, int h) {
  RgbImage img(w, h, Hex(0x0000A8));
  const Rgb white = Hex(0xFFFFFF);
  const std::string head = Hu(" RENDSZERHIBA ");
  // Measured in the style it is drawn with, so the bar fits the title; the spaces at both ends of
  // the string form the bar's margins.
  const int hw = TextWidth(head, Plain(white));
  FillRect(img, (w - hw) / 2, 24, hw, 16, Hex(0xA8A8A8));
  DrawCentred(img, w / 2, 24, head, Plain(Hex(0x0000A8)));
  const char* lines[] = {"Végzetes kivétel: KÁVÉ ELFOGYOTT",
                         "a 0028:C0FFEE00 címen.",
                         "",
                         "A programozó leállt. Az el nem",
                         "mentett munka ezzel elveszett.",
                         "",
                         "* Nyomj meg egy billentyűt, hogy",
                         "  főzzünk egy újat.",
                         "",
                         "* Ctrl+Alt+Del: alvás reggelig.",
                         "",
                         "   Nyomj meg egy billentyűt _"};
  int y = 56;
  for (const char* l : lines) {
    Say(img, 24, y, l, white);
    y += 18;
  }
  return img;
}

// Paints from back to front: sky, clouds, hills, tiles, figures, status line. Each layer covers
// the last, so the order matters. Twenty tile columns of 16 pixels make it 320 wide.
RgbImage PaintPlatformGame(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0x3870D8)}, {1.0, Hex(0x98D0F8)}}});
  // Clouds and hills far back.
  for (int i = 0; i < 4; ++i) {
    const double cx = 30 + i * 85, cy = 30 + (i % 2) * 16;
    FillEllipse(img, cx, cy, 22, 9, Hex(0xFFFFFF));
    FillEllipse(img, cx + 14, cy - 5, 14, 9, Hex(0xFFFFFF));
  }
  for (int x = 0; x < w; ++x) {
    // Gives rounded humps whose tops lie between y = 110 and 130, one about every 175 columns.
    const int top = 130 - int(20 * std::abs(std::sin(x * 0.018)));
    for (int y = top; y < h; ++y) img.At(x, y) = Hex(0x58A848);
  }
  // Ground and platforms of 16-pixel tiles.
  auto tile = [&](int tx, int ty, bool grass) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Later tests override earlier ones: the checked brown, then the light left and top edge,
        // then four rows of grass with the brightest on top.
        Rgb c = ((x / 8 + y / 8) & 1) ? Hex(0xA06030) : Hex(0x905028);
        if (x == 0 || y == 0) c = Hex(0xC07840);
        if (grass && y < 4) c = y == 0 ? Hex(0x90F060) : Hex(0x40B030);
        Put(img, tx * 16 + x, ty * 16 + y, c);
      }
  };
  for (int tx = 0; tx < 20; ++tx) {
    // Leaves out two columns as a pit from x = 144 to 175, where the hills show through.
    if (tx == 9 || tx == 10) continue;
    tile(tx, 11, true);
    tile(tx, 12, false);
  }
  for (int tx = 4; tx < 8; ++tx) tile(tx, 7, true);
  for (int tx = 12; tx < 15; ++tx) tile(tx, 5, true);
  // Coins, an enemy, the hero.
  for (int c = 0; c < 4; ++c) {
    // Coins sit on tile centres: 72 is the middle of tile 4, and their lower edge at y = 106
    // clears the platform top at 112. Moving the platform means moving these too.
    FillEllipse(img, 72 + c * 16, 100, 4, 6, Hex(0xF8D030));
    FillRect(img, 72 + c * 16, 97, 1, 6, Hex(0xFFF8A0));
  }
  for (int c = 0; c < 3; ++c) FillEllipse(img, 200 + c * 16, 68, 4, 6, Hex(0xF8D030));
  FillEllipse(img, 240, 168, 10, 8, Hex(0x803090));
  FillCircle(img, 236, 166, 2.5, Hex(0xFFFFFF));
  FillCircle(img, 244, 166, 2.5, Hex(0xFFFFFF));
  const int hx = 60, hy = 148;
  FillRect(img, hx, hy + 10, 12, 12, Hex(0xD03030));
  FillRect(img, hx + 1, hy, 10, 10, Hex(0xF0C090));
  FillRect(img, hx, hy - 2, 12, 4, Hex(0x2040C0));
  FillRect(img, hx + 7, hy + 3, 2, 2, Hex(0x000000));
  FillRect(img, hx, hy + 22, 5, 4, Hex(0x503010));
  FillRect(img, hx + 7, hy + 22, 5, 4, Hex(0x503010));
  // The status line.
  FillRect(img, 0, 0, w, 14, Hex(0x000000));
  TextStyle hud = Plain(Hex(0xFFFFFF));
  DrawString(img, 4, -1, Hu("PONT 004200  ÉLET 3  SZINT 1-2"), hud);
  return img;
}

RgbImage PaintShooterGame(int w, int h) {
  RgbImage img(w, h, Hex(0x000008));
  for (int i = 0; i < 160; ++i) {
    // The second argument separates the draws for one star: 1 for x, 2 for y and 3 for brightness,
    // so the three are not tied to each other.
    const int x = int(Hash01(i, 1, 5) * w), y = int(Hash01(i, 2, 5) * h);
    const double b = Hash01(i, 3, 5);
    Put(img, x, y, Mix(Hex(0x303060), Hex(0xFFFFFF), b));
  }
  // A planet in the distance.
  for (int y = 0; y < 90; ++y)
    for (int x = 200; x < w; ++x) {
      // Position relative to a disc of radius 60 around (270, 40), scaled so that its rim is at d2
      // = 1. Skipping larger values also keeps the square root below from going negative.
      const double dx = (x - 270) / 60.0, dy = (y - 40) / 60.0, d2 = dx * dx + dy * dy;
      if (d2 > 1) continue;
      // Treats (dx, dy, sqrt(1 - d2)) as the surface direction of a ball and lights it from the
      // upper left and front. The centre gets 0.6, which the 0.1 floor below turns into a
      // brightness of 0.64.
      const double light = std::clamp(-dx * 0.6 - dy * 0.4 + std::sqrt(1 - d2) * 0.6, 0.0, 1.0);
      const double band = std::sin(dy * 14 + Fbm(x * 0.05, y * 0.05, 3, 3) * 4);
      img.At(x, y) = Scale(band > 0 ? Hex(0xC08050) : Hex(0xE0B080), 0.1 + 0.9 * light);
    }
  // The enemy formation.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) {
      // The middle row moves by 20, half the spacing, so the ships stand staggered.
      const double x = 50 + c * 40 + (r % 2) * 20, y = 50 + r * 24;
      const Rgb body = r == 0 ? Hex(0xF04040) : r == 1 ? Hex(0xF0A030) : Hex(0x40C0F0);
      FillPolygon(img, {{x, y + 8}, {x - 10, y - 4}, {x - 4, y - 6}, {x, y}, {x + 4, y - 6}, {x + 10, y - 4}},
                  body);
      FillCircle(img, x, y - 2, 2, Hex(0xFFFFFF));
    }
  // The player's ship, its shots and an explosion.
  const double px = 160, py = 176;
  FillPolygon(img, {{px, py - 14}, {px + 12, py + 8}, {px, py + 3}, {px - 12, py + 8}}, Hex(0xC8D0E0));
  FillPolygon(img, {{px, py - 8}, {px + 3, py}, {px - 3, py}}, Hex(0x4080F0));
  FillEllipse(img, px, py + 10, 3, 5, Hex(0xFFA030));
  for (int s = 0; s < 3; ++s) FillRect(img, int(px) - 1, int(py) - 30 - s * 26, 2, 8, Hex(0xFFFF80));
  for (int i = 0; i < 24; ++i) {
    // Twenty-four spokes 15 degrees apart, with lengths cycling through 6, 10 and 14; the colour
    // blend follows the same cycle, so length and colour match.
    const double a = i * kPi / 12, r = 6 + (i % 3) * 4;
    SmoothLine(img, 130, 74, 130 + std::cos(a) * r, 74 + std::sin(a) * r,
               Mix(Hex(0xFFFF80), Hex(0xF04020), (i % 3) / 2.0), 1.5);
  }
  DrawString(img, 4, 2, Hu("1UP 012500"), Plain(Hex(0xFFFFFF)));
  DrawString(img, w - 84, 2, Hu("HULL. 7"), Plain(Hex(0x40F080)));
  return img;
}

// Casts one ray per screen column through a grid map, finds the first wall and draws a strip of
// ceiling, brick and floor whose proportions depend on the distance. The torch and status bar are
// laid over the finished view.
RgbImage PaintMazeGame(int w, int h) {
  static const char* map[] = {"################", "#####.####.#####", "#..............#",
                              "#.####.###.###.#", "#.#..........#.#", "#.####.###.###.#",
                              "#..............#", "####.####.######", "################"};
  // Anything outside the grid counts as wall, so the stepping loop below always ends. The range
  // tests must come before map[y][x], and 9 and 16 must match the size of the map.
  auto wall = [&](int x, int y) { return y < 0 || y >= 9 || x < 0 || x >= 16 || map[y][x] == '#'; };
  const int hud = 48, view = h - hud;
  RgbImage img(w, h);
  // The viewer stands in the open cell (1, 6) and looks along its corridor. The start has to be an
  // open cell, or the ray would stop before its first step and have no usable distance.
  const double px = 1.5, py = 6.4, dir = -0.08;
  for (int x = 0; x < w; ++x) {
    // Spreads the columns over a flat screen 0.8 w away, which gives about 32 degrees to each side
    // of dir.
    const double ray = dir + std::atan((x - w / 2.0) / (w * 0.8));
    const double dx = std::cos(ray), dy = std::sin(ray);
    // Stepping the grid cell by cell along the ray.
    int mx = int(px), my = int(py);
    // Ray length needed to cross one whole cell in x and in y; a ray with dx = 0.5 travels 2 units
    // per column of cells.
    const double ddx = std::abs(1 / dx), ddy = std::abs(1 / dy);
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // Ray length to the first grid line in each direction, from the part of the starting cell
    // still ahead. Looking right from px = 1.5, half a cell remains.
    double tx = (dx < 0 ? px - mx : mx + 1 - px) * ddx, ty = (dy < 0 ? py - my : my + 1 - py) * ddy;
    bool side = false;
    while (!wall(mx, my)) {
      // Crosses whichever grid line is nearer, so no cell on the way is skipped. The flag side
      // remembers whether the last crossing was in y, which later decides the shade and the
      // texture coordinate.
      if (tx < ty) {
        tx += ddx;
        mx += sx;
        side = false;
      } else {
        ty += ddy;
        my += sy;
        side = true;
      }
    }
    // The loop has already added the step past the wall, so one step is taken back. The cosine
    // turns the slanted ray length into depth straight ahead; without it flat walls would bulge.
    const double dist = (side ? ty - ddy : tx - ddx) * std::cos(ray - dir);
    // The point where the ray meets the wall, measured along its face: x for a wall crossed in y,
    // otherwise y. Its fraction is the place across the brick pattern.
    const double hit = side ? px + (ty - ddy) * dx : py + (tx - ddx) * dy;
    const double u = hit - std::floor(hit);
    // A wall at distance 1 fills the view and one at 2 fills half of it. The limit of 0.1 avoids
    // dividing by zero; closer than 1, top goes negative and the row loop simply shows the middle
    // part.
    const int wallH = int(view / std::max(0.1, dist));
    const int top = view / 2 - wallH / 2;
    for (int y = 0; y < view; ++y) {
      Rgb c;
      if (y < top) {
        c = Mix(Hex(0x302838), Hex(0x100C14), double(y) / (view / 2));
      } else if (y >= top + wallH) {
        c = Mix(Hex(0x181410), Hex(0x504438), double(y - view / 2) / (view / 2));
      } else {
        // Reached only when top <= y < top + wallH, so wallH is at least 1 here.
        const double v = double(y - top) / wallH;
        const int brickRow = int(v * 8);
        // Four bricks per cell in eight courses, with odd courses moved by half a brick: u = 0.3
        // gives 1.2 on even courses and 1.7 on odd ones.
        const double bu = u * 4 + ((brickRow & 1) ? 0.5 : 0);
        const bool mortar = v * 8 - brickRow < 0.1 || bu - std::floor(bu) < 0.05;
        c = mortar ? Hex(0x888078) : Mix(Hex(0x903828), Hex(0xB05838), Hash01(int(bu), brickRow, 4));
        // Faces crossed in y are darker, which makes corners readable. The falloff gives full
        // light up to distance 1, about 0.44 at 3, and its minimum of 0.15 from about 10 on.
        c = Scale(c, (side ? 0.7 : 1.0) * std::clamp(1.6 / (dist + 0.6), 0.15, 1.0));
      }
      img.At(x, y) = c;
    }
  }
  // A hand holding a torch at the bottom, and the status bar.
  FillEllipse(img, w * 0.72, view - 10, 40, 30, Hex(0xD8A078));
  FillRect(img, int(w * 0.72) - 8, view - 90, 16, 70, Hex(0x5A3A20));
  FillEllipse(img, w * 0.72, view - 100, 14, 22, Hex(0xFFB030));
  FillEllipse(img, w * 0.72, view - 96, 7, 12, Hex(0xFFF0A0));
  // Drawn after the hand, whose ellipse reaches 20 pixels below the view, so that the bar cuts it
  // off cleanly.
  FillRect(img, 0, view, w, hud, Hex(0x3A3A44));
  Bevel(img, 0, view, w, hud, Hex(0x7A7A88), Hex(0x1A1A20), 2);
  TextStyle s = Plain(Hex(0xF0D050), 2);
  DrawString(img, 20, view + 8, Hu("ÉLET 87%"), s);
  DrawString(img, w - 260, view + 8, Hu("KULCS 2/3"), s);
  return img;
}

RgbImage PaintStrategyMap(int w, int h) {
  RgbImage img(w, h, Hex(0x202020));
  const int side = 72, mapW = w - side, tile = 8;
  for (int ty = 0; ty < h / tile + 1; ++ty)
    for (int tx = 0; tx < mapW / tile; ++tx) {
      // The terrain height of a tile. The small map in the side bar uses the same scale, seed and
      // octave arguments; change both or they will show different lands.
      const double e = Fbm(tx * 0.09, ty * 0.09, 31, 4);
      Rgb c;
      if (e < 0.42)
        c = Hex(0x2050A0);
      else if (e < 0.45)
        c = Hex(0xD8C888);
      else if (e < 0.58)
        c = Hex(0x58A040);
      else if (e < 0.66)
        c = Hex(0x2A6A2A);
      else
        c = Hex(0x8A8078);
      FillRect(img, tx * tile, ty * tile, tile, tile, c);
      // Repeats the forest and rock limits of the colour choice above, so the trees and peaks must
      // move with them.
      if (e >= 0.58 && e < 0.66) FillCircle(img, tx * tile + 4, ty * tile + 4, 2.5, Hex(0x1A4A1A));
      if (e >= 0.66)
        FillPolygon(img,
                    {{tx * tile + 4.0, ty * tile + 1.0},
                     {tx * tile + 7.5, ty * tile + 7.0},
                     {tx * tile + 0.5, ty * tile + 7.0}},
                    Hex(0xC0B8B0));
    }
  // Two armies and a town.
  for (int u = 0; u < 5; ++u) {
    const int x = 60 + u * 22, y = 120 + (u % 2) * 14;
    FillRect(img, x, y, 8, 8, Hex(0xE03030));
    FillRect(img, x + 8, y - 6, 1, 14, Hex(0x000000));
    FillRect(img, x + 9, y - 6, 5, 4, Hex(0xE03030));
  }
  for (int u = 0; u < 4; ++u) {
    const int x = 150 + u * 18, y = 50 + (u % 2) * 12;
    FillRect(img, x, y, 8, 8, Hex(0x3060F0));
    FillRect(img, x + 8, y - 6, 1, 14, Hex(0x000000));
    FillRect(img, x + 9, y - 6, 5, 4, Hex(0x3060F0));
  }
  FillRect(img, 100, 80, 14, 10, Hex(0xE0D0B0));
  FillPolygon(img, {{99.0, 80.0}, {107.0, 72.0}, {115.0, 80.0}}, Hex(0xA03020));
  // The selection box around the red army, whose units and flags span x = 60 to 162 and y = 114 to
  // 142.
  FrameRect(img, 56, 112, 110, 34, Hex(0xFFFFFF));
  // The side bar with a small map and orders.
  Panel(img, mapW, 0, side, h);
  Panel(img, mapW + 4, 4, side - 8, 52, true);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < side - 12; ++x) {
      // Scales the 60 by 48 pixels to tile coordinates, so the whole map fits: with mapW = 248
      // there are 31 tiles and pixel 30 reads tile 15.5. Sand is shown as grass and rock as
      // forest.
      const double e = Fbm(x * 0.09 * mapW / tile / (side - 12), y * 0.09 * (h / tile) / 48.0, 31, 4);
      img.At(mapW + 6 + x, 6 + y) = e < 0.42 ? Hex(0x2050A0) : e < 0.58 ? Hex(0x58A040) : Hex(0x2A6A2A);
    }
  const char* orders[] = {"Mozog", "Támad", "Épít", "Vár"};
  for (int i = 0; i < 4; ++i) Button(img, mapW + 4, 64 + i * 22, side - 8, orders[i]);
  Say(img, mapW + 6, 160, "Arany", Hex(0x101020));
  Say(img, mapW + 6, 176, "1250", Hex(0x806000));
  return img;
}

RgbImage PaintRacingGame(int w, int h) {
  RgbImage img(w, h);
  const int horizon = int(h * 0.42);
  VerticalGradient(img, 0, 0, w, horizon, {{{0.0, Hex(0x2060D0)}, {1.0, Hex(0xA0D0F0)}}});
  for (int x = 0; x < w; ++x) {
    const int top = horizon - int(18 + 14 * Fbm(x * 0.02, 0, 8, 4));
    for (int y = top; y < horizon; ++y) img.At(x, y) = Hex(0x507890);
  }
  // The road: each row is a slice at a depth, shifted by the curve so far.
  for (int y = horizon; y < h; ++y) {
    // Depth falls as rows move down from the horizon: 300 on the first row, 30 on the tenth and 3
    // on the hundredth. The + 1 keeps the first row from dividing by zero.
    const double z = 300.0 / (y - horizon + 1);
    // Grows with the square of the depth, so the bend shows far off and vanishes near the car: 486
    // pixels at depth 300, about 5 at 30.
    const double curve = 0.0009 * z * z * 6;
    const double centre = w / 2.0 + curve * 1.0 - (y - horizon) * 0.15;
    // Half the road width in pixels: about 6.5 at depth 30 and 54.5 at depth 3. The 40 holds the
    // width down close to the viewer.
    const double half = 12000.0 / (z * 60 + 40);
    // Bands are 2 units of depth long, so they get thinner toward the horizon. The same flag
    // switches road, kerb, grass and centre line together, which keeps them in step.
    const bool stripe = int(z * 0.5) % 2 == 0;
    for (int x = 0; x < w; ++x) {
      const double d = std::abs(x - centre);
      Rgb c;
      if (d < half) {
        c = stripe ? Hex(0x6A6A70) : Hex(0x626268);
        if (stripe && d < half * 0.03) c = Hex(0xF0F0F0);
      } else if (d < half * 1.12) {
        c = stripe ? Hex(0xE02020) : Hex(0xF0F0F0);
      } else {
        c = stripe ? Hex(0x40A030) : Hex(0x389028);
      }
      img.At(x, y) = c;
    }
  }
  // The car from behind.
  const int cx = w / 2, cy = h - 34;
  FillRect(img, cx - 30, cy, 60, 20, Hex(0xD02020));
  FillRect(img, cx - 22, cy - 12, 44, 14, Hex(0xB01818));
  FillRect(img, cx - 18, cy - 10, 36, 8, Hex(0x203048));
  FillRect(img, cx - 34, cy + 14, 14, 12, Hex(0x101010));
  FillRect(img, cx + 20, cy + 14, 14, 12, Hex(0x101010));
  FillRect(img, cx - 26, cy + 4, 10, 4, Hex(0xFF8040));
  FillRect(img, cx + 16, cy + 4, 10, 4, Hex(0xFF8040));
  TextStyle hud = Plain(Hex(0xFFE060), 2);
  hud.ShadowDx = hud.ShadowDy = 2;
  hud.ShadowColour = Hex(0x000000);
  DrawString(img, 8, 4, "214 km/h", hud);
  DrawString(img, w - 80, 4, Hu("3/5"), hud);
  return img;
}
