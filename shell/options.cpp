/*
 * Turns words found on the command line into changes of the shell's settings and the XMS cache;
 * start-up calls it once its own defaults are set and before the archive is uploaded.
 */
#include "shell/options.h"

#include "archive/xms_cache.h"
#include "base/strings.h"
#include "platform/platform.h"
#include "reader/save_all.h"
#include "shell/main_loop.h"

bool HasOption(std::string_view word) {
  for (int i = 1; i <= platform::ParamCount(); ++i) {
    String255 parameter = MakePString<255>(platform::ParamStr(i));
    UpcaseText(parameter);
    // A word inside a longer parameter counts too, so /NOSOUND works as NOSOUND does.
    if (parameter.view().find(word) != std::string_view::npos) return true;
  }
  return false;
}

void ProcessOptions() {
  if (HasOption("NOSOUND")) Shell.SoundEnabled = false;
  if (HasOption("NOXMS")) RefuseXms();
  if (HasOption("KIMENT")) SaveAllArticles();  // ends the program
  if (HasOption("NOANIM")) Shell.AnimEnabled = false;
}
