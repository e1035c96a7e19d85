// The names of the host folders that DOS paths are looked up in, listed once
// and kept while the folder stays as it was, so that a run of file creations
// in one folder does not list it again for every file.
#pragma once

#include <string>

namespace pc::dospath {

// The host name in folder that a DOS name means: the exact name if it is
// there, else the first in byte order that differs only in case; empty when
// there is none or the folder cannot be read.
std::string MatchName(const std::string& folder, const std::string& name);

// The program made or removed the file or folder at this host path: a kept
// listing of its folder takes the change instead of being read again.
void NoteAdded(const std::string& path);
void NoteRemoved(const std::string& path);

// Drops every kept listing (at machine reset).
void ForgetFolders();

}  // namespace pc::dospath
