// The screen modules in their start state over a fixture archive: the
// archive open, both 30,000-byte buffers allocated, the 640x480 mode set and,
// when the machine has one, the mouse driver reset.
#pragma once

#include <cstdint>
#include <vector>

#include "fixture_archive.h"
#include "platform/pc/machine.h"

Fixture StartScreenFixture(const std::vector<FixtureEntry>& entries = {}, pc::MachineConfig config = {});

// A byte of video memory, and a DAC component (0 red, 1 green, 2 blue).
uint8_t VideoByte(uint32_t offset);
uint8_t DacComponent(int index, int component);
// The whole 640x480 screen as bytes.
std::vector<uint8_t> ScreenSnapshot();
