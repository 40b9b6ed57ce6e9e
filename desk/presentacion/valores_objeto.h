#pragma once
// Reads a property of an in-memory object through the catalog as the value of its memory
// type (a text, a whole number, an amount or a flag), whatever the property holds.
#include <string>

#include "catalog/clsgestorObjetos.h"
#include "desk/VarGlobal.h"
#include "platform/core/currency.h"
#include "platform/core/variant.h"

namespace korva::presentacion {

inline platform::Variant valorObjeto(const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad,
                                     platform::Collection& p_Objeto) {
    auto& go = *globals().objGestorObjetos;
    const std::string tipo = go.strTipoMemoria(p_strObjeto, p_strPropiedad);
    platform::Variant v = tipo == "LNG"   ? platform::Variant(int32_t{0})
                          : tipo == "CUR" ? platform::Variant(platform::Currency())
                          : tipo == "BOO" ? platform::Variant(false)
                                          : platform::Variant(std::string());
    go.RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
    return v;
}

}  // namespace korva::presentacion
