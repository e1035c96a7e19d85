/*
 * Draws the program's 640 by 480 screen, six pressed buttons, a quit dialog, an options panel and
 * its slider knob, and returns them as named PCX files in memory. MakeScreenPictures paints the
 * frame with its buttons released, presses one button at a time on a copy and cuts it out. The
 * pictures are then reduced to colours together, so they share one palette, and the released
 * buttons are cut from the reduced frame. Positions are written in screen pixels and turned into
 * picture pixels where a picture has its own corner, so they have to agree with the program that
 * pastes them.
 */
#include "screen_pictures.h"

#include <cmath>

#include "draw.h"
#include "pcx_writer.h"
#include "quantize.h"
#include "text.h"

namespace {

// Where the program pastes each button picture (top-left and bottom-right pixel, inclusive).
struct Place {
  int X, Y, X2, Y2;
  // Both corners belong to the button, hence the added 1: the first one is 575 - 558 + 1 = 18
  // wide.
  int W() const { return X2 - X + 1; }
  int H() const { return Y2 - Y + 1; }
};
// The position in this table plus 1 is the button number that DrawButton and the file names use.
constexpr Place kButtons[6] = {
    {558, 413, 575, 428}, {607, 414, 627, 428}, {525, 430, 575, 450},
    {580, 430, 628, 451}, {520, 451, 575, 473}, {597, 453, 627, 473},
};

// The dialog's top left corner on the screen. MakeDialog subtracts it from the answer areas, so
// screen x 365 becomes 196 in the picture.
constexpr int kDialogX = 169, kDialogY = 202;
constexpr int kPanelX = 59, kPanelY = 144;
constexpr int kPanelW = 522, kPanelH = 256;  // up to x 580 and y 399, the panel's click area
constexpr int kKnobW = 11, kKnobH = 36;

// The text background: everything the reader writes lands on entry 0, which has this colour.
const Rgb kTextBackground = Hex(0x06081A);

const Rgb kFrameDark = Hex(0x0C0A22);
const Rgb kFrameMid = Hex(0x262052);
const Rgb kFrameLight = Hex(0x5A5AA8);
const Rgb kEdgeLight = Hex(0x9AA6E8);
const Rgb kEdgeDark = Hex(0x05040E);
const Rgb kHintText = Hex(0x7C8CC8);
const Rgb kHintKey = Hex(0xF0D050);

Ramp Copper() {
  return {{{0.0, Hex(0x10E0F0)}, {0.35, Hex(0x3050F0)}, {0.65, Hex(0xC030E0)}, {1.0, Hex(0xF06090)}}};
}

Ramp GoldChrome() {
  return {{{0.0, Hex(0xFFFFE0)},
           {0.30, Hex(0xFFD040)},
           {0.48, Hex(0xA05010)},
           {0.52, Hex(0x402008)},
           {0.60, Hex(0xE09020)},
           {1.0, Hex(0xFFF0A0)}}};
}

// The stops sit at the same heights as in GoldChrome, so the dark band runs level through both
// parts of the logo.
Ramp IceChrome() {
  return {{{0.0, Hex(0xF0FFFF)},
           {0.30, Hex(0x60D0FF)},
           {0.48, Hex(0x2040A0)},
           {0.52, Hex(0x081840)},
           {0.60, Hex(0x3080E0)},
           {1.0, Hex(0xC0F0FF)}}};
}

TextStyle ChromeStyle(const Ramp& ramp, int scale) {
  TextStyle s;
  s.Scale = scale;
  s.Smooth = true;
  // The ramp is captured by value because callers pass a temporary, which is gone by the time the
  // style is used. The colour depends on v alone, so the bands run across the letters.
  s.Paint = [ramp](double, double v) { return ramp.At(v); };
  s.Outline = 1;
  s.OutlineColour = kEdgeDark;
  s.ShadowDx = scale;
  s.ShadowDy = scale;
  s.ShadowColour = Hex(0x000000);
  return s;
}

// Brushed dark metal with a faint diagonal grain.
void PaintFrameMetal(RgbImage& img) {
  Shade(img, [](int x, int y) {
    // The noise changes much faster down than across, which draws it out into long streaks, and
    // the y share in the first coordinate slants them.
    const double grain = Fbm(x * 0.02 + y * 0.01, y * 0.6, 7, 3);
    const double v = 0.55 + 0.45 * double(y) / 480;
    return Mix(Mix(kFrameDark, kFrameMid, v), kFrameLight, (grain - 0.35) * 0.5);
  });
}

// Dark upper and light lower edges make the box look pressed in. The borders take 2 pixels on each
// side, so the title box from 24 to 515 leaves 26 to 513 for text, enough for the cells from 29 to
// 508.
void SunkenBox(RgbImage& img, int x, int y, int w, int h) {
  Bevel(img, x, y, w, h, kEdgeDark, kEdgeLight, 1);
  Bevel(img, x + 1, y + 1, w - 2, h - 2, Hex(0x141030), Hex(0x3C3C80), 1);
  FillRect(img, x + 2, y + 2, w - 4, h - 4, kTextBackground);
}

void CopperRule(RgbImage& img, int y, int h) {
  const Ramp ramp = Copper();
  for (int x = 0; x < img.Width; ++x) {
    const Rgb c = ramp.At(double(x) / (img.Width - 1));
    // The rule is brightest in the middle: for 3 rows the factors are 0.65, 1 and 0.65, for 2 rows
    // both are 0.825.
    for (int j = 0; j < h; ++j) Put(img, x, y + j, Scale(c, 1.0 - 0.35 * std::abs(j - (h - 1) / 2.0)));
  }
}

void PaintMasthead(RgbImage& img) {
  // A night sky strip with a few stars behind the logo.
  for (int y = 0; y < 62; ++y)
    for (int x = 0; x < 640; ++x) {
      const double t = double(y) / 61;
      img.At(x, y) = Mix(Hex(0x02020C), Hex(0x1C1448), t);
      // About 4 pixels in 1000 become stars. The colour uses another hash seed, because the value
      // that passed the test is always above 0.996 and would make them all nearly white.
      if (Hash01(x, y, 3) > 0.996) img.At(x, y) = Mix(Hex(0x8090FF), Hex(0xFFFFFF), Hash01(x, y, 4));
    }
  CopperRule(img, 0, 3);
  CopperRule(img, 59, 3);
  const std::string logo = "%[kal-vor]%";
  const TextStyle gold = ChromeStyle(GoldChrome(), 3);
  // The returned width places the issue number 18 pixels after the logo, so it follows if the
  // logo's text changes.
  const int w = DrawString(img, 16, 7, logo, gold);
  DrawString(img, 16 + w + 18, 7, "#02", ChromeStyle(IceChrome(), 3));
  TextStyle small = Plain(Hex(0xB8C0F0));
  small.ShadowDx = small.ShadowDy = 1;
  small.ShadowColour = Hex(0x000000);
  DrawString(img, 440, 12, Hu("elektronikus magazin"), small);
  // Set after the first line is drawn, so that line keeps its plain colour while the shadow serves
  // both.
  small.Paint = [](double u, double) { return Copper().At(u); };
  DrawString(img, 416, 32, Hu("PC · demó · grafika · zene"), small);
}

void PaintHints(RgbImage& img) {
  struct Hint {
    const char* Key;
    const char* Word;
  };
  const Hint rows[2][4] = {
      {{"F1", "súgó"}, {"K", "keresés"}, {"U", "ugrás"}, {"O", "opciók"}},
      {{"[ ]", "fényerő"}, {"`", "jelzők"}, {"F2", "mentés"}, {"Esc", "kilépés"}},
  };
  for (int r = 0; r < 2; ++r) {
    int x = 24;
    for (const Hint& h : rows[r]) {
      // Each text moves x on by its own width plus a gap, 8 after a key and 20 after its word. A
      // longer word therefore pushes the rest of its row to the right.
      x += DrawString(img, x, 420 + 22 * r, Hu(h.Key), Plain(kHintKey)) + 8;
      x += DrawString(img, x, 420 + 22 * r, Hu(h.Word), Plain(kHintText)) + 20;
    }
  }
}

// The disk magazine's emblem left of the buttons: a 3.5" floppy with its label.
void PaintFloppy(RgbImage& img) {
  const int x0 = 437, y0 = 415;
  FillRect(img, x0, y0, 69, 56, kEdgeDark);
  // The 50 pixel floppy leaves 3 rows free above and below on the 56 pixel plate.
  const int dx = x0 + 10, dy = y0 + 3, size = 50;
  FillRect(img, dx, dy, size, size, Hex(0x283050));
  FrameRect(img, dx, dy, size, size, Hex(0x485078));
  FillRect(img, dx + size - 5, dy, 5, 5, kEdgeDark);  // the cut corner
  FillRect(img, dx + 13, dy, 24, 16, Hex(0xB8C0C8));  // the metal shutter and its window
  FillRect(img, dx + 13, dy, 24, 2, Hex(0xE0E4E8));
  FillRect(img, dx + 27, dy + 3, 6, 10, Hex(0x303038));
  FillRect(img, dx + 6, dy + 22, size - 12, 26, Hex(0xE8E4D8));  // the label
  FillRect(img, dx + 6, dy + 22, size - 12, 4, Hex(0xD04040));
  for (int l = 0; l < 3; ++l) FillRect(img, dx + 10, dy + 30 + l * 6, 22 + (l * 9) % 12, 2, Hex(0x5060A0));
  FillRect(img, dx + 2, dy + size - 8, 4, 4, Hex(0x101018));  // the write-protect hole
}

void DrawTriangle(RgbImage& img, double cx, double cy, double size, bool left, Rgb c) {
  // The sign mirrors the shape about cx. At size 6.5 the tip is 3.9 pixels ahead of the centre and
  // the back edge 2.9 behind it.
  const double d = left ? -1 : 1;
  FillPolygon(img,
              {{cx + d * size * 0.6, cy},
               {cx - d * size * 0.45, cy - size * 0.7},
               {cx - d * size * 0.45, cy + size * 0.7}},
              c);
}

void DrawPowerSign(RgbImage& img, double cx, double cy, double r, Rgb c) {
  const double pi = 3.14159265358979;
  for (int i = 0; i <= 40; ++i) {
    // The arc leaves 0.7 radian open on each side of straight up, which is -pi / 2 as y grows
    // downwards. The upright bar drawn after the loop stands in that gap.
    const double a0 = -pi / 2 + 0.7 + (2 * pi - 1.4) * i / 40.0;
    const double a1 = -pi / 2 + 0.7 + (2 * pi - 1.4) * (i + 1) / 40.0;
    if (i < 40)
      SmoothLine(img, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                 cy + r * std::sin(a1), c, 1.6);
  }
  SmoothLine(img, cx, cy - r - 1.5, cx, cy - 1, c, 1.8);
}

// Draws button n (1 to 6) with its look into img, which is the whole screen.
void DrawButton(RgbImage& img, int n, bool pressed) {
  // n has to be from 1 to 6, since it indexes the table directly. The drawing below fills the
  // button's whole rectangle, so a pressed button leaves nothing of the released one under it.
  const Place& p = kButtons[n - 1];
  const int x = p.X, y = p.Y, w = p.W(), h = p.H();
  const Rgb face = pressed ? Hex(0x222C50) : Hex(0x3A4C86);
  const Rgb light = Hex(0x9CB0F0), dark = Hex(0x0C1028);
  FrameRect(img, x, y, w, h, kEdgeDark);
  for (int j = 1; j < h - 1; ++j)
    FillRect(img, x + 1, y + j, w - 2, 1, Mix(face, pressed ? Hex(0x161C38) : Hex(0x2A3868), double(j) / h));
  // Swapping light and dark edges turns the raised button into a sunken one.
  if (pressed)
    Bevel(img, x + 1, y + 1, w - 2, h - 2, dark, Scale(light, 0.6), 1);
  else
    Bevel(img, x + 1, y + 1, w - 2, h - 2, light, dark, 1);
  // Sign or word also moves 1 pixel right and down while the button is pressed.
  const int shift = pressed ? 1 : 0;
  const Rgb ink = pressed ? Hex(0x8890B0) : Hex(0xF4F4FF);
  const double cx = x + w / 2.0 + shift, cy = y + h / 2.0 + shift;
  switch (n) {
    case 1:
    case 2:
      DrawTriangle(img, cx, cy, 6.5, n == 1, ink);
      break;
    case 3:
    case 4:
    case 5: {
      const char* words[] = {"VISSZA", "MENÜ", "MENTÉS"};
      TextStyle s = Plain(ink);
      // Button 3 is 51 pixels wide and its six letters would take 48 at the usual step of 8,
      // leaving hardly any room for the edges; at 7 they take 42.
      s.Advance = n == 3 ? 7 : 8;
      const std::string word = Hu(words[n - 3]);
      const int tw = TextWidth(word, s) - 1;
      DrawString(img, x + (w - tw) / 2 + shift, y + (h - 16) / 2 + shift + (n == 5 ? 1 : 0), word, s);
      break;
    }
    case 6:
      DrawPowerSign(img, cx - 0.5, cy, 5.5, pressed ? Hex(0x904038) : Hex(0xFF5A40));
      break;
  }
}

RgbImage Crop(const RgbImage& img, int x, int y, int w, int h) {
  RgbImage out(w, h);
  // There is no clipping here, so the rectangle has to lie within the source picture.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.At(i, j) = img.At(x + i, y + j);
  return out;
}

// Copies palette indexes as they are, so a cut-out matches its source pixel for pixel.
IndexedImage Crop(const IndexedImage& img, int x, int y, int w, int h) {
  IndexedImage out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.At(i, j) = img.At(x + i, y + j);
  return out;
}

RgbImage MakeFrame() {
  RgbImage img(640, 480);
  PaintFrameMetal(img);
  PaintMasthead(img);

  // Title bar: the reader writes 60 characters at (30, 71), cells 29..508 by 70..85.
  SunkenBox(img, 24, 64, 492, 28);
  // Page indicator: 7 characters at (545, 71), cells 544..599 by 70..85.
  SunkenBox(img, 537, 64, 71, 28);
  DrawTriangle(img, 526, 77, 5, false, kEdgeLight);

  // The page: all of it text background, edge to edge, because the last two columns of a line
  // run past the right edge and come back on the left of the next pixel row.
  CopperRule(img, 93, 2);
  FillRect(img, 0, 95, 640, 311, kTextBackground);
  CopperRule(img, 406, 2);

  // The button plate.
  Bevel(img, 514, 409, 122, 68, kEdgeLight, kEdgeDark, 1);
  // Fills the 66 rows inside the bevel. The plate has to come before the buttons that stand on it.
  for (int j = 410; j < 476; ++j)
    FillRect(img, 515, j, 120, 1, Mix(Hex(0x303C70), Hex(0x181C40), (j - 410) / 66.0));
  // The word sits between button 1, which ends at x 575, and button 2, which begins at 607.
  DrawString(img, 580, 413, "LAP", Plain(Hex(0xA8B4E8)));
  for (int n = 1; n <= 6; ++n) DrawButton(img, n, false);

  PaintHints(img);
  PaintFloppy(img);
  return img;
}

RgbImage MakeDialog() {
  RgbImage img(300, 80);
  Shade(img, [](int, int y) { return Mix(Hex(0x3A3C8C), Hex(0x1A1848), y / 79.0); });
  Bevel(img, 0, 0, 300, 80, kEdgeLight, kEdgeDark, 2);
  FillRect(img, 2, 2, 296, 3, Hex(0xF0C040));
  TextStyle q = Plain(Hex(0xFFFFFF));
  q.ShadowDx = q.ShadowDy = 1;
  q.ShadowColour = Hex(0x000000);
  DrawString(img, 16, 22, Hu("Biztosan kilépsz?"), q);
  DrawString(img, 16, 46, Hu("I = igen, N = nem"), Plain(Hex(0xA8B4E8)));
  // Answer areas, relative to the dialog's corner: yes 365..380, no 390..420 by 220..256.
  auto answer = [&](int ax, int ay, int aw, int ah, const char* letter, Rgb ink) {
    Bevel(img, ax, ay, aw, ah, kEdgeLight, kEdgeDark, 1);
    FillRect(img, ax + 1, ay + 1, aw - 2, ah - 2, Hex(0x2A3464));
    TextStyle s = Plain(ink, 2);
    s.Smooth = true;
    // At scale 2 a letter takes 16 by 32 pixels, so in the 16 by 37 yes area it starts at the left
    // edge, 2 rows down.
    DrawString(img, ax + (aw - 16) / 2, ay + (ah - 32) / 2, letter, s);
  };
  answer(365 - kDialogX, 220 - kDialogY, 16, 37, "I", Hex(0x60F080));
  answer(390 - kDialogX, 220 - kDialogY, 31, 37, "N", Hex(0xFF6050));
  return img;
}

RgbImage MakePanel() {
  RgbImage img(kPanelW, kPanelH);
  Shade(img, [](int x, int y) {
    const double grain = Fbm(x * 0.03, y * 0.5, 11, 2);
    return Mix(Mix(Hex(0x2C2A64), Hex(0x16143A), y / 255.0), Hex(0x4A4A9A), (grain - 0.4) * 0.4);
  });
  Bevel(img, 0, 0, kPanelW, kPanelH, kEdgeLight, kEdgeDark, 2);
  // Uses the ramp from 0.15 to 0.85 over 22 rows and so leaves out its outer ends.
  for (int j = 3; j < 25; ++j) FillRect(img, 3, j, kPanelW - 6, 1, Copper().At(0.15 + 0.7 * (j - 3) / 21.0));
  TextStyle title = Plain(Hex(0xFFFFFF));
  title.ShadowDx = title.ShadowDy = 1;
  title.ShadowColour = Hex(0x101030);
  DrawCentred(img, kPanelW / 2, 6, Hu("OPCIÓK"), title);

  // Turns screen positions into positions in the panel picture: (258, 177) becomes (199, 33).
  auto toPanel = [](int sx, int sy) { return std::pair<int, int>{sx - kPanelX, sy - kPanelY}; };
  TextStyle label = Plain(Hex(0xF0D050));
  label.ShadowDx = label.ShadowDy = 1;
  label.ShadowColour = Hex(0x000000);
  const TextStyle note = Plain(Hex(0xA8B4E8));

  // Search field: the text goes at (262, 181) and may cover 262..532 by 181..201.
  auto [fx, fy] = toPanel(258, 177);
  // Inside its 2 pixel border the box covers screen columns 260 to 534 and rows 179 to 203, 2
  // pixels more on each side than the text may use.
  SunkenBox(img, fx, fy, 279, 29);
  DrawString(img, 30, fy + 7, Hu("Keresés:"), label);
  DrawString(img, fx, fy + 34, Hu("Enter: keresés, Esc: mégse"), note);

  // Brightness slider: the knob's left edge runs from 268 to 525 with its top at y = 268.
  auto [tx, ty] = toPanel(262, 282);
  DrawString(img, 30, ty - 4, Hu("Fényerő:"), label);
  // The track runs from screen x 262 to 547, past both ends of the knob's travel, and its shades
  // go from dark to light with the brightness.
  Bevel(img, tx, ty, 536 - 262 + 12, 9, kEdgeDark, kEdgeLight, 1);
  for (int i = 1; i < 536 - 262 + 11; ++i)
    FillRect(img, tx + i, ty + 1, 1, 7, Mix(Hex(0x202020), Hex(0xE8E8E8), double(i) / (536 - 262 + 11)));
  for (int k = 0; k <= 10; ++k) {
    // Each tick marks a position of the knob's left edge. Multiplying before dividing keeps the
    // last one exact: k = 10 gives 257, while 257 / 10 first would give 250.
    const int mx = tx + 6 + k * (525 - 268) / 10 + kKnobW / 2 - 5;
    // The ticks start at screen row 312, below the knob, which ends at 303. The first, middle and
    // last are longer.
    FillRect(img, mx, ty + 30, 1, k % 5 == 0 ? 8 : 4, Hex(0xA8B4E8));
  }
  DrawString(img, tx, ty + 42, Hu("sötét"), note);
  const std::string bright = Hu("világos");
  DrawString(img, tx + 536 - 262 + 12 - TextWidth(bright, note), ty + 42, bright, note);

  DrawString(img, 30, kPanelH - 44, Hu("[ és ]: fényerő    K: keresés"), note);
  DrawString(img, 30, kPanelH - 26, Hu("Bezárás: más billentyű vagy kattintás a panelen kívül"), note);
  return img;
}

RgbImage MakeKnob() {
  RgbImage img(kKnobW, kKnobH);
  Shade(img, [](int x, int) { return Mix(Hex(0xE0E4FF), Hex(0x6070B0), x / double(kKnobW - 1)); });
  FrameRect(img, 0, 0, kKnobW, kKnobH, kEdgeDark);
  Bevel(img, 1, 1, kKnobW - 2, kKnobH - 2, Hex(0xFFFFFF), Hex(0x303C70), 1);
  // Five grooves, each a dark line with a light one below it.
  for (int j = 12; j < 25; j += 3) {
    FillRect(img, 3, j, kKnobW - 6, 1, Hex(0x303C70));
    FillRect(img, 3, j + 1, kKnobW - 6, 1, Hex(0xFFFFFF));
  }
  FillRect(img, kKnobW / 2, 3, 1, 6, Hex(0xF04030));
  return img;
}

}  // namespace

std::vector<PcxFile> MakeScreenPictures() {
  const RgbImage frame = MakeFrame();
  std::vector<RgbImage> pressed;
  for (int n = 1; n <= 6; ++n) {
    // Each copy starts from the released frame, so just one button is pressed in it.
    RgbImage copy = frame;
    DrawButton(copy, n, true);
    const Place& p = kButtons[n - 1];
    pressed.push_back(Crop(copy, p.X, p.Y, p.W(), p.H()));
  }
  const RgbImage dialog = MakeDialog(), panel = MakePanel(), knob = MakeKnob();

  // The order fixes the indexes used below: 0 frame, 1 dialog, 2 panel, 3 knob, then 4 to 9 for
  // the pressed buttons. The list holds pointers, so pressed must be complete before it is built,
  // as growing it could move its pictures.
  std::vector<const RgbImage*> all = {&frame, &dialog, &panel, &knob};
  for (const RgbImage& b : pressed) all.push_back(&b);
  PaletteRange range;
  // The pictures get entries 157 to 255, and entry 0 is pinned to the text background.
  range.First = 157;
  range.Count = 99;
  range.Fixed = {{0, kTextBackground}};
  const QuantizeResult q = Quantize(all, range, false);

  std::vector<PcxFile> files;
  files.push_back({"MENUKEP.PCX", EncodePcx(q.Images[0], q.Colours)});
  for (int n = 1; n <= 6; ++n) {
    const Place& p = kButtons[n - 1];
    const std::string stem = "GOMB" + std::to_string(n);
    // BE holds the pressed look and KI the released one. KI is cut from the reduced frame, so
    // pasting it over a pressed button restores the exact pixels of MENUKEP.PCX.
    files.push_back({stem + "BE.PCX", EncodePcx(q.Images[size_t(3 + n)], q.Colours)});
    files.push_back({stem + "KI.PCX", EncodePcx(Crop(q.Images[0], p.X, p.Y, p.W(), p.H()), q.Colours)});
  }
  files.push_back({"BIZTOS.PCX", EncodePcx(q.Images[1], q.Colours)});
  files.push_back({"OPTIO.PCX", EncodePcx(q.Images[2], q.Colours)});
  files.push_back({"OPTICSU.PCX", EncodePcx(q.Images[3], q.Colours)});
  return files;
}
