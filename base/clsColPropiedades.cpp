/*
 * Reads typed values from the caller's collection. The typed readers go through booTieneValor,
 * which builds on booExiste, and convert only a value that is neither Empty nor Null. Propiedad
 * goes to the collection directly, so its errors reach the caller.
 */
#include "base/clsColPropiedades.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace base {

platform::Variant clsColPropiedades::Propiedad(const platform::Variant& p_varClave) const {
    if (!m_colPropiedades) platform::raise(platform::err::ObjectVariableNotSet);
    return m_colPropiedades->Item(p_varClave);
}

std::string clsColPropiedades::strPropiedad(const platform::Variant& p_varClave) const {
    platform::Variant v;
    return booTieneValor(p_varClave, &v) ? v.toString() : std::string();
}

int32_t clsColPropiedades::lngPropiedad(const platform::Variant& p_varClave) const {
    platform::Variant v;
    // The conversion runs outside platform::silently, so a text such as "abc" raises a type
    // mismatch instead of giving 0.
    return booTieneValor(p_varClave, &v) ? v.toLong() : 0;
}

int16_t clsColPropiedades::intPropiedad(const platform::Variant& p_varClave) const {
    platform::Variant v;
    return booTieneValor(p_varClave, &v) ? v.toInteger() : int16_t{0};
}

platform::Currency clsColPropiedades::curPropiedad(const platform::Variant& p_varClave) const {
    platform::Variant v;
    return booTieneValor(p_varClave, &v) ? v.toCurrency() : platform::Currency();
}

double clsColPropiedades::dblPropiedad(const platform::Variant& p_varClave) const {
    platform::Variant v;
    return booTieneValor(p_varClave, &v) ? v.toDouble() : 0.0;
}

bool clsColPropiedades::booExiste(const platform::Variant& p_varClave,
                                  platform::Variant* p_varValor) const {
    // The item is read into a local first, so p_varValor keeps its old value when the lookup
    // fails.
    platform::Variant item;
    if (!m_colPropiedades ||
        !platform::silently([&] { item = m_colPropiedades->Item(p_varClave); }))
        return false;
    if (p_varValor) *p_varValor = item;
    return true;
}

bool clsColPropiedades::booTieneValor(const platform::Variant& p_varClave,
                                      platform::Variant* p_varValor) const {
    platform::Variant item;
    // Asks for the item through a local as well: a Null item makes booExiste succeed, but must
    // leave p_varValor untouched.
    if (!booExiste(p_varClave, &item) || item.isEmpty() || item.isNull()) return false;
    if (p_varValor) *p_varValor = item;
    return true;
}

}  // namespace base
}  // namespace korva
