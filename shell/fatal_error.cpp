/*
 * Prints the message for a code, gives back the XMS block and leaves the program with that code as
 * its exit code.
 */
#include "shell/fatal_error.h"

#include <string_view>

#include "archive/xms_cache.h"
#include "platform/platform.h"

namespace {

struct FatalMessage {
  uint8_t Code;
  std::string_view Text;
};

// Codes 1, 6 and 99 are kept in the table although nothing raises them.
constexpr FatalMessage FatalMessages[] = {
    {1, "Hiba a DAT file-ban!"},
    {2, "HIBA: Nincs el\x82g mem\xA2ria! (\x97gy 250K kellene...)"},
    {3, "HIBA: Hi\xA0nyzik a kalvor02.DAT file!"},
    {5, "HIBA: Nem tal\xA0ltam VESA SVGA-t (T\x94lts be egy drivert, pl. UNIVBE)"},
    {6, "HIBA: Nincs el\x82g mem\xA2ria (500K kellene, vagy NOSOUND opci\xA2!)"},
    {99, "EZ A R\x90SZ M\x90G NINCS BEFEJEZVE!"},
};

}  // namespace

// A code without a table row prints nothing but still ends the program with that code.
void FatalError(uint8_t code) {
  for (const FatalMessage& message : FatalMessages) {
    if (message.Code != code) continue;
    platform::ConsoleWrite(message.Text.data(), message.Text.size());
    platform::ConsoleWrite("\r\n", 2);
  }
  // DOS does not reclaim XMS blocks when a program ends, so the handle is freed here.
  if (Xms.XmsInUse) XmsFree(Xms.XmsHandle, Xms.XmsStatus);
  platform::DosExit(code);
}
