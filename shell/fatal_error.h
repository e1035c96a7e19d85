// Ending the start-up with a message and an exit code.
#pragma once

#include <cstdint>

[[noreturn]] void FatalError(uint8_t code);
