// The program's icon for its window: ProgramIconSize x ProgramIconSize pixels
// of red, green, blue, rows from the top; the same picture as the installed
// icons. Each program is built with its own; the window module finds it in
// the program that loads it, and a program without one (a test) has none:
// then the addresses are null.
#pragma once

extern const int ProgramIconSize __attribute__((weak));
extern const unsigned char ProgramIconRgb[] __attribute__((weak));
