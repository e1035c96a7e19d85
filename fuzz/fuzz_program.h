// The whole program for the fuzz targets that run it headless on the sample
// archive: its bytes, and the reset of every module before a run.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/pc/machine.h"

namespace fuzz {

const std::string& SampleArchive();

// Resets the machine and every module, writes the archive into the run
// folder (without a settings file), and runs the program with the steps
// until it ends or the steps do.
void RunProgram(const std::string& archive, pc::MachineConfig config, std::vector<script::Step> steps);

}  // namespace fuzz
