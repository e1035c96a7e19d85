// The KIMENT run: every text and picture of the issue saved into a folder of
// its own, with a percentage on the text screen; ends the program.
#pragma once

[[noreturn]] void SaveAllArticles();
