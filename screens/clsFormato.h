#pragma once
// One input format of the screen tables (a row of INTERFACES_PAN_FORMATOS): how a bound
// control shows, accepts and hands over a date, a time, an amount, a number, a code or a free
// text.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace screens {

class clsFormato : public platform::Object {
public:
    std::string strFormato;
    std::string strFormatoGenerico;
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    int32_t lngNumeroMaximoDigitos = 0;
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    std::string strOtrosCaracteres;
    std::string strProhibidos;
    int32_t lngLongitud = 0;
    int32_t lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // Fills the format from one table row, its texts keyed by column name; only the columns
    // that the row's generic kind uses are read.
    bool booCargar(platform::Collection& p_colValores);
};

}  // namespace screens
}  // namespace korva
