/*
 * Reports a failed file operation and goes straight to DosExit, without calling the releases
 * registered for FatalError.
 */
#include "base/run_time_error.h"

#include "base/strings.h"
#include "platform/platform.h"

void CheckIo(uint16_t dosError) {
  if (dosError != 0) RunTimeIoError(dosError);
}

void CheckWrite(uint16_t dosError, uint16_t asked, uint16_t written) {
  // Returns only for 0, so written is compared only after DOS accepted the write.
  CheckIo(dosError);
  if (written < asked) RunTimeIoError(ShortWriteError);
}

void RunTimeIoError(uint16_t dosError) {
  String255 line = MakePString<255>("Fut\xA0si hiba ");
  Append(line, IntToText(dosError).view());
  Append(line, ": I/O hiba\r\n");
  platform::ConsoleWrite(line.chars, line.length);
  platform::DosExit(static_cast<uint8_t>(dosError));
}
