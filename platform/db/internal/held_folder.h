#pragma once
// A database file opened as a name of an open folder, never through a link: the engine is
// given the name below the folder's handle in /proc ("/proc/self/fd/<handle>/<name>"), which
// leads to the very folder the handle holds whatever has been renamed or linked in its place
// since, through a file system of the engine (the platform's own, as the default one does it)
// that keeps names as they are given instead of following the links on their way. The
// engine opens the file without following a link (ELOOP when one stands under the name), and
// makes its journal beside it through the same handle. The handle must stay open as long as
// the engine's connection does. Not for use outside platform/db.
#include <string>

namespace korva::platform::db {

// The engine's name of that file system.
const char* heldFolderVfs();
// The name the engine is given for the file `name` of the folder open as `folder`.
std::string nameInHeldFolder(int folder, const std::string& name);

}  // namespace korva::platform::db
