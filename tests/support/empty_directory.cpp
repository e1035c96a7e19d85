// The directory linked into unit tests: empty. Tests that need entries set
// up a fixture directory of their own with ResetArchive.
#include "archive/directory.h"

const DirEntry BuiltInDirectory[1] = {};
const uint16_t BuiltInRowCount = 0;
const uint8_t ArchiveKey = 0;
