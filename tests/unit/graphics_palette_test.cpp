/*
 * Checks which palette entries the colour routines change and what values reach the DAC. The tests
 * first fill the palette with marker colours, run a routine, then read back the 256 entries, so a
 * write outside the expected range fails too. Components go in with 8 bits and come out with 6,
 * which is why expected values pass through Shown.
 */
#include <gtest/gtest.h>

#include "graphics/pictures.h"
#include "pcx_writer.h"
#include "screen_fixture.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb Dac(int index) { return {DacComponent(index, 0), DacComponent(index, 1), DacComponent(index, 2)}; }

// Every entry a different colour, so that any entry that changes shows.
Rgb MarkerColour(int index) {
  // The blue product wraps at 256: entry 147 gives 147, 108 and 441 - 256 = 185. Red and green are
  // complements, so no marker is shown as black and a blanked entry stands out.
  return {static_cast<uint8_t>(index), static_cast<uint8_t>(index ^ 0xFF), static_cast<uint8_t>(index * 3)};
}

void PaintMarkerPalette() {
  for (int k = 0; k < 256; ++k) {
    Rgb c = MarkerColour(k);
    SetPaletteEntry(static_cast<uint8_t>(k), c.r, c.g, c.b);
  }
}

Rgb Shown(Rgb eightBit) {
  return {static_cast<uint8_t>(eightBit.r >> 2), static_cast<uint8_t>(eightBit.g >> 2),
          static_cast<uint8_t>(eightBit.b >> 2)};
}

TEST(SetPaletteEntry, WritesTheTopSixBitsOfEachComponent) {
  struct Case {
    Rgb in;
    Rgb out;
  };
  // The low two bits are cut off, not rounded: 3 becomes 0, and 4 and 7 both become 1.
  const Case cases[] = {
      {{255, 3, 4}, {63, 0, 1}},
      {{128, 252, 7}, {32, 63, 1}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  StartScreenFixture();
  for (const Case& c : cases) {
    for (int index : {0, 147, 255}) {
      SetPaletteEntry(static_cast<uint8_t>(index), c.in.r, c.in.g, c.in.b);
      EXPECT_EQ(Dac(index), c.out) << index;
    }
  }
}

TEST(PaletteLoops, TouchExactlyTheirEntries) {
  struct Case {
    const char* what;
    void (*run)();
    int first;
    int last;
  };
  const Case cases[] = {
      {"BlackPalette", BlackPalette, 0, 255},
      {"BlankTextColours", BlankTextColours, 147, 154},
  };
  for (const Case& c : cases) {
    StartScreenFixture();
    PaintMarkerPalette();
    c.run();
    for (int k = 0; k < 256; ++k) {
      Rgb expected = k >= c.first && k <= c.last ? Rgb{0, 0, 0} : Shown(MarkerColour(k));
      EXPECT_EQ(Dac(k), expected) << c.what << " entry " << k;
    }
  }
}

TEST(RestoreUiColours, SetsEntries147To156FromUiColours) {
  StartScreenFixture();
  PaintMarkerPalette();
  // 200, 100 and 40 shifted right by two give the 50, 25 and 10 expected in entry 147.
  Pictures.UiColours[0] = {200, 100, 40};  // the text brightness changes the first row
  RestoreUiColours();
  const Rgb expected[10] = {{50, 25, 10}, {22, 45, 50}, {7, 7, 30},   {63, 0, 0},   {0, 62, 0},
                            {0, 0, 62},   {62, 62, 0},  {22, 45, 50}, {63, 63, 63}, {0, 0, 0}};
  for (int k = 0; k < 256; ++k) {
    Rgb want = k >= 147 && k <= 156 ? expected[k - 147] : Shown(MarkerColour(k));
    EXPECT_EQ(Dac(k), want) << k;
  }
  // After the text colours are blanked, the cursor's two colours stay.
  BlankTextColours();
  EXPECT_EQ(Dac(155), (Rgb{63, 63, 63}));
  EXPECT_EQ(Dac(154), (Rgb{0, 0, 0}));
  // Puts back the row changed above, whose red is 180 by default.
  ResetPictures();
  EXPECT_EQ(Pictures.UiColours[0].Red, 180);
}

TEST(ShowPictureAt, SetsOnlyThePictureColoursWhenAskedTo) {
  PcxImage image = SolidPcxImage(2, 2, 5);
  for (bool withPalette : {false, true}) {
    StartScreenFixture({{"P.PCX", EncodePcx(image)}});
    PaintMarkerPalette();
    ShowPictureAt("P.PCX", 0, 0, withPalette);
    EXPECT_EQ(VideoByte(0), 5);
    for (int k = 0; k < 256; ++k) {
      // Entry 0 and those from 147 up keep their markers even with the picture's palette, so a
      // picture cannot disturb the interface colours.
      bool fromPicture = withPalette && k >= 1 && k <= 146;
      Rgb file = {image.palette[3 * k], image.palette[3 * k + 1], image.palette[3 * k + 2]};
      EXPECT_EQ(Dac(k), Shown(fromPicture ? file : MarkerColour(k)))
          << "entry " << k << " with " << withPalette;
    }
  }
}

}  // namespace
