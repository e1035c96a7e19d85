// --open-folder: the program's folder shown in the desktop's file manager,
// for the menu entry's action (the folder is hidden under ~/.local/share).
#pragma once

#include <string>

namespace host {

// Chooses the program's folder as a run would (creating the per-user one),
// hands it to `opener` (xdg-open) and returns the exit code to end with: the
// opener's, 2 when --dir is refused, 1 when the opener cannot be started.
int OpenProgramFolder(const std::string& dirOption, const char* opener = "xdg-open");

}  // namespace host
