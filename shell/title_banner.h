// The two lines that name the issue at start-up and at the end.
#pragma once

#include <string_view>

// "%[kal-vor]% #02", CR LF, and the publisher's line, in the program's
// character set.
inline constexpr std::string_view TitleBanner =
    "%[kal-vor]% #02\r\n"
    "Elektronikus lemezmagazin - kiadja a kal-vor szerkeszt\x93s\x82ge, 1995";
