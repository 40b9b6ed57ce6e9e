#pragma once
// A path as the system calls read it ends at its first NUL: "…/R.MDB<NUL>x" would name
// "…/R.MDB", and "…/R.MDB<NUL>x.ldb" that same file. Such a path is refused whole, before any
// file is touched, by every layer that hands paths to the system.
#include <string_view>

namespace korva::platform::fs {

// Whether the path holds a NUL.
bool holdsNul(std::string_view path);
// BadFileName (52) for a path that holds a NUL.
void refuseNul(std::string_view path);

}  // namespace korva::platform::fs
