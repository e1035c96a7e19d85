// The text screen as plain UTF-8 text.
#pragma once

#include <string>

#include "platform/pc/machine.h"

namespace screen {

// 25 lines, each ended by a line feed, in the text screen's character set;
// blanks at the end of a line are dropped, attributes are not shown.
std::string TextScreenUtf8(const pc::TextScreen& text);

}  // namespace screen
