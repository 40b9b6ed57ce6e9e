#pragma once
// A network installation's shared folder, as the settings file names it, registered as its
// group's, so that what a program of the installation makes there without asking is the
// group's. Apart from the installation configuration, whose windows and messages would bring
// the window system's libraries into the automatic backup helper, which every start of the
// main program waits for.
#include <string>

namespace korva {
inline namespace shell {

void RegistrarCarpetaRed(const std::string& p_strFicheroINI);

}  // namespace shell
}  // namespace korva
