/*
 * Keeps one pointer to the main window in a function-local static; the getter reads it and the
 * setter replaces it.
 */
#include "desk/IVentanaPrincipal.h"

namespace korva {
inline namespace desk {

namespace {
IVentanaPrincipal*& ventanaActual() {
    static IVentanaPrincipal* objVentana = nullptr;
    return objVentana;
}
}  // namespace

IVentanaPrincipal* ventanaPrincipal() { return ventanaActual(); }

void setVentanaPrincipal(IVentanaPrincipal* p_objVentana) { ventanaActual() = p_objVentana; }

}  // namespace desk
}  // namespace korva
