// Ending the start-up with a message and an exit code.
#pragma once

#include <cstdint>

// A module that holds something the machine does not give back by itself at
// exit (the XMS block) registers its release here; FatalError runs the
// registered releases, newest first, before it exits. Registering the same
// release again keeps one entry.
using FatalCleanup = void (*)();
constexpr int FatalCleanupCapacity = 8;
void AtFatalError(FatalCleanup release);
// Forgets every registered release, for tests.
void ResetFatalCleanups();

// Writes the code's message and exits with it after the releases. A fatal
// error raised by a release ends the program at once with its own code: the
// releases are not run a second time.
[[noreturn]] void FatalError(uint8_t code);
