#include "base/fatal_error.h"

#include <cassert>
#include <string_view>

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

struct FatalCleanups {
  FatalCleanup Releases[FatalCleanupCapacity];
  int Count;
  bool Running;  // a fatal error is running the releases
};
// Static storage starts Count at zero, so registering needs no set-up call first.
FatalCleanups Cleanups;

}  // namespace

void AtFatalError(FatalCleanup release) {
  for (int i = 0; i < Cleanups.Count; ++i) {
    if (Cleanups.Releases[i] == release) return;
  }
  // Only a few modules hold such resources: more is a programming error.
  assert(Cleanups.Count < FatalCleanupCapacity);
  // In a build without asserts a ninth release is ignored rather than written past the array.
  if (Cleanups.Count < FatalCleanupCapacity) Cleanups.Releases[Cleanups.Count++] = release;
}

void ResetFatalCleanups() { Cleanups = FatalCleanups{}; }

void FatalError(uint8_t code) {
  if (Cleanups.Running) platform::DosExit(code);
  for (const FatalMessage& message : FatalMessages) {
    if (message.Code != code) continue;
    platform::ConsoleWrite(message.Text.data(), message.Text.size());
    platform::ConsoleWrite("\r\n", 2);
  }
  Cleanups.Running = true;
  for (int i = Cleanups.Count; i > 0; --i) Cleanups.Releases[i - 1]();
  platform::DosExit(code);
}
