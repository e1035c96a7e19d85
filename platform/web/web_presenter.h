// The presenter of the browser page: the emulated display drawn into the
// page's canvas, keys, pointer, touch and wheel from the page's events, the
// page's clock, and waits that give the browser its turn. A scripted run
// keeps the headless presenter's virtual clock and script, and shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace web_presenter {

// Hands the machine's clock and input to the page; call after the machine's
// reset. folder is the program's folder, whose new files are offered as
// downloads.
void Install(const std::string& folder);
// Runs the script headless, drawing the canvas as it goes and handing each
// shot's frame to the page.
void InstallScripted(std::vector<script::Step> steps, const std::string& shotsDir, const std::string& folder);
// After the program's end: the last frame, the files it saved, and the
// closing text on the page.
void Finish(int exitCode);

}  // namespace web_presenter
