// A scripted run in the page: the headless presenter's script and virtual
// clock decide everything, so the run gives the native program's frames;
// this shows it in the canvas and hands each shot's frame to the page.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace web_scripted {

void Install(std::vector<script::Step> steps, const std::string& shotsDir);

}  // namespace web_scripted
