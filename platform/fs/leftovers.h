#pragma once
// Files and folders that hold a user's data and that a program killed half-way may leave
// behind: copies readable by their owner only, and the removal of the private temporary
// folders of processes that are gone.
#include <string>

namespace korva::platform::fs {

// As FileCopy, but the copy is readable by its owner only (0600), whatever the source's
// mode: for a work copy that holds another file's data until it takes a place of its own.
void FileCopyPrivate(const std::string& source, const std::string& destination);

// Removes the private temporary folders (see tempFolder) under $TMPDIR (else /tmp) of this
// account that processes killed meanwhile left: only a folder whose process's lock can be
// taken now, never one of a process that lives (nor one without its lock file). How many
// went.
int removeAbandonedTempFolders();

}  // namespace korva::platform::fs
