// Two host-side services for issue authors and tests, run instead of the
// program: the compiled-in directory as text, and the archive unpacked into
// a host folder. They read the archive from the host's current directory.
#pragma once

#include <cstdio>

// One line per row: index, name, offset, size, pages, separated by tabs.
void ListDirectory(std::FILE* out);
// Every entry, descrambled, as dir/NAME, plus dir/manifest.txt; returns the
// exit code (0, or 1 with a message on stderr).
int UnpackArchive(const char* dir);
