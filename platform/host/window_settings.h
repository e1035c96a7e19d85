// The window's scale, fullscreen and read-on choice, remembered per user in
// $XDG_CONFIG_HOME/kalvor02/window.conf (default ~/.config/kalvor02), and
// overridden by the options of a run.
#pragma once

#include <string>

namespace host {

struct WindowChoice {
  int scale = 0;  // 0: the largest that fits
  bool fullscreen = false;
  bool readOn = false;  // reading aloud goes on with the next page
  bool operator==(const WindowChoice&) const = default;
};

// The file's path; empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
std::string WindowSettingsPath(const char* xdgConfigHome, const char* home);

// The remembered choice; the defaults for a missing or unreadable file, and
// for each line that does not read as "scale=N" (1..16), "fullscreen=0|1" or
// "read-on=0|1".
WindowChoice LoadWindowChoice(const std::string& path);
// False when the file cannot be written (its folder is made when needed).
bool SaveWindowChoice(const std::string& path, const WindowChoice& choice);

// The remembered choice with the options of this run on top: a scale given,
// --fullscreen, --windowed.
WindowChoice ApplyOptions(WindowChoice remembered, int scaleOption, bool fullscreenOption,
                          bool windowedOption);
// The same for reading aloud: --read-on, --no-read-on.
WindowChoice ApplyReadOn(WindowChoice remembered, bool readOnOption, bool noReadOnOption);

}  // namespace host
