// The directory linked into unit tests: empty. Tests that need entries set
// up a fixture directory of their own with ResetArchive.
#include "archive/directory.h"

constinit const DirEntry BuiltInDirectory[1] = {};
constinit const uint16_t BuiltInRowCount = 0;
constinit const uint8_t ArchiveKey = 0;
constinit const char BuiltInIssueTitle[] = "%[kal-vor]% #02";
