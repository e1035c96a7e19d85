// The presenter of runs without a window: a virtual clock that moves only as
// the program polls, sleeps or waits, input from a script, and shots, text
// dumps and the caption written on request. Runs are deterministic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/pc/machine.h"

namespace headless {

// Installs the presenter with the script's steps; shots, dumps and captions
// go into shotsDir (created when first needed). The clock starts at 0.
void Start(std::vector<script::Step> steps, std::string shotsDir);
// Uninstalls the presenter.
void Stop();
// The presenter's hooks, for a presenter that shows a scripted run while the
// script and the virtual clock stay in charge.
const pc::Presenter& Hooks();

// The current caption as UTF-8.
std::string CaptionUtf8();
// Virtual microseconds since Start.
uint64_t Now();
// Steps carried out so far, and whether the end of the script was reached
// (the run was then ended as if the window had been closed).
size_t StepsDone();
bool ScriptEnded();
// Messages of steps that failed (a shot that could not be written, ...),
// also written to stderr.
const std::vector<std::string>& Failures();

}  // namespace headless
