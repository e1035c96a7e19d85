/*
 * Brings the machine and the screen modules to a known start and gives tests plain access to video
 * memory and palette. The order matters: the machine is reset with the new archive first, the
 * modules next, and only then are the archive opened, the buffers taken and the mode set.
 */
#include "screen_fixture.h"

#include "archive/directory.h"
#include "graphics/buttons.h"
#include "graphics/cursor.h"
#include "graphics/framebuffer.h"
#include "graphics/pictures.h"
#include "input/mouse.h"

Fixture StartScreenFixture(const std::vector<FixtureEntry>& entries, pc::MachineConfig config) {
  Fixture fixture = MakeFixtureArchive(entries, 0x5A, config);
  ResetFramebuffer();
  ResetPictures();
  ResetCursor();
  ResetMouse();
  ResetButtonStates();
  OpenArchive();
  AllocateEntryBuffers();
  SetGraphicsMode();
  Mouse.MousePresent = MouseReset();
  return fixture;
}

uint8_t VideoByte(uint32_t offset) { return pc::VideoMemory()[offset]; }

uint8_t DacComponent(int index, int component) { return pc::DacPalette()[index][component]; }

std::vector<uint8_t> ScreenSnapshot() {
  // A copy, so later drawing does not change a snapshot.
  return std::vector<uint8_t>(pc::VideoMemory(), pc::VideoMemory() + uint32_t{ScreenWidth} * ScreenHeight);
}
