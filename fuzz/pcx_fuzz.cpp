// PCX bytes through the three picture operations (in a page, full screen, the
// picture page), on each display adapter the machine can be.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "graphics/pictures.h"
#include "platform/platform.h"
#include "shell/picture_view.h"
#include "tests/support/input_feed.h"
#include "tests/support/screen_fixture.h"

namespace {

pc::MachineConfig Adapter(uint8_t choice) {
  pc::MachineConfig config;
  config.currentDirectory = fuzz::RunFolder();
  switch (choice % 4) {
    case 1:
      config.granularityKB = 16;
      break;
    case 2:
      config.granularityKB = 4;
      break;
    case 3:
      pc::UseSplitWindows(config);
      break;
    default:
      break;
  }
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const pc::MachineConfig config = Adapter(data[0]);
  // Where the picture is placed in a page: anywhere the text area allows.
  const uint16_t x = static_cast<uint16_t>(12 + data[1] % 200);
  const uint16_t y = static_cast<uint16_t>(100 + data[2] % 120);
  const std::string pcx(reinterpret_cast<const char*>(data) + 3, size - 3);
  StartScreenFixture({{"F.PCX", pcx}}, config);
  ScopedInputFeed feed({}, 40, 20);
  try {
    ShowPictureAt("F.PCX", x, y, true);
    ShowFullScreenPicture("F.PCX");
    ViewPicture("F.PCX");
  } catch (const platform::WindowClosed&) {
  } catch (const platform::ProgramExit&) {
  }
  return 0;
}
