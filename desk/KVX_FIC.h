#pragma once
// The main program's own file procedure: the system folder. The procedures that every
// program shares are those of common/KVX_FIC.h.
#include <string>

namespace korva::KVX_FIC {

// The system folder, trimmed and without a final "/"; "" when it cannot be found.
std::string strDirectorioSystem();

}  // namespace korva::KVX_FIC
