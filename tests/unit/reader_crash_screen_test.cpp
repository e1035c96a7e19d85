// The boss key's imitation crash screen: what it shows and which key leaves it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "reader/crash_screen.h"
#include "tests/support/fixture_archive.h"

namespace {

using Key = std::pair<uint8_t, uint8_t>;  // character, scan code

const Key Enter{0x0D, 0x1C};
const Key Esc{0x1B, 0x01};
const Key LetterQ{'q', 0x10};
const Key CtrlP{0x10, 0x19};  // its character byte is the scan code of Q
const Key F1{0x00, 0x3B};
const Key AltQ{0x00, 0x10};
const Key LetterZ{'z', 0x2C};

void StartWith(const std::vector<Key>& keys) {
  pc::ResetMachine(pc::MachineConfig{});
  for (const Key& key : keys) pc::PushKey(key.first, key.second);
}

uint8_t AttributeAt(int row, int column) {
  return static_cast<uint8_t>(pc::Text().cells[row - 1][column - 1] >> 8);
}

TEST(CrashScreen, OnlyAltQLeavesIt) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool returns;
    bool keyLeft;  // a key is still waiting afterwards
  };
  const Case cases[] = {
      {"Alt+Q alone", {AltQ}, true, false},
      {"Enter, Esc, q, Ctrl+P and F1 are ignored", {Enter, Esc, LetterQ, CtrlP, F1}, false, false},
      {"the ignored keys, then Alt+Q", {Enter, Esc, LetterQ, CtrlP, F1, AltQ}, true, false},
      {"a key behind Alt+Q stays unread", {Esc, AltQ, LetterZ}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartWith(c.keys);
    // Without a presenter a read with no key left ends the run as a closed window.
    bool returned = false;
    try {
      ShowCrashScreen();
      returned = true;
    } catch (const platform::WindowClosed&) {
    }
    EXPECT_EQ(returned, c.returns);
    if (returned) {
      EXPECT_EQ(platform::KeyWaiting(), c.keyLeft);
    }
  }
}

TEST(CrashScreen, ShowsTheMessageWhiteOnBlueUnderAGreyTitle) {
  StartWith({AltQ});
  ShowCrashScreen();
  EXPECT_EQ(pc::CurrentDisplayMode(), pc::DisplayMode::Text80x25);

  const std::string rows[] = {
      "",
      "     Hiba:0E, keletkezett:0028:C103B9E2 MSTCP(01) + 000041AE VxD H\xA1v\xA0s",
      "     helye:0028:C0039B38 NDIS(01) + 00000D7C VxD.",
      "     Val\xA2sz\xA1n\x81leg folytathatja.",
      "",
      "         *  Az ESC billenty\xFBvel visszat\x82rhet a Windowshoz.",
      "         *  Az ENTER billenty\xFBvel bez\xA0rhatja ezt az alkalmaz\xA0st.",
      "            Ez esetben minden olyan inform\xA0"
      "ci\xA2t elvesz\xA1t az alkalmaz\xA0sban,",
      "            amelyet nem mentett el.",
      "         *  A CTRL+ALT+DEL billenty\xFBk ism\x82telt megnyom\xA0s\xA0val \xA3jraind\xA1thatja",
      "            a sz\xA0m\xA1t\xA2g\x82pet. Ekkor mindegyik alkalmaz\xA0s el nem mentett",
      "            inform\xA0"
      "ci\xA2"
      "anyaga elveszik!",
      "",
      "            A folytat\xA0shoz nyomja meg valamelyik billenty\xFBt!",
      "",
      "                        OK (ENTER) vagy m\x82gsem (ESC): OK",
  };
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(ScreenRowText(row), "") << row;
  EXPECT_EQ(ScreenRowText(5), std::string(37, ' ') + " Windows");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(ScreenRowText(6 + i), rows[i]) << "row " << 6 + i;
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(ScreenRowText(row), "") << row;

  // The title is blue on light grey from column 38 to 46; every other cell
  // has the blue background, and the written text is white.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool title = row == 5 && column >= 38 && column <= 46;
      const uint8_t attribute = AttributeAt(row, column);
      if (title) {
        EXPECT_EQ(attribute, 0x71) << row << "," << column;
      } else {
        EXPECT_EQ(attribute >> 4, 1) << row << "," << column;
      }
    }
  }
  EXPECT_EQ(AttributeAt(7, 6), 0x1F);
  EXPECT_EQ(AttributeAt(21, 56), 0x1F);

  // The cursor stays behind the last "OK".
  EXPECT_EQ(pc::Text().cursorRow, 21);
  EXPECT_EQ(pc::Text().cursorColumn, 57);
}

// The caption would give the magazine away beside the crash screen; it is a
// neutral one as soon as the screen is up, before any key is read.
TEST(CrashScreen, HidesTheMagazineInTheCaption) {
  StartWith({});
  platform::SetCaption("%[kal-vor]% #02 - Bek\x94sz\x94nt\x93 - 001/006");
  EXPECT_THROW(ShowCrashScreen(), platform::WindowClosed);
  EXPECT_EQ(pc::Caption(), "Windows");
}

}  // namespace
