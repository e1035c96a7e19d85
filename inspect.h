// Two host-side services for issue authors and tests, run instead of the
// program: the compiled-in directory as text, and the archive unpacked into
// a host folder. They read the archive from the host's current directory.
#pragma once

#include <cstdint>
#include <cstdio>

#include "archive/directory.h"

// One line per row: index, name, offset, size, pages, separated by tabs.
void ListDirectory(std::FILE* out);
// Every entry, descrambled, as dir/NAME, plus dir/manifest.txt, which names
// the issue with a title line when titleUtf8 is given (the caption's title,
// as UTF-8); returns the exit code (0, or 1 with a message on stderr).
int UnpackArchive(const char* dir, const char* titleUtf8 = nullptr);

// The same for a directory, key and title given by the caller, and an
// archive at archivePath. A slot (BOOKMARK.TXT, SEARCH.TXT) that the file no longer
// holds whole, as after a run cut the search slot back, is listed in the
// manifest without a file, so that packing writes its placeholder.
void ListDirectory(std::FILE* out, const DirEntry* rows, uint16_t rowCount);
int UnpackArchive(const char* archivePath, const char* dir, const DirEntry* rows, uint16_t rowCount,
                  uint8_t key, const char* titleUtf8 = nullptr);
