// The whole program, headless, on the sample archive cut short or with bytes
// changed, with the program's parameters and a few actions from the input:
// bytes 0-3 the length to cut to (all ones: no cut), byte 4 the parameters,
// byte 5 how many actions follow, then the actions, then patches of five
// bytes each (a 32-bit offset into the archive and the byte written there).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_actions.h"
#include "fuzz/fuzz_program.h"

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

std::vector<script::Step> StepsOf(const uint8_t* bytes, size_t count) {
  std::vector<script::Step> steps;
  for (size_t i = 0; i < count; ++i) {
    const fuzz::Action& action = fuzz::ActionOf(bytes[i]);
    script::Step step;
    step.line = static_cast<int>(i + 1);
    if (action.kind == fuzz::Action::Kind::Key) {
      step.command = script::Command::Key;
      step.key = {action.character, action.scan};
    } else {
      step.command = script::Command::Click;
      step.button =
          action.kind == fuzz::Action::Kind::LeftClick ? script::Button::Left : script::Button::Right;
      step.x = action.x;
      step.y = action.y;
      step.hasPosition = true;
    }
    steps.push_back(step);
  }
  return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  std::string archive = fuzz::SampleArchive();
  const uint32_t cut = Le32(data);
  if (cut < archive.size()) archive.resize(cut);
  const size_t actions = std::min<size_t>(data[5] % 24, size - 6);
  for (size_t at = 6 + actions; at + 5 <= size; at += 5) {
    const uint32_t offset = Le32(data + at);
    if (!archive.empty()) archive[offset % archive.size()] = static_cast<char>(data[at + 4]);
  }
  pc::MachineConfig config;
  static const char* const Words[] = {"NOXMS", "NOANIM", "NOSOUND", "KIMENT"};
  for (int bit = 0; bit < 4; ++bit) {
    // KIMENT only now and then: it writes every entry to disk.
    if ((data[4] >> bit & 1) != 0 && (bit < 3 || (data[4] & 0xF0) == 0xF0))
      config.parameters.push_back(Words[bit]);
  }
  config.xmsPresent = (data[4] & 0x10) == 0;
  fuzz::RunProgram(archive, config, StepsOf(data + 6, actions));
  return 0;
}
