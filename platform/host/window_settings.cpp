/*
 * Keeps one user's window choice in a small text file of key=value lines and merges it with the
 * options of a run. The path function picks the place, loading turns matching lines into a choice,
 * and the Apply functions lay options over a copy. Saving writes the same spellings that loading
 * matches. No state is held here, so the caller carries the choice from step to step.
 */
#include "platform/host/window_settings.h"

#include <filesystem>
#include <fstream>

namespace host {

std::string WindowSettingsPath(const char* xdgConfigHome, const char* home) {
  namespace fs = std::filesystem;
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    return (fs::path(xdgConfigHome) / "kalvor02" / "window.conf").string();
  }
  if (home != nullptr && home[0] != '\0')
    return (fs::path(home) / ".config" / "kalvor02" / "window.conf").string();
  return "";
}

WindowChoice LoadWindowChoice(const std::string& path) {
  WindowChoice choice;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "fullscreen=1") choice.fullscreen = true;
    if (line == "fullscreen=0") choice.fullscreen = false;
    if (line == "read-on=1") choice.readOn = true;
    if (line == "read-on=0") choice.readOn = false;
    // Two digits at most, so std::stoi cannot overflow: "scale=99" is parsed and then dropped by
    // the range, "scale=016" is too long to be parsed.
    if (line.starts_with("scale=") && line.size() <= 8 &&
        line.find_first_not_of("0123456789", 6) == std::string::npos && line.size() > 6) {
      const int scale = std::stoi(line.substr(6));
      if (scale >= 1 && scale <= 16) choice.scale = scale;
    }
  }
  return choice;
}

bool SaveWindowChoice(const std::string& path, const WindowChoice& choice) {
  if (path.empty()) return false;
  std::error_code problem;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), problem);
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary);
    // Scale 0 is left out, and its missing line loads as 0 again.
    if (choice.scale > 0) out << "scale=" << choice.scale << "\n";
    out << "fullscreen=" << (choice.fullscreen ? 1 : 0) << "\n";
    out << "read-on=" << (choice.readOn ? 1 : 0) << "\n";
    if (!out) return false;
  }
  // rename sets or clears problem itself, so an earlier folder error does not decide the result.
  std::filesystem::rename(temporary, path, problem);
  return !problem;
}

// A scale of 0 or less means none was given. Windowed is tested last and so wins over fullscreen.
WindowChoice ApplyOptions(WindowChoice remembered, int scaleOption, bool fullscreenOption,
                          bool windowedOption) {
  if (scaleOption > 0) remembered.scale = scaleOption;
  if (fullscreenOption) remembered.fullscreen = true;
  if (windowedOption) remembered.fullscreen = false;
  return remembered;
}

WindowChoice ApplyReadOn(WindowChoice remembered, bool readOnOption, bool noReadOnOption) {
  if (readOnOption) remembered.readOn = true;
  if (noReadOnOption) remembered.readOn = false;
  return remembered;
}

}  // namespace host
