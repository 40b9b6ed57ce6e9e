#pragma once
// The main window as the main program's windows call it: the declarant list and the return
// list open each other through it, and every window takes the interface language from it.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace desk {

class IVentanaPrincipal {
public:
    virtual ~IVentanaPrincipal() = default;
    virtual std::string strIdioma() const = 0;
    // The declarant list, for the declarant (an object "DECLARANTE"); with p_booSeleccionar
    // it selects that declarant when it opens.
    virtual void ListaDeclarantes(const platform::CollectionPtr& p_colDeclarante,
                                  bool& p_booSeleccionar) = 0;
    // The return list of the declarant; the return's counter (an object "DEC110") names the
    // row selected at first.
    virtual void ListaDeclaraciones(const platform::CollectionPtr& p_colDeclarante,
                                    const platform::CollectionPtr& p_colDeclaracion) = 0;
};

// The running program's main window; null until it is shown (and in tests that set none).
IVentanaPrincipal* ventanaPrincipal();
void setVentanaPrincipal(IVentanaPrincipal* p_objVentana);

}  // namespace desk
}  // namespace korva
