// The question the program reads keys for, as the host sees it.
#include "platform/pc/internal.h"
#include "platform/platform.h"

namespace pc {
namespace {

ShownPrompt& State() {
  static ShownPrompt prompt;
  return prompt;
}

}  // namespace

const ShownPrompt& CurrentPrompt() { return State(); }

namespace detail {
void ResetPrompt() { State() = ShownPrompt{}; }
}  // namespace detail

}  // namespace pc

namespace platform {

void ShowPrompt(Prompt prompt, uint8_t maxLength) {
  pc::ShownPrompt& s = pc::State();
  s.prompt = prompt;
  s.maxLength = prompt == Prompt::None ? 0 : maxLength;
  ++s.serial;
}

}  // namespace platform
