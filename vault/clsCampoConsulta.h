#pragma once
// One column definition of the backup content report's declarant list, loaded from a row
// of the table "COPIASEGURIDAD_CAMPOS".
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace vault {

class clsCampoConsulta : public platform::Object {
public:
    std::string strNombre;
    std::string strTipo;
    int32_t lngLongitud = 0;
    std::string strAlinecion;
    std::string strDescripcion;
    std::string strValorSeleccion;
    std::string strTitulo;
    bool booVisible = false;
    // "C" Spanish, anything else Basque; set before loading.
    std::string strIdioma = "C";
    std::string strCampoTablaCas;
    std::string strCampoTablaEus;

    std::string strCampoTabla() const;
    // Loads the definition from one row keyed by upper-cased column name; false (after a
    // box titled "Cargar Valores de Campo") when a column could not be read.
    bool booCargar(platform::Collection& p_Valores);
    // The selected value as an SQL literal: NULL when blank, quoted for "STR".
    std::string strValorSQL() const;
    // List column alignment: 2 centred ("C"), 1 right ("D"), 0 left.
    int32_t lngColAlignment() const;
    // The value padded or cut to lngLongitud characters by the alignment.
    std::string strValorFormateado(const std::string& p_strValor) const;
};

}  // namespace vault
}  // namespace korva
