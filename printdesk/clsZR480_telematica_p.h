#pragma once
// What the online filing files of clsZR480 share: a property of a return's objects read and
// written as text, whatever its memory type.
#include <string>

#include "catalog/clsgestorObjetos.h"
#include "platform/core/collection.h"
#include "platform/core/currency.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace printdesk {
namespace telematica {

// The value of a property of one of the return's objects, as text.
inline std::string texto(korva::clsgestorObjetos& p_go, platform::Collection& p_colObjetos,
                         const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    auto objeto = p_colObjetos.Item(p_strObjeto).toCollection();
    const std::string tipo = p_go.strTipoMemoria(p_strObjeto, p_strPropiedad);
    platform::Variant v;
    if (tipo == "LNG")
        v = platform::Variant(int32_t{0});
    else if (tipo == "CUR")
        v = platform::Variant(platform::Currency());
    else if (tipo == "BOO")
        v = platform::Variant(false);
    else
        v = platform::Variant(std::string());
    p_go.RecuperarValor(p_strObjeto, p_strPropiedad, v, *objeto);
    return v.toString();
}

// Stores a value in a property of one of the return's objects, in the property's memory type.
inline bool asignar(korva::clsgestorObjetos& p_go, platform::Collection& p_colObjetos,
                    const std::string& p_strObjeto, const std::string& p_strPropiedad,
                    const platform::Variant& p_varValor) {
    auto objeto = p_colObjetos.Item(p_strObjeto).toCollection();
    const std::string tipo = p_go.strTipoMemoria(p_strObjeto, p_strPropiedad);
    platform::Variant v = p_varValor;
    if (tipo == "LNG")
        v = platform::Variant(p_varValor.toLong());
    else if (tipo == "STR")
        v = platform::Variant(p_varValor.toString());
    return p_go.AsignarValor(p_strObjeto, p_strPropiedad, v, *objeto);
}

}  // namespace telematica
}  // namespace printdesk
}  // namespace korva
