// The run-time I/O check: a file operation that must not fail ends the
// program at once, naming the DOS error number, which becomes the exit code.
// Nothing of the normal shutdown runs.
#pragma once

#include <cstdint>

// The number reported for a checked write that DOS accepted but that wrote
// fewer bytes than asked (a full disk): DOS's "write fault".
constexpr uint16_t ShortWriteError = 29;

// Does nothing for 0; otherwise writes the report line and ends the program.
void CheckIo(uint16_t dosError);
// CheckIo for a write: a DOS error first, then a short write as ShortWriteError.
void CheckWrite(uint16_t dosError, uint16_t asked, uint16_t written);
// Writes "Fut\xA0si hiba N: I/O hiba" and CR LF to the text output and exits
// with N (an error number above 255 exits with its low byte, as DOS does).
[[noreturn]] void RunTimeIoError(uint16_t dosError);
