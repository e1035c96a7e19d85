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

[[noreturn]] void FatalError(uint8_t code);
