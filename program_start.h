// What both program entries, the native one and the browser's, do before the
// run besides the host's own preparations.
#pragma once

// Hands the text screen's font, drawn by the program, to the machine.
void HandOverTextFont();
