// Any text as a script carried out: the program runs headless on the sample
// archive with the steps the text parses to (keys, typing, the mouse, waits,
// shots, text dumps and captions), until it ends or the script does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_program.h"
#include "platform/headless/script.h"

namespace {

// Enough for a walk through several pages and back; more only slows a run.
constexpr size_t MaxSteps = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  script::ParseResult script = script::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!script.ok) return 0;
  if (script.steps.size() > MaxSteps) script.steps.resize(MaxSteps);
  pc::MachineConfig config;
  config.parameters = {"NOANIM"};
  fuzz::RunProgram(fuzz::SampleArchive(), config, std::move(script.steps));
  return 0;
}
