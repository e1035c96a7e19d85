// One temporary folder for a whole fuzzing run: every input rewrites the
// files it needs there, so nothing piles up however many inputs run.
#pragma once

#include <string>

namespace fuzz {

// Made on the first call; removed with everything in it when the run ends.
const std::string& RunFolder();

}  // namespace fuzz
