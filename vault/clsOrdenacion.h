#pragma once
// Heap sort, in place, of an ordered collection of rows by the value each row holds at one
// position: amount columns (types beginning with "IM") by number, the others as text by
// character code. Rows are moved, never copied; after sorting two or more rows none of them
// carries a key. Equal values end in no defined order.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace vault {

class clsOrdenacion {
public:
    void Ordenar(platform::Collection& p_Col, const std::string& p_strTipo, int32_t p_intColumna,
                 bool p_booDescendente);

private:
    void Criba(platform::Collection& p_Col, int32_t p_lngInicio, int32_t p_lngTamano,
               const std::string& p_strTipo, int32_t p_intColumna, bool p_booDescendente);
    bool booComparar(const platform::Variant& p_FilaA, const platform::Variant& p_FilaB,
                     const std::string& p_strTipo, int32_t p_intColumna, bool p_booDescendente);
    void IntercambiarElementos(platform::Collection& p_Col, int32_t p_i,
                               const std::string& p_strClaveI, int32_t p_j,
                               const std::string& p_strClaveJ);
    void SustituirElemento(platform::Collection& p_Col, int32_t p_lngPosicion,
                           const platform::Variant& p_Elemento, const std::string& p_strClave);
    std::string strClaveElemento(const platform::Variant& p_Elemento) const;
};

}  // namespace vault
}  // namespace korva
