// The pictures of the program's own screen: the page frame, its buttons, the exit question,
// the options panel and its knob, and the title screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PcxFile {
  std::string Name;
  std::vector<uint8_t> Bytes;
};

// MENUKEP.PCX, GOMB1BE.PCX .. GOMB6KI.PCX, BIZTOS.PCX, OPTIO.PCX and OPTICSU.PCX, which share
// the palette entries 0 and 157 to 255 of the frame.
std::vector<PcxFile> MakeScreenPictures();
// INTRO.PCX, shown with its whole palette.
PcxFile MakeIntro();
