/*
 * Finds a screen's control bindings through the screens manager in VARGLOBAL, raising error 91
 * when the manager is not set or the item holds no bindings.
 */
#include "attached/documents/servicios_documento.h"

#include "attached/documents/VARGLOBAL.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

namespace korva {
inline namespace attached {

clsInterfazPantalla& enlaces(const std::string& p_strPantalla) {
    auto enlace = servicio(VARGLOBAL().objGestorPantallas)
                      .Interfaces->Item(p_strPantalla)
                      .as<clsInterfazPantalla>();
    if (!enlace) throw platform::RuntimeError(91, "No hay enlaces para '" + p_strPantalla + "'");
    // The reference does not keep the bindings alive; they last as long as their owner holds them.
    return *enlace;
}

}  // namespace attached
}  // namespace korva
