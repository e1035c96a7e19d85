// The title screen: ray-traced chrome balls on a checkered floor under the chrome logo.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "painters.h"
#include "pcx_writer.h"
#include "quantize.h"
#include "screen_pictures.h"
#include "text.h"

namespace {

// Builds the title screen as a PCX file. MakeIntro has the scene ray-traced at 640x480, then
// PaintStars and PaintLogo draw into that same image before it is reduced to 256 colours and
// encoded. Stars must come before the logo, because they settle on any dark pixel and would
// speckle its outline and shadow.
constexpr int kW = 640, kH = 480;

// Stars where the ray-traced sky is still dark: the upper part, away from the balls.
void PaintStars(RgbImage& img) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgb c = img.At(x, y);
      // The two hashes use different last arguments on purpose: with the same one, every chosen
      // star would have a value of at least 0.996 and nearly equal brightness.
      if (c.R + c.G + c.B > 120 || Hash01(x, y, 21) < 0.996) continue;
      img.At(x, y) = Mix(c, Hex(0xFFFFFF), 0.35 + 0.65 * Hash01(x, y, 22) * (1 - y / 240.0));
    }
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
  logo.Paint = [gold](double u, double v) {
    // A slanted white glint, centred on u = 0.3 + 0.2v and gone 1/12 away from it. At v = 0, u =
    // 0.35 the white share is 0.4 * 0.7 = 0.28.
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
  // Copied from the finished logo style, so smoothing, outline and shadow colour carry over;
  // changes to those settings show here too.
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

  // The dark strip fades in over 30 pixels at both ends: at x = 75 its strength is 0.275, from x =
  // 90 the full 0.55. It must precede the text it backs.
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

PcxFile MakeIntro() {
  RgbImage img = PaintTitleScene(kW, kH);
  PaintStars(img);
  PaintLogo(img);
  // The defaults would confine the picture to entries 1 to 146; the title takes the whole palette.
  PaletteRange all;
  all.First = 0;
  all.Count = 256;
  const QuantizeResult q = Quantize({&img}, all, true);
  return {"INTRO.PCX", EncodePcx(q.Images[0], q.Colours)};
}
