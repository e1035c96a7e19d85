// Whole files in and out, for the subcommands.
#pragma once

#include <string>

bool ReadWholeText(const std::string& path, std::string& bytes);
// Writes beside path and renames over it, so no half-written file is left.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error);
