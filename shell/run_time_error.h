// The run-time I/O check: a file operation that must not fail ends the
// program at once, naming the DOS error number, which becomes the exit code.
// Nothing of the normal shutdown runs.
#pragma once

#include <cstdint>

// Does nothing for 0; otherwise writes the report line and ends the program.
void CheckIo(uint16_t dosError);
[[noreturn]] void RunTimeIoError(uint16_t dosError);
