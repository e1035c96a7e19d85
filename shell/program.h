// The program as the host entry starts it.
#pragma once

// Start-up, the intro, the main loop and the normal shutdown; returns after a
// confirmed exit (exit code 0). Ends early through platform::ProgramExit.
void RunProgram();
// The normal shutdown on its own: used when the window was closed (or the
// script ended) while the program waited for input.
void RunShutdown();
