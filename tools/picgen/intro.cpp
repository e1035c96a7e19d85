// The title screen: a sunset over a grid floor, mountains and the chrome logo.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "pcx_writer.h"
#include "quantize.h"
#include "screen_pictures.h"
#include "text.h"

namespace {

// Row where the scenery ends and the floor begins: sky, sun and mountains stop one row short of
// it, the grid starts one row below. The sun's centre and the text positions are separate absolute
// numbers and do not move with it.
constexpr int kW = 640, kH = 480, kHorizon = 318;

void PaintSky(RgbImage& img) {
  const Ramp sky{{{0.0, Hex(0x02010A)},
                  {0.35, Hex(0x1A0838)},
                  {0.7, Hex(0x6A1460)},
                  {0.9, Hex(0xD04A50)},
                  {1.0, Hex(0xFFA040)}}};
  for (int y = 0; y < kHorizon; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgb c = sky.At(double(y) / kHorizon);
      // Cloud cover starts where the noise passes 0.45 and reaches its cap of 0.55 at 0.7. The
      // last factor thins it to almost nothing at the horizon, so the bright end of the ramp stays
      // clear.
      const double cloud = Fbm(x * 0.008, y * 0.012, 23, 6);
      c = Mix(c, Mix(Hex(0x3020A0), Hex(0xD040A0), Fbm(x * 0.02, y * 0.02, 24, 3)),
              std::clamp((cloud - 0.45) * 2.2, 0.0, 0.55) * (1 - double(y) / kHorizon));
      // Seed 21 decides where a star is and seed 22 how bright it is. Hashes that pass the test
      // all lie above 0.9975, so reusing them would make the stars almost equally bright.
      const double star = Hash01(x, y, 21);
      if (y < 220 && star > 0.9975) c = Mix(c, Hex(0xFFFFFF), 0.4 + 0.6 * Hash01(x, y, 22) * (1 - y / 260.0));
      img.At(x, y) = c;
    }
}

void PaintSun(RgbImage& img) {
  const double cx = 320, cy = 262, r = 118;
  const Ramp sun{{{0.0, Hex(0xFFF070)}, {0.5, Hex(0xFF9830)}, {1.0, Hex(0xF02878)}}};
  for (int y = int(cy - r); y < kHorizon; ++y) {
    // Runs from 0 at the top of the full disc to 1 at its bottom. The horizon cuts the disc at row
    // 317, where t is about 0.73, so the ramp's last colour is not reached.
    const double t = (y - (cy - r)) / (2 * r);
    // Bands cut out of the lower half, wider towards the horizon.
    const double band = (y - cy + 4) / 14.0;
    // The pattern repeats every 14 rows, and the gap takes a growing share of it: 0.12 at the
    // centre, under two rows, but about 0.35 near row 317, close to five rows.
    if (y > cy - 10 && band - std::floor(band) < 0.12 + 0.5 * (y - cy) / r) continue;
    for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d > r + 1) continue;
      // Softens the edge over one pixel: a pixel centre exactly on the radius gets half cover.
      const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
      Blend(img, x, y, sun.At(t), cover);
    }
  }
  // A soft glow around the disc.
  for (int y = 80; y < kHorizon; ++y)
    for (int x = 100; x < 540; ++x) {
      const double d = std::hypot(x - cx, y - cy) - r;
      if (d > 0 && d < 80) Blend(img, x, y, Hex(0xFF6060), 0.22 * (1 - d / 80) * (1 - d / 80));
    }
}

void PaintMountains(RgbImage& img) {
  const Rgb layers[3] = {Hex(0x40104C), Hex(0x2A0A3A), Hex(0x140622)};
  // Back to front, each layer painting solid columns over the one before. The height factor falls
  // from 1 to 0.78 to 0.56, which leaves the farther ridges showing above the nearer ones.
  for (int l = 0; l < 3; ++l) {
    for (int x = 0; x < kW; ++x) {
      const double n = Fbm(x * (0.006 + 0.004 * l), l * 10.0, 40 + l, 5);
      const double side = std::pow(std::abs(x - 320) / 320.0, 1.4);
      // Peaks grow towards the sides and leave a valley for the sun. With noise 0.5 the first
      // layer is 39 rows high at x = 320 and about 117 at x = 0.
      const int top = kHorizon - int((30 + 60 * side + 90 * (n - 0.3) * (0.5 + side)) * (1.0 - 0.22 * l));
      for (int y = std::max(0, top); y < kHorizon; ++y) {
        const double rim = std::clamp(1.0 - (y - top) / 3.0, 0.0, 1.0);
        img.At(x, y) = Mix(layers[l], Hex(0xFF80A0), rim * (0.5 - 0.15 * l));
      }
    }
  }
}

// The floor grid, with lines about a pixel and a half wide at every distance.
void PaintGrid(RgbImage& img) {
  for (int y = kHorizon + 1; y < kH; ++y) {
    const double rows = y - kHorizon + 1.5;
    const double depth = 40.0 / rows;
    // How far wz moves between neighbouring rows: the slope of 240 / rows. Dividing a distance to
    // the nearest grid line by it turns floor units into pixels, which keeps the line width steady
    // at every depth.
    const double zPerPixel = 6 * 40.0 / (rows * rows);
    const double xPerPixel = depth / 40.0;
    for (int x = 0; x < kW; ++x) {
      const double wx = (x - 320) * depth / 40.0, wz = depth * 6;
      const double dx = std::abs(wx - std::round(wx)) / xPerPixel,
                   dz = std::abs(wz - std::round(wz)) / zPerPixel;
      const double glow = std::clamp(1.3 - std::min(dx, dz), 0.0, 1.0);
      const double fade = std::clamp((y - kHorizon) / 160.0, 0.0, 1.0);
      Rgb floor = Mix(Hex(0x1A0630), Hex(0x060212), fade);
      // The sun's reflection lies on the floor as a warm streak.
      const double refl = std::exp(-std::pow((x - 320) / 90.0, 2)) * (1 - fade) * 0.6;
      floor = Mix(floor, Hex(0xFF7040), refl);
      img.At(x, y) = Mix(floor, Mix(Hex(0xFF40C0), Hex(0x40E0FF), fade), glow * (0.45 + 0.55 * fade));
    }
  }
  // No other scenery painter touches this row, so without this line it would stay black.
  for (int x = 0; x < kW; ++x) img.At(x, kHorizon) = Hex(0xFFC0E0);
}

void PaintLogo(RgbImage& img) {
  const Ramp gold{{{0.0, Hex(0xFFFFF0)},
                   {0.28, Hex(0xFFD850)},
                   {0.47, Hex(0xB05A10)},
                   {0.50, Hex(0x301406)},
                   {0.58, Hex(0xD88A20)},
                   {0.85, Hex(0xFFE070)},
                   {1.0, Hex(0xFFFFD0)}}};
  TextStyle logo;
  logo.Scale = 5;
  logo.Smooth = true;
  // The ramp is captured by value because the style, and the copy made for the number, carry the
  // function with them. The white streak slants from u = 0.3 at the top to u = 0.5 at the bottom.
  logo.Paint = [gold](double u, double v) {
    const Rgb c = gold.At(v);
    return Mix(c, Hex(0xFFFFFF), std::max(0.0, 1 - std::abs(u - 0.3 - v * 0.2) * 12) * 0.7);
  };
  logo.Outline = 2;
  logo.OutlineColour = Hex(0x100418);
  logo.ShadowDx = 6;
  logo.ShadowDy = 6;
  logo.ShadowColour = Hex(0x000000);
  const std::string title = "%[kal-vor]%";
  DrawCentred(img, 320, 36, title, logo);

  const Ramp ice{{{0.0, Hex(0xF0FFFF)},
                  {0.3, Hex(0x70D8FF)},
                  {0.48, Hex(0x2040A8)},
                  {0.52, Hex(0x081030)},
                  {0.62, Hex(0x3080E8)},
                  {1.0, Hex(0xD0F4FF)}}};
  // Copying takes over the outline, smoothing and shadow colour, so a change to those in the logo
  // style reaches the number too.
  TextStyle num = logo;
  num.Scale = 4;
  num.Paint = [ice](double, double v) { return ice.At(v); };
  num.ShadowDx = num.ShadowDy = 5;
  DrawString(img, 432, 112, "#02", num);

  TextStyle sub = Plain(Hex(0xFFFFFF), 2);
  sub.Smooth = true;
  sub.ShadowDx = sub.ShadowDy = 2;
  sub.ShadowColour = Hex(0x200010);
  sub.Paint = [](double u, double) { return Mix(Hex(0xA0F0FF), Hex(0xFFC0F0), u); };
  DrawString(img, 64, 128, Hu("elektronikus"), sub);
  DrawString(img, 64, 160, Hu("magazin PC-re"), sub);

  // Darkens a strip behind the footer, fading over 30 pixels at both ends. It has to come before
  // the text, or it would dim the letters as well.
  for (int y = 434; y < 478; ++y)
    for (int x = 60; x < 580; ++x)
      Blend(img, x, y, Hex(0x000000), 0.55 * std::min(1.0, std::min(x - 60, 579 - x) / 30.0));
  TextStyle foot = Plain(Hex(0xE0D0FF));
  foot.ShadowDx = foot.ShadowDy = 1;
  foot.ShadowColour = Hex(0x000000);
  DrawCentred(img, 320, 440, Hu("demó · grafika · zene · programozás · játék · hardver"), foot);
  foot.Paint = [](double, double) { return Hex(0xFFD860); };
  DrawCentred(img, 320, 458, Hu("640x480 · 256 szín · 14 cikk · 79 kép"), foot);
}

}  // namespace

// The painters run from far to near, each covering or blending with what is already there. Unlike
// the article pictures, this screen may use all 256 palette entries.
PcxFile MakeIntro() {
  RgbImage img(kW, kH);
  PaintSky(img);
  PaintSun(img);
  PaintMountains(img);
  PaintGrid(img);
  PaintLogo(img);
  PaletteRange all;
  all.First = 0;
  all.Count = 256;
  const QuantizeResult q = Quantize({&img}, all, true);
  return {"INTRO.PCX", EncodePcx(q.Images[0], q.Colours)};
}
