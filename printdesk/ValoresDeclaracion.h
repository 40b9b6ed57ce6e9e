#pragma once
// Typed reading and writing of the properties of a return's objects through the object
// catalog: each value goes in a variable of the property's memory type ("STR" text, "LNG"
// whole number, "CUR" amount, "BOO" flag). A return without the object is a run-time failure.
#include <cstdint>
#include <string>

#include "catalog/clsgestorObjetos.h"
#include "platform/core/collection.h"
#include "platform/core/currency.h"
#include "platform/core/variant.h"
#include "platform/runtime/runtime_error.h"

namespace korva {
inline namespace printdesk {

// A service lent by the caller; the run-time failure of an empty reference when it is not there.
template <class T>
T& servicio(T* p_objServicio) {
    if (!p_objServicio) platform::raise(platform::err::ObjectVariableNotSet);
    return *p_objServicio;
}

class ValoresDeclaracion {
public:
    ValoresDeclaracion(korva::clsgestorObjetos& p_GestorObjetos,
                       platform::Collection& p_colDeclaracion)
        : m_objetos(p_GestorObjetos), m_declaracion(p_colDeclaracion) {}

    platform::Collection& objeto(const std::string& p_strObjeto) {
        return *m_declaracion.Item(p_strObjeto).toCollection();
    }
    std::string texto(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
        return leer(p_strObjeto, p_strPropiedad, platform::Variant(std::string())).toString();
    }
    int32_t entero(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
        return leer(p_strObjeto, p_strPropiedad, platform::Variant(int32_t{0})).toLong();
    }
    platform::Currency importe(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
        return leer(p_strObjeto, p_strPropiedad, platform::Variant(platform::Currency()))
            .toCurrency();
    }
    bool marca(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
        return leer(p_strObjeto, p_strPropiedad, platform::Variant(false)).toBool();
    }
    void asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                 const platform::Variant& p_valor) {
        m_objetos.AsignarValor(p_strObjeto, p_strPropiedad, p_valor, objeto(p_strObjeto));
    }

private:
    platform::Variant leer(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                           platform::Variant p_valor) {
        m_objetos.RecuperarValor(p_strObjeto, p_strPropiedad, p_valor, objeto(p_strObjeto));
        return p_valor;
    }

    korva::clsgestorObjetos& m_objetos;
    platform::Collection& m_declaracion;
};

}  // namespace printdesk
}  // namespace korva
