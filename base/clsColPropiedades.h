#pragma once
// A typed reader over a collection of named values that the caller attaches (by reference,
// not copied). The typed readers give "" or 0 for a missing or empty value; the reading of
// a missing key (Propiedad) and the conversions raise platform::RuntimeError as the
// run-time's own conversions do.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace base {

class clsColPropiedades {
public:
    void colPropiedades(platform::CollectionPtr p_col) { m_colPropiedades = std::move(p_col); }

    // The value with the key or at the position; raises when missing or with no collection.
    platform::Variant Propiedad(const platform::Variant& p_varClave) const;
    std::string strPropiedad(const platform::Variant& p_varClave) const;
    int32_t lngPropiedad(const platform::Variant& p_varClave) const;  // half to even
    int16_t intPropiedad(const platform::Variant& p_varClave) const;  // half to even
    platform::Currency curPropiedad(const platform::Variant& p_varClave) const;
    double dblPropiedad(const platform::Variant& p_varClave) const;
    // Whether the collection yields an item for the key; the item is copied into
    // p_varValor when given. Never raises.
    bool booExiste(const platform::Variant& p_varClave,
                   platform::Variant* p_varValor = nullptr) const;
    // booExiste, and the value is neither Empty nor Null.
    bool booTieneValor(const platform::Variant& p_varClave,
                       platform::Variant* p_varValor = nullptr) const;

private:
    platform::CollectionPtr m_colPropiedades;
};

}  // namespace base
}  // namespace korva
