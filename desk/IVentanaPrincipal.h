#pragma once
// The main window as the main program's windows call it: the declarant list and the return
// list open each other through it, and every window takes the interface language from it.
#include <string>
#include "platform/core/collection.h"
namespace korva {
class IVentanaPrincipal {
public:
    virtual ~IVentanaPrincipal() = default;
    virtual std::string strIdioma() const = 0;
    virtual void ListaDeclarantes(platform::Collection& p_colDeclarante, bool& p_booSeleccionar) = 0;
    virtual void ListaDeclaraciones(platform::Collection& p_colDeclarante, platform::Collection& p_colDeclaracion) = 0;
};
// The running program's main window; null until it is shown (and in tests that set none).
IVentanaPrincipal* ventanaPrincipal();
void setVentanaPrincipal(IVentanaPrincipal* p_objVentana);
}  // namespace korva
