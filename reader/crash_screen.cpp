#include "reader/crash_screen.h"

#include <string_view>

#include "graphics/framebuffer.h"
#include "platform/platform.h"

namespace {

// Rows 6 to 21 of the screen, in the text screen's own code page.
constexpr std::string_view CrashLines[] = {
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

void Write(std::string_view text) { platform::ConsoleWrite(text.data(), text.size()); }

// The window's caption (and the browser tab's title) while the screen is up:
// the magazine's name would give the boss key away. The reader's own caption
// comes back with the page it reopens.
constexpr const char* CrashCaption = "Windows";

}  // namespace

void ShowCrashScreen() {
  SetTextMode();
  platform::SetCaption(CrashCaption);
  platform::ConsoleTextBackground(1);
  platform::ConsoleClear();
  platform::ConsoleTextBackground(7);
  platform::ConsoleTextColor(1);
  platform::ConsoleGotoXY(38, 5);
  Write(" Windows \r\n");
  platform::ConsoleTextBackground(1);
  platform::ConsoleTextColor(15);
  constexpr size_t count = sizeof(CrashLines) / sizeof(CrashLines[0]);
  for (size_t i = 0; i < count; ++i) {
    Write(CrashLines[i]);
    if (i + 1 < count) Write("\r\n");
  }
  for (;;) {
    uint8_t first = platform::ReadKeyByte();
    if (first == 0 && platform::ReadKeyByte() == keys::AltQ.scan) return;
  }
}
