// The keys and clicks a fuzz input can press: one byte picks one of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

struct Action {
  enum class Kind { Key, LeftClick, RightClick };
  Kind kind;
  uint8_t character;
  uint8_t scan;
  int x, y;  // for clicks, in screen pixels
};

// Every reader key (paging, links, history, help, export, search, bookmarks,
// brightness, the crash screen and its return, the exit question's answers)
// and clicks on the buttons, the title bar, the page number, a margin and the text.
extern const Action Actions[];
extern const size_t ActionCount;

inline const Action& ActionOf(uint8_t byte) { return Actions[byte % ActionCount]; }

}  // namespace fuzz
