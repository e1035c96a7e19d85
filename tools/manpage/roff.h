// Plain text as the body of a roff manual page.
#pragma once

#include <string>

// Backslashes doubled, hyphens of options marked as such, and a leading dot
// or quote kept from being read as a request.
std::string RoffEscape(const std::string& text);
