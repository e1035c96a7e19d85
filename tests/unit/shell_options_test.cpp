// The option words of the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/xms_cache.h"
#include "platform/pc/machine.h"
#include "shell/main_loop.h"
#include "shell/options.h"

namespace {

// The parameters are part of the machine's configuration, so each case needs a reset machine. The
// shell and XMS resets undo the flags that an earlier case may have switched off.
void StartWith(const std::vector<std::string>& parameters) {
  pc::MachineConfig config;
  config.parameters = parameters;
  pc::ResetMachine(config);
  ResetShell();
  ResetXms();
}

// The brackets keep the borders between parameters visible in a failure message: {"NOX", "MS"}
// becomes "[NOX][MS]", unlike "[NOXMS]".
std::string Joined(const std::vector<std::string>& parameters) {
  std::string text;
  for (const std::string& p : parameters) text += "[" + p + "]";
  return text;
}

TEST(HasOption, FindsTheWordInsideAnyOneParameterWhateverItsCase) {
  struct Case {
    std::vector<std::string> parameters;
    const char* word;
    bool found;
  };
  // The word may stand anywhere inside a parameter and in either case, so "/noxms" and "xnoxmsx"
  // both match, and "NOXMS,NOSOUND" holds two words at once. It must be there whole: "noxm" is one
  // letter short.
  const Case cases[] = {
      {{}, "NOXMS", false},
      {{"hello", "/x"}, "NOXMS", false},
      {{"NOXMS"}, "NOXMS", true},
      {{"/noxms"}, "NOXMS", true},
      {{"-NoXms"}, "NOXMS", true},
      {{"xnoxmsx"}, "NOXMS", true},
      {{"NOXMS,NOSOUND"}, "NOXMS", true},
      {{"NOXMS,NOSOUND"}, "NOSOUND", true},
      {{"first", "second", "kiment"}, "KIMENT", true},
      // A word split over two parameters is in neither of them.
      {{"NOX", "MS"}, "NOXMS", false},
      {{"noxm"}, "NOXMS", false},
      {{"NOANIM"}, "NOSOUND", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.parameters) + " " + c.word);
    StartWith(c.parameters);
    EXPECT_EQ(HasOption(c.word), c.found);
  }
}

TEST(ProcessOptions, AppliesTheWordsFoundAndIgnoresTheRest) {
  struct Case {
    std::vector<std::string> parameters;
    bool soundEnabled;
    bool xmsAllowed;
    bool animEnabled;
  };
  // The flags start as true, true, true here, so that NOANIM's effect shows.
  const Case cases[] = {
      {{}, true, true, true},           {{"unknown", "/?"}, true, true, true},
      {{"/noxms"}, true, false, true},  {{"xnoxmsx"}, true, false, true},
      {{"nosound"}, false, true, true}, {{"NOXMS,NOSOUND"}, false, false, true},
      {{"NoAnim"}, true, true, false},  {{"nosound", "noanim", "noxms"}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Joined(c.parameters));
    StartWith(c.parameters);
    // Set after StartWith, whose resets would overwrite them. Since all three begin as true, a
    // false afterwards can come from ProcessOptions alone.
    Shell.SoundEnabled = true;
    Shell.AnimEnabled = true;
    Xms.XmsAllowed = true;
    ProcessOptions();
    EXPECT_EQ(Shell.SoundEnabled, c.soundEnabled);
    EXPECT_EQ(Xms.XmsAllowed, c.xmsAllowed);
    EXPECT_EQ(Shell.AnimEnabled, c.animEnabled);
  }
}

}  // namespace
