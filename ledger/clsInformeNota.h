#pragma once
// One note of a verification report: a finding about one field of a record, and the value
// that replaced it when the report corrected it.
#include <cstdint>
#include <string>

#include "platform/core/variant.h"

namespace korva {
inline namespace ledger {

class clsInformeNota : public platform::Object {
public:
    std::string strFormato;  // left empty by the report
    std::string strCampo;
    std::string strDescripcionCampo;
    int32_t lngContador = 0;
    int32_t lngFila = 0;   // row of the field's repeated group; 0 outside a group
    std::string strValor;  // the field's content as found
    int32_t lngError = 0;  // 1 mandatory value missing, 2 wrong content, 3 wrong prefix or suffix
    std::string strDesCas;
    std::string strDesEus;
    bool booCorregido = false;
    std::string strValorCorregido;
};

}  // namespace ledger
}  // namespace korva
