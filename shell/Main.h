#pragma once
// The main program's start-up: Main prepares the global services in their fixed order,
// showing the splash with its progress, and either opens the main window or, after one
// failure message, releases what it made. QM480_MAIN.booCompletarInstalacion copies the
// missing installation files. The module's other services are in desk/QM480_MAIN.h.
#include <memory>

namespace korva {
inline namespace shell {
class Mdi;
}  // namespace shell
}  // namespace korva
namespace korva::VUV {
class Anticipada;
}

namespace korva::QM480_MAIN {

// The whole start-up. It ends with the main window shown (frmPrincipal()) or, when a step
// failed, with the failure message "No se pudo iniciar correctamente la carga de la
// aplicación '…'" and the global slots released.
void Main();

// The automatic backup helper of the program folder, for the user's settings file, made ahead
// of its turn (see VUV::Anticipada): Main releases it at its step, and the helper ends without
// doing anything when the start-up never gets there.
std::unique_ptr<VUV::Anticipada> AnticiparVUV();

// Runs the installation completion; false after a box titled "Completar Instalación" when
// it failed.
bool booCompletarInstalacion();

// The main window that Main opened; nullptr when the start-up failed.
Mdi* frmPrincipal();
// Drops the main window (at the program's end, while the window system still runs).
void LiberarVentanaPrincipal();

}  // namespace korva::QM480_MAIN
