// The option words of the command line.
#pragma once

#include <string_view>

// True when word (upper case) occurs in any upper-cased parameter.
bool HasOption(std::string_view word);
void ProcessOptions();
