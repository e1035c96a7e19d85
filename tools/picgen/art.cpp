// Drawings: portraits, cartoons, small illustrations and logos.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "painters.h"
#include "text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The painters fill this by position: four colours, the hairdo, then three flags. Two colours
// swapped here would still compile and paint the wrong parts, so a change of order must reach each
// painter.
struct Look {
  Rgb Skin, Hair, Shirt, Back;
  int Hairdo;  // 0 short, 1 long, 2 spiky
  bool Glasses, Beard, Headphones;
};

// A head and shoulders filling the picture, lit from the left.
void Portrait(RgbImage& img, const Look& l) {
  // Shapes go back to front, each covering what lies under it: backdrop, shirt, neck, face, hair,
  // eyes, mouth, headphones. A shape moved earlier can vanish under a later one.
  const int w = img.Width, h = img.Height;
  // The blend runs from the backdrop colour at the light to its dark tone. In a 100 by 100 picture
  // the far corner is about 98 pixels from (30, 30), so it gets 98 / 110 = 0.89 of the dark tone.
  Shade(img, [&](int x, int y) {
    return Mix(l.Back, Scale(l.Back, 0.45), std::hypot(x - w * 0.3, y - h * 0.3) / (w * 1.1));
  });
  // The head is measured in fractions of r, which follows the width alone; the height only moves
  // it up or down. A width of 100 gives r = 27.
  const double cx = w / 2.0, cy = h * 0.42, r = w * 0.27;
  // The centre lies below the bottom edge, so only the upper part of the ellipse shows as
  // shoulders. At a width of 100 it rises 50 - 10 = 40 pixels into the picture.
  FillEllipse(img, cx, h + w * 0.1, w * 0.55, w * 0.5, l.Shirt);
  FillEllipse(img, cx - w * 0.12, h + w * 0.05, w * 0.2, w * 0.45, Mix(l.Shirt, Hex(0xFFFFFF), 0.15));
  FillRect(img, int(cx - r * 0.4), int(cy + r * 0.7), int(r * 0.8), int(r * 0.7), Scale(l.Skin, 0.8));
  if (l.Hairdo == 1) FillEllipse(img, cx, cy + r * 0.25, r * 1.25, r * 1.3, l.Hair);
  FillEllipse(img, cx, cy, r, r * 1.2, l.Skin);
  // The side away from the light, a darker ellipse reaching 0.35 + 0.55 = 0.9 r to the right,
  // which leaves a rim of the lighter skin.
  FillEllipse(img, cx + r * 0.35, cy + r * 0.1, r * 0.55, r * 1.0, Scale(l.Skin, 0.88));
  // Hair.
  if (l.Hairdo == 2) {
    for (int s = 0; s < 7; ++s) {
      const double a = kPi + s * kPi / 6;
      FillPolygon(img,
                  {{cx + std::cos(a) * r * 0.8, cy - r * 0.6 + std::sin(a) * r * 0.3},
                   {cx + std::cos(a + 0.25) * r * 1.35, cy - r * 0.8 + std::sin(a + 0.25) * r * 0.9},
                   {cx + std::cos(a + 0.5) * r * 0.8, cy - r * 0.6 + std::sin(a + 0.5) * r * 0.3}},
                  l.Hair);
    }
  }
  // Must follow the face, whose forehead it covers: it spans 1.3 r to 0.2 r above the middle,
  // while the face ends at 1.2 r. The brows touch its lower edge, so they come later.
  FillEllipse(img, cx, cy - r * 0.75, r * 1.02, r * 0.55, l.Hair);
  // Eyes, brows, nose and mouth.
  for (int s = -1; s <= 1; s += 2) {
    const double ex = cx + s * r * 0.38, ey = cy - r * 0.05;
    FillEllipse(img, ex, ey, r * 0.17, r * 0.11, Hex(0xFFFFFF));
    // The shift is not multiplied by s, so both pupils move to the right and the eyes look the
    // same way.
    FillCircle(img, ex + r * 0.03, ey, r * 0.08, Hex(0x3A2A1A));
    // The lower limit keeps the brow visible on small portraits: 0.07 r falls under one pixel once
    // r is below about 14, a width of some 53.
    SmoothLine(img, ex - r * 0.18, ey - r * 0.22, ex + r * 0.18, ey - r * 0.25, Scale(l.Hair, 0.8),
               std::max(1.0, r * 0.07));
    if (l.Glasses) Ring(img, ex, ey, r * 0.26, std::max(1.0, r * 0.06), Hex(0x181818));
  }
  // The bridge joins the inner edges of the two rims, which lie at 0.38 - 0.26 = 0.12 r from the
  // middle. Changing the rims' place or radius means changing this too.
  if (l.Glasses)
    SmoothLine(img, cx - r * 0.12, cy - r * 0.05, cx + r * 0.12, cy - r * 0.05, Hex(0x181818), 1.2);
  SmoothLine(img, cx, cy + r * 0.05, cx + r * 0.1, cy + r * 0.35, Scale(l.Skin, 0.7), 1.5);
  if (l.Beard) {
    FillEllipse(img, cx, cy + r * 0.8, r * 0.75, r * 0.5, l.Hair);
    // Opens a patch of skin in the beard for the lips. The mouth line at 0.55 to 0.58 r is drawn
    // after it and would be hidden otherwise.
    FillEllipse(img, cx, cy + r * 0.55, r * 0.4, r * 0.14, l.Skin);
  }
  SmoothLine(img, cx - r * 0.25, cy + r * 0.58, cx + r * 0.25, cy + r * 0.55, Hex(0x8A3028),
             std::max(1.2, r * 0.08));
  if (l.Headphones) {
    // The band is a half ellipse made of 30 chords of 6 degrees. Angles from pi to 2 pi give the
    // upper half because y grows downward.
    for (int i = 0; i < 30; ++i) {
      const double a0 = kPi + i * kPi / 30, a1 = kPi + (i + 1) * kPi / 30;
      SmoothLine(img, cx + std::cos(a0) * r * 1.15, cy - r * 0.1 + std::sin(a0) * r * 1.25,
                 cx + std::cos(a1) * r * 1.15, cy - r * 0.1 + std::sin(a1) * r * 1.25, Hex(0x202028),
                 r * 0.16);
    }
    // The cups come after the band to cover its two ends, which lie at 1.15 r, close to the cups'
    // centres at 1.1 r.
    for (int s = -1; s <= 1; s += 2)
      FillEllipse(img, cx + s * r * 1.1, cy, r * 0.22, r * 0.36, Hex(0xC03030));
  }
}

// Ten corners, 36 degrees apart, alternate between the full radius and 0.42 of it, which gives
// five points. The start at -pi / 2 puts the first point straight up.
void Star(RgbImage& img, double cx, double cy, double r, Rgb c) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5, rr = (i % 2) ? r * 0.42 : r;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  FillPolygon(img, pts, c);
}

// Builds the style of the metallic lettering: the colour follows the second paint coordinate only,
// and the shadow's offset grows with the letter scale.
TextStyle Chrome(int scale, const Ramp& ramp) {
  TextStyle s;
  s.Scale = scale;
  s.Smooth = true;
  // The ramp is captured by copy because the style is used after this call returns, and callers
  // may pass a temporary, as PaintQuestionMark does. A reference would be left dangling.
  s.Paint = [ramp](double, double v) { return ramp.At(v); };
  s.Outline = 1;
  s.OutlineColour = Hex(0x000000);
  s.ShadowDx = s.ShadowDy = scale;
  s.ShadowColour = Hex(0x000000);
  return s;
}

// Each pixel's star is decided by a hash of its position and the seed, so the sky needs no list of
// stars.
void StarrySky(RgbImage& img, int seed) {
  Shade(img, [&](int x, int y) {
    const Rgb base = Mix(Hex(0x000010), Hex(0x1A0A30), double(y) / img.Height);
    const double s = Hash01(x, y, seed);
    // The brightness takes a second hash with the next seed. The first one is above 0.993 wherever
    // a star stands, so using it again would make the stars equally bright.
    return s > 0.993 ? Mix(base, Hex(0xFFFFFF), Hash01(x, y, seed + 1)) : base;
  });
}

// An old CRT computer with its keyboard, the basis of the cartoons.
void Computer(RgbImage& img, double x, double y, double s, Rgb screen) {
  // Offsets are in units of s from the case's corner. The keyboard reaches 10 units left of x, 10
  // past the case's right side and down to y + 124, so a caller must leave that room. Places and
  // sizes are cut to whole pixels one by one: at s = 1.1 the case is 132 by 105.
  FillRect(img, int(x), int(y), int(120 * s), int(96 * s), Hex(0xD8D0B8));
  Bevel(img, int(x), int(y), int(120 * s), int(96 * s), Hex(0xF0E8D8), Hex(0x8A8470), 2);
  FillRect(img, int(x + 12 * s), int(y + 10 * s), int(96 * s), int(66 * s), screen);
  FillRect(img, int(x + 20 * s), int(y + 96 * s), int(80 * s), int(10 * s), Hex(0xB8B0A0));
  FillRect(img, int(x - 10 * s), int(y + 106 * s), int(140 * s), int(18 * s), Hex(0xC8C0A8));
  FillRect(img, int(x + 96 * s), int(y + 82 * s), int(12 * s), int(4 * s), Hex(0x30D030));
}

}  // namespace

// The glow is blended over the finished portrait, so it tints the shoulder and backdrop alike. It
// covers the right quarter and grows from 0 to nearly 0.25: at a width of 100, column 75 gets 0
// and column 99 gets 0.24.
RgbImage PaintEditorPortrait(int w, int h) {
  RgbImage img(w, h);
  Portrait(img, {Hex(0xF0C0A0), Hex(0x5A3A20), Hex(0x304A80), Hex(0x1A2A50), 0, true, true, false});
  // The monitor's glow beside him.
  for (int y = 0; y < h; ++y)
    for (int x = w * 3 / 4; x < w; ++x) Blend(img, x, y, Hex(0x60A0FF), 0.25 * (x - w * 0.75) / (w * 0.25));
  return img;
}

RgbImage PaintCoderPortrait(int w, int h) {
  RgbImage img(w, h);
  // Ráspoly as in the group's picture: dark brown hair, glasses, the blue shirt.
  Portrait(img, {Hex(0xE8B898), Hex(0x301810), Hex(0x3050A0), Hex(0x104030), 0, true, false, false});
  // Placed from the bottom edge and drawn last, so the text lies over the shirt.
  DrawString(img, 4, h - 18, "10 PRINT", Plain(Hex(0x40F080)));
  return img;
}

RgbImage PaintMusicianPortrait(int w, int h) {
  RgbImage img(w, h);
  // Csörgő as in the group's picture: the black cap, the green shirt; and his headphones.
  Portrait(img, {Hex(0xF0C8A8), Hex(0x101010), Hex(0x208050), Hex(0x401850), 0, false, false, true});
  // The same three formulas as in Portrait, which does not hand its values back. If the head's
  // place or size changes there, these must follow or the peak leaves the cap.
  const double cx = w / 2.0, cy = h * 0.42, r = w * 0.27;
  // The cap is Portrait's short hair in this same near black; only the peak is added, reaching
  // 0.75 + 0.62 = 1.37 r to the right.
  FillEllipse(img, cx + r * 0.75, cy - r * 0.42, r * 0.62, r * 0.13, Hex(0x101010));
  DrawString(img, 4, 2, Hu("♪ ♫"), Plain(Hex(0xF0D050)));
  return img;
}

RgbImage PaintPartyBadge(int w, int h) {
  RgbImage img(w, h, Hex(0x101018));
  // The card on its lanyard.
  FillRect(img, w / 2 - 6, 0, 12, 22, Hex(0xC03040));
  FillRect(img, w / 2 - 10, 18, 20, 8, Hex(0xC0C0C8));
  // The card leaves 8 pixels at each side and 6 at the bottom. Its top at 26 meets the lower edge
  // of the clip, drawn from 18 to 26.
  const int x = 8, y = 26, cw = w - 16, ch = h - 32;
  for (int j = 0; j < ch; ++j)
    FillRect(img, x, y + j, cw, 1, Mix(Hex(0x2A1A60), Hex(0x0A0A20), double(j) / ch));
  // The frame follows the gradient, whose rows run over the full width of the card and would paint
  // out its sides.
  FrameRect(img, x, y, cw, ch, Hex(0xE0E0F0));
  // The moon of the Friday night, nearly full: a thin shadow on its left edge.
  const double mx = x + cw * 0.72, my = y + 34, mr = 16;
  for (int py = int(my - mr); py <= int(my + mr); ++py)
    for (int px = int(mx - mr); px <= int(mx + mr); ++px) {
      // Distances are measured from pixel centres, hence the 0.5, to keep the disc even around its
      // middle.
      if (std::hypot(px + 0.5 - mx, py + 0.5 - my) > mr) continue;
      // The lit part is a second circle, 5 pixels to the right and 1 larger. On the middle row it
      // begins 17 - 5 = 12 pixels left of the centre while the moon begins at 16, so the shadow is
      // 4 pixels thick.
      const bool lit = std::hypot(px + 0.5 - (mx + 5), py + 0.5 - my) <= mr + 1;
      // Dividing by 4 gives each block of 4 by 4 pixels one hash, so the craters are patches and
      // not single dots.
      const double crater = Hash01(px / 4, py / 4, 22) < 0.2 ? 0.88 : 1.0;
      Put(img, px, py, lit ? Scale(Hex(0xF0F0D0), crater) : Hex(0x3A3070));
    }
  DrawCentred(img, w / 2, y + 56, Hu("HOLDFÉNY"), Plain(Hex(0xFFE060)));
  DrawCentred(img, w / 2, y + 72, Hu("PARTY"), Plain(Hex(0xFFE060)));
  FillRect(img, x + 6, y + 92, cw - 12, 18, Hex(0xE0E0F0));
  DrawCentred(img, w / 2, y + 93, Hu("BELÉPŐ"), Plain(Hex(0x101030)));
  // Bar widths repeat 1, 2, 3, since b * 7 % 3 runs 0, 1, 2. With a step of 4 at least one dark
  // pixel stays between neighbours. The last bar ends at x + 105, which the card must be wide
  // enough to hold.
  for (int b = 0; b < 24; ++b) FillRect(img, x + 10 + b * 4, ch + y - 12, (b * 7) % 3 + 1, 8, Hex(0xE0E0F0));
  return img;
}

RgbImage PaintEnvelope(int w, int h) {
  RgbImage img(w, h, Hex(0x0E1630));
  const int x = 6, y = 12, ew = w - 12, eh = h - 22;
  FillRect(img, x, y, ew, eh, Hex(0xF0E8D0));
  // The flap's tip is at 55 percent of the height. The two lines below trace its edges from the
  // same numbers.
  FillPolygon(img, {{double(x), double(y)}, {x + ew / 2.0, y + eh * 0.55}, {double(x + ew), double(y)}},
              Hex(0xE0D4B8));
  SmoothLine(img, x, y, x + ew / 2.0, y + eh * 0.55, Hex(0xB0A488), 1);
  SmoothLine(img, x + ew, y, x + ew / 2.0, y + eh * 0.55, Hex(0xB0A488), 1);
  FrameRect(img, x, y, ew, eh, Hex(0xB0A488));
  // The stamp and its postmark.
  FillRect(img, x + ew - 30, y + eh - 34, 24, 28, Hex(0xFFFFFF));
  FillRect(img, x + ew - 28, y + eh - 32, 20, 24, Hex(0x3070C0));
  FillCircle(img, x + ew - 18, y + eh - 22, 6, Hex(0xF0D050));
  // Spans 49 to 27 pixels from the right edge and so overlaps the stamp, which begins at 30, by 3
  // pixels. It has to be drawn after the stamp.
  Ring(img, x + ew - 38, y + eh - 22, 11, 1.2, Hex(0x404040));
  for (int l = 0; l < 3; ++l) FillRect(img, x + 10, y + eh - 30 + l * 8, 50, 2, Hex(0x606878));
  return img;
}

RgbImage PaintHungryComputer(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0xF8E8B0)}, {1.0, Hex(0xE0B870)}}});
  FillRect(img, 0, h - 40, w, 40, Hex(0x8A5A30));
  // From here on places are fixed pixels; only the background and the table follow w and h. The
  // balloon reaches x = 304 and the keyboard about y = 166.
  const double x = 90, y = 30, s = 1.1;
  Computer(img, x, y, s, Hex(0x102040));
  // The screen is a face with a mouth biting a floppy.
  const double fx = x + 60 * s, fy = y + 42 * s;
  FillCircle(img, fx - 22, fy - 14, 7, Hex(0xFFFFFF));
  FillCircle(img, fx + 22, fy - 14, 7, Hex(0xFFFFFF));
  // Both pupils sit 2 right and 1 down from their eyes' centres, so the face looks toward the
  // floppy.
  FillCircle(img, fx - 20, fy - 13, 3, Hex(0x000000));
  FillCircle(img, fx + 24, fy - 13, 3, Hex(0x000000));
  FillEllipse(img, fx, fy + 14, 34, 14, Hex(0x600010));
  for (int t = 0; t < 6; ++t)
    FillPolygon(img,
                {{fx - 30 + t * 11.0, fy + 3}, {fx - 24 + t * 11.0, fy + 3}, {fx - 27 + t * 11.0, fy + 10}},
                Hex(0xFFFFFF));
  // The floppy half inside the mouth, with a bite taken out.
  const double dx = fx + 18, dy = fy + 6;
  // Covers the right part of the mouth and its teeth, which makes the disk seem to be inside; it
  // must come after them.
  FillRect(img, int(dx), int(dy), 46, 46, Hex(0x202028));
  FillRect(img, int(dx + 12), int(dy), 22, 14, Hex(0xB0B0B8));
  FillRect(img, int(dx + 8), int(dy + 24), 30, 20, Hex(0xF0F0F0));
  // The bite is a circle painted over the disk's edge, so it comes after the disk and its label.
  FillCircle(img, dx + 46, dy + 40, 10, Hex(0xF0D890));
  // Crumbs and a speech balloon.
  for (int c = 0; c < 6; ++c)
    FillRect(img, int(dx + 30 + c * 7), int(dy + 56 + (c % 2) * 6), 3, 3, Hex(0x202028));
  FillEllipse(img, 240, 36, 64, 22, Hex(0xFFFFFF));
  FillPolygon(img, {{206.0, 50.0}, {196.0, 70.0}, {222.0, 54.0}}, Hex(0xFFFFFF));
  DrawCentred(img, 240, 28, Hu("Nyami, 1,44 MB!"), Plain(Hex(0x202020)));
  return img;
}

RgbImage PaintSleepingCoder(int w, int h) {
  RgbImage img(w, h);
  VerticalGradient(img, 0, 0, w, h, {{{0.0, Hex(0x0A0A1C)}, {1.0, Hex(0x1A1428)}}});
  // The clock on the wall.
  FillCircle(img, 40, 40, 24, Hex(0xE8E8E0));
  Ring(img, 40, 40, 24, 2, Hex(0x404040));
  SmoothLine(img, 40, 40, 40, 24, Hex(0x202020), 2);
  // The hour hand, 12 pixels long at 120 degrees from the top: 12 * sin 120 = 10.4 to the right
  // and 6 down, which is four o'clock, as the caption says.
  SmoothLine(img, 40, 40, 50.4, 46, Hex(0x202020), 2.5);
  DrawCentred(img, 40, 68, "4:00", Plain(Hex(0xF0D050)));
  FillRect(img, 0, h - 50, w, 50, Hex(0x4A3020));
  Computer(img, 170, 40, 1.0, Hex(0x0A2A10));
  // The remainder varies the line lengths: 40, 63, 86, 59, 82, 55. The longest ends at 272, inside
  // the screen, whose right edge is at 278.
  for (int l = 0; l < 6; ++l) FillRect(img, 186, 56 + l * 9, 40 + (l * 23) % 50, 3, Hex(0x30E050));
  FillRect(img, 186, 110, 7, 3, Hex(0x30E050));
  // The screen's light fades from 0.06 at (230, 90) to nothing 110 pixels away; the maximum with 0
  // stops the blend from turning negative beyond that. The coder and the mugs are drawn later and
  // stay untinted.
  for (int y = 40; y < 150; ++y)
    for (int x = 100; x < 320; ++x)
      Blend(img, x, y, Hex(0x30E050), 0.06 * std::max(0.0, 1 - std::hypot(x - 230, y - 90) / 110));
  // The coder, face down on the keyboard.
  FillEllipse(img, 120, 150, 50, 30, Hex(0x3050A0));
  FillEllipse(img, 150, 140, 26, 22, Hex(0x402010));
  FillEllipse(img, 168, 150, 14, 10, Hex(0xE0A080));
  FillEllipse(img, 190, 158, 30, 8, Hex(0x3050A0));
  // The snoring, in letters that grow.
  for (int z = 0; z < 3; ++z)
    DrawString(img, 140 + z * 16, 110 - z * 20, "Z", Plain(Hex(0xFFFFFF), 1 + z / 2));
  // The empty mugs.
  for (int m = 0; m < 3; ++m) {
    // The mug's bottom is at h - 72 + 22 = h - 50, exactly the table's upper edge.
    FillRect(img, 20 + m * 26, h - 72, 18, 22, Hex(0xE0E0E8));
    Ring(img, 40 + m * 26, h - 62, 5, 2, Hex(0xE0E0E8));
  }
  return img;
}

RgbImage PaintBugSign(int w, int h) {
  RgbImage img(w, h, Hex(0xF0F0E8));
  const double cx = w / 2.0, cy = h / 2.0 + 4;
  // The bug.
  for (int s = -1; s <= 1; s += 2)
    for (int l = 0; l < 3; ++l) {
      // Three pairs of legs, mirrored by s. The knee's height is -6, 0 and 6 from the root for l =
      // 0, 1, 2, so the front legs bend up and the hind legs down.
      const double lx = cx + s * 16, ly = cy - 10 + l * 12;
      SmoothLine(img, lx, ly, lx + s * 14, ly - 6 + l * 6, Hex(0x202020), 2);
      SmoothLine(img, lx + s * 14, ly - 6 + l * 6, lx + s * 20, ly + l * 4, Hex(0x202020), 2);
    }
  // Drawn after the legs to cover their roots, which start at its half-width of 16.
  FillEllipse(img, cx, cy + 4, 16, 22, Hex(0x3A8A30));
  SmoothLine(img, cx, cy - 16, cx, cy + 26, Hex(0x1A4A18), 1.5);
  FillCircle(img, cx, cy - 22, 9, Hex(0x204020));
  for (int s = -1; s <= 1; s += 2) {
    SmoothLine(img, cx + s * 3, cy - 29, cx + s * 10, cy - 40, Hex(0x202020), 1.5);
    FillCircle(img, cx + s * 4, cy - 24, 2, Hex(0xFFFFFF));
  }
  FillCircle(img, cx - 6, cy + 2, 3, Hex(0x1A4A18));
  FillCircle(img, cx + 6, cy + 12, 3, Hex(0x1A4A18));
  // The forbidding ring over it.
  Ring(img, cx, cy, 46, 7, Hex(0xE02020));
  // The ends are 32 * 1.41 = 45 pixels from the centre, so the bar runs into the ring of radius
  // 46.
  SmoothLine(img, cx - 32, cy - 32, cx + 32, cy + 32, Hex(0xE02020), 7);
  return img;
}

RgbImage PaintCoffeeCup(int w, int h) {
  RgbImage img(w, h, Hex(0x2A1A28));
  // Shifted 6 pixels left to make room for the handle, which reaches cx + 42 while the cup itself
  // ends at cx + 26.
  const double cx = w / 2.0 - 6, top = h * 0.45;
  FillEllipse(img, cx, h - 12, 38, 8, Hex(0xD8D8E0));
  FillRect(img, int(cx - 26), int(top), 52, int(h - 16 - top), Hex(0xF0F0F4));
  FillEllipse(img, cx, h - 16, 26, 6, Hex(0xF0F0F4));
  for (int y = int(top); y < h - 16; ++y) FillRect(img, int(cx + 14), y, 12, 1, Hex(0xC8C8D0));
  // The rim follows the body and its shaded strip, whose flat tops it rounds off. The coffee's
  // smaller half-width, 23 against 26, leaves the rim visible around it.
  FillEllipse(img, cx, top, 26, 6, Hex(0xC8C8D0));
  FillEllipse(img, cx, top + 1, 23, 4.5, Hex(0x4A2810));
  Ring(img, cx + 32, top + 20, 10, 5, Hex(0xF0F0F4));
  for (int s = 0; s < 3; ++s) {
    double px = cx - 12 + s * 12, py = top - 6;
    for (int i = 0; i < 10; ++i) {
      const double nx = cx - 12 + s * 12 + std::sin(i * 0.9 + s * 2) * 5, ny = py - 3.5;
      // Each piece starts where the last one ended and fades toward the picture's background, 0.9
      // of the way at the last. The second colour must stay equal to the fill above.
      SmoothLine(img, px, py, nx, ny, Mix(Hex(0xB0A8B8), Hex(0x2A1A28), i / 10.0), 2.2);
      px = nx;
      py = ny;
    }
  }
  return img;
}

RgbImage PaintSpriteSheet(int w, int h) {
  RgbImage img(w, h, Hex(0x406080));
  for (int y = 0; y < h; y += 8)
    for (int x = 0; x < w; x += 8)
      if (((x + y) / 8) % 2) FillRect(img, x, y, 8, 8, Hex(0x4A6A8A));
  DrawString(img, 6, 4, Hu("Séta, 6 kocka"), Plain(Hex(0xFFFFFF)));
  // Six frames of a walk: the legs and arms swing on a sine.
  for (int f = 0; f < 6; ++f) {
    RgbImage frame(24, 28, Hex(0x406080));
    // Six steps of 60 degrees make one full stride: the swing is 0, 4.3, 4.3, 0, -4.3, -4.3
    // pixels, and the next step would be the first again.
    const double phase = f * kPi / 3, swing = std::sin(phase) * 5;
    // Two lines side by side make a limb two pixels wide. Only the lower end swings; dx is its
    // sideways offset and len the drop.
    auto limb = [&](double x0, double y0, double dx, double len, Rgb c) {
      Line(frame, int(x0), int(y0), int(x0 + dx), int(y0 + len), c);
      Line(frame, int(x0) + 1, int(y0), int(x0 + dx) + 1, int(y0 + len), c);
    };
    // The legs take opposite swings. The darker far leg comes first, then the near leg, the body
    // and the arm, each over the one before.
    limb(11, 17, -swing, 9, Hex(0x203080));
    limb(11, 17, swing, 9, Hex(0x2A40A0));
    FillRect(frame, 9, 9, 6, 9, Hex(0xE04030));
    limb(11, 10, swing * 0.8, 7, Hex(0xF0B080));
    FillRect(frame, 8, 1, 8, 8, Hex(0xF0B080));
    FillRect(frame, 8, 0, 8, 3, Hex(0x603010));
    Put(frame, 14, 4, Hex(0x000000));
    // Three frames to a row. Enlarged three times a frame is 72 by 84, so cells of 104 by 88 leave
    // 4 pixels between rows and 32 beside each frame for its number at x + 76.
    const int y = 22 + (f / 3) * 88, x = 12 + (f % 3) * 104;
    Paste(img, Enlarge(frame, 3), x, y);
    DrawString(img, x + 76, y + 70, std::to_string(f + 1), Plain(Hex(0xF0D050)));
  }
  return img;
}

RgbImage PaintQuestionMark(int w, int h) {
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    return Mix(Hex(0x301060), Hex(0x080418), std::hypot(x - w / 2.0, y - h / 2.0) / (w * 0.6));
  });
  // The steep drop from 0.45 to 0.5 makes a dark horizon across the letter, which gives the look
  // of polished metal.
  TextStyle s = Chrome(5, {{{0.0, Hex(0xFFFFD0)},
                            {0.45, Hex(0xF0A020)},
                            {0.5, Hex(0x603000)},
                            {0.6, Hex(0xF0B030)},
                            {1.0, Hex(0xFFF0A0)}}});
  s.Tall = 1;
  DrawCentred(img, w / 2 - 2, (h - 80) / 2, "?", s);
  // The stars stand at x = 12, 39, 66, 93 and 120, their heights alternating between 12 and 82.
  for (int i = 0; i < 5; ++i) Star(img, 12 + i * 27, 12 + (i % 2) * 70, 4, Hex(0xF0F0FF));
  return img;
}

RgbImage PaintCalendar(int w, int h) {
  RgbImage img(w, h, Hex(0x0E1630));
  const int x = 16, y = 6, cw = w - 32, ch = h - 12;
  // The sheet's shadow, 3 pixels right and down; it must be painted before the sheet.
  FillRect(img, x + 3, y + 3, cw, ch, Hex(0x000000));
  FillRect(img, x, y, cw, ch, Hex(0xF8F8F0));
  FillRect(img, x, y, cw, 22, Hex(0xD02828));
  // The second ring is at x + 24 + cw - 48 = x + cw - 24, as far from the right edge as the first
  // is from the left.
  for (int r = 0; r < 2; ++r) Ring(img, x + 24 + r * (cw - 48), y + 2, 4, 2, Hex(0x808088));
  DrawCentred(img, w / 2, y + 3, Hu("JÚNIUS"), Plain(Hex(0xFFFFFF)));
  TextStyle big = Plain(Hex(0x202030), 3);
  big.Smooth = true;
  DrawCentred(img, w / 2, y + 22, "15", big);
  return img;
}

RgbImage PaintIssueLogo(int w, int h) {
  RgbImage img(w, h);
  StarrySky(img, 31);
  const Ramp gold{{{0.0, Hex(0xFFFFE0)},
                   {0.45, Hex(0xF0A020)},
                   {0.5, Hex(0x603000)},
                   {0.6, Hex(0xF0B030)},
                   {1.0, Hex(0xFFF0A0)}}};
  const Ramp ice{{{0.0, Hex(0xF0FFFF)},
                  {0.45, Hex(0x3080E0)},
                  {0.5, Hex(0x081840)},
                  {0.6, Hex(0x40A0F0)},
                  {1.0, Hex(0xE0F8FF)}}};
  DrawCentred(img, w / 2, 36, "%[kal-vor]%", Chrome(3, gold));
  TextStyle num = Chrome(5, ice);
  DrawCentred(img, w / 2, 92, "#02", num);
  // A copper bar under the logo.
  for (int x = 0; x < w; ++x) {
    // The hue goes once around the colour circle over the width, stopping just short of the start.
    const Rgb c = Hsv(x / double(w), 0.8, 1);
    // The five rows get 0.4, 0.7, 1, 0.7 and 0.4 of the colour, brightest in the middle, so the
    // bar looks round.
    for (int j = 0; j < 5; ++j) Put(img, x, 82 + j, Scale(c, 1 - std::abs(j - 2) * 0.3));
  }
  return img;
}

RgbImage PaintGroupLogo(int w, int h) {
  RgbImage img(w, h, Hex(0x000000));
  // Rings around the zero of the name, a sign of the group.
  for (int r = 0; r < 6; ++r)
    Ring(img, w / 2.0, h / 2.0, 30 + r * 12, 3, Hsv(0.5 + r * 0.04, 0.8, 0.4 + r * 0.1));
  const Ramp green{{{0.0, Hex(0xE0FFF0)},
                    {0.45, Hex(0x20C080)},
                    {0.5, Hex(0x004020)},
                    {0.6, Hex(0x30E090)},
                    {1.0, Hex(0xE0FFF0)}}};
  TextStyle s = Chrome(4, green);
  DrawCentred(img, w / 2, h / 2 - 32, Hu("NULLPONT"), s);
  DrawCentred(img, w / 2, h / 2 + 40, Hu("demócsoport"), Plain(Hex(0x80C0A0)));
  return img;
}

RgbImage PaintNextIssueLogo(int w, int h) {
  RgbImage img(w, h);
  Shade(img, [&](int x, int y) {
    // The sum of three sines lies between -3 and 3, so the hue stays within 0.15 of 0.75. The
    // outer scale halves the brightness behind the lettering.
    const double v = std::sin(x / 20.0) + std::sin(y / 14.0) + std::sin((x + y) / 30.0);
    return Scale(Hsv(0.75 + v * 0.05, 0.7, 0.5), 0.5);
  });
  const Ramp ice{{{0.0, Hex(0xFFFFFF)},
                  {0.45, Hex(0xE040C0)},
                  {0.5, Hex(0x400830)},
                  {0.6, Hex(0xF060D0)},
                  {1.0, Hex(0xFFE0F8)}}};
  DrawCentred(img, w / 2, 44, "#03", Chrome(6, ice));
  TextStyle s = Plain(Hex(0xFFFFFF));
  s.ShadowDx = s.ShadowDy = 1;
  s.ShadowColour = Hex(0x000000);
  DrawCentred(img, w / 2, 150, Hu("hamarosan!"), s);
  return img;
}
