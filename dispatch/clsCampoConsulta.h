#pragma once
// One configured column of the filing manager's selection of returns (a row of the columns
// table): its query name, the database column of each language, type, width, alignment,
// captions, whether it is shown and sortable, its place in the initial sort order, how its
// values are formatted, and the value on which the user filters it.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace dispatch {

class clsGesPresentacion;

class clsCampoConsulta : public platform::Object {
public:
    clsGesPresentacion* objGesPresentacion = nullptr;  // not owned
    std::string strNombre;
    std::string strTipo;
    int32_t lngLongitud = 0;
    std::string strAlinecion;
    std::string strDescripcion;
    bool booVisible = false;
    bool booOrdenable = false;
    int16_t intOrdenInicial = 0;
    std::string strValorSeleccion;
    std::string strTitulo;
    std::string strFormateo;
    std::string strCampoTablaCas;
    std::string strCampoTablaEus;

    // The database column in the manager's current language.
    std::string strCampoTabla() const;
    // Loads one row of the columns table; false when a step failed (shown in a box titled
    // "Cargar Valores de Campo").
    bool booCargar(platform::Collection& p_Valores);
    // The filter value as an SQL literal: "NULL" for none, a quoted text with its quotes
    // doubled for "STR", the trimmed value otherwise. The selection query binds the value
    // instead (varValorFiltro); this form serves for display.
    std::string strValorSQL() const;
    // Whether the column is filtered, and the filter value as the query binds it: the trimmed
    // text for "STR"; for other types the number it reads as, or the text itself when it is
    // not a number (which then matches no numeric value).
    bool booFiltrado() const;
    platform::Variant varValorFiltro() const;
    // 2 centred, 1 right, 0 left: the list view's alignment codes.
    int32_t lngColAlignment() const;
    // The value trimmed and set in exactly lngLongitud characters by the alignment.
    std::string strValorFormateado(const std::string& p_strValor) const;
};

}  // namespace dispatch
}  // namespace korva
