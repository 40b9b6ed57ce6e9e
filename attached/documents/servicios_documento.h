#pragma once
// What the document windows and classes reach through the program's services: an object that
// must be set, and the bindings of a screen.
#include <memory>
#include <string>

#include "platform/runtime/runtime_error.h"

namespace korva {
inline namespace screens {
class clsInterfazPantalla;
}  // namespace screens
}  // namespace korva

namespace korva {
inline namespace attached {}
}  // namespace korva

namespace korva {
inline namespace attached {

// The object of a service slot; error 91 when it is not set.
template <class T>
T& servicio(const std::shared_ptr<T>& slot) {
    if (!slot) throw platform::RuntimeError(91, "Object variable or With block variable not set");
    return *slot;
}
template <class T>
T& servicio(T* p_obj) {
    if (!p_obj) throw platform::RuntimeError(91, "Object variable or With block variable not set");
    return *p_obj;
}

// The control bindings of a screen of the screens manager; error 91 when it has none.
clsInterfazPantalla& enlaces(const std::string& p_strPantalla);

}  // namespace attached
}  // namespace korva
