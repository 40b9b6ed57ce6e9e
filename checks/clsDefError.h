#pragma once
// The definition of one validation error: code, texts in both languages, severity word and
// display order.
#include <cstdint>
#include <string>

#include "platform/core/variant.h"

namespace korva {
inline namespace checks {

class clsDefError : public platform::Object {
public:
    int32_t lngCodigo = 0;
    std::string strDesCas;
    std::string strDesEus;
    int32_t lngOrden = 0;
    // As read from the table, neither trimmed nor upper-cased.
    std::string strTipo;

    // Whether the value, trimmed and upper-cased, is "GRAVE", "AVISO" or "MENSAJE".
    bool booValidarTipoError(const std::string& p_strTipo) const;
};

// The severity word trimmed and upper-cased, as every severity comparison takes it.
std::string strTipoNormalizado(const std::string& p_strTipo);

}  // namespace checks
}  // namespace korva
