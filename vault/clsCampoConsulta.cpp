/*
 * Turns one row of column settings into a typed definition and formats values by it. booCargar
 * trims and upper-cases the name, type and alignment, and the other methods compare against those
 * upper-case codes.
 */
#include "vault/clsCampoConsulta.h"

#include <cmath>
#include <cstdlib>

#include "common/KVX_STR.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace vault {

namespace text = platform::text;

std::string clsCampoConsulta::strCampoTabla() const {
    return strIdioma == "C" ? strCampoTablaCas : strCampoTablaEus;
}

bool clsCampoConsulta::booCargar(platform::Collection& p_Valores) {
    platform::Operation op("Cargar Valores de Campo");
    auto leer = [&](const char* columna) { return p_Valores.Item(columna).toString(); };
    const bool cas = strIdioma == "C";
    op.step([&] { strNombre = text::UCase(text::Trim(leer("CAMPO"))); });
    op.step([&] { strTipo = text::UCase(text::Trim(leer("TIPO"))); });
    op.step([&] {
        // A decimal comma is accepted: "1199,6" is read as 1199.6 and rounds to 1200. Text without
        // a leading number gives 0.
        const std::string t = text::Replace(text::Trim(leer("LONGITUD")), ",", ".");
        lngLongitud = static_cast<int32_t>(std::lround(std::strtod(t.c_str(), nullptr)));
    });
    op.step([&] { strAlinecion = text::UCase(text::Trim(leer("ALINEACION"))); });
    op.step([&] { strDescripcion = leer(cas ? "DES_CAS" : "DES_EUS"); });
    strValorSeleccion.clear();
    op.step([&] { strTitulo = leer(cas ? "TIT_CAS" : "TIT_EUS"); });
    op.step([&] { booVisible = text::UCase(text::Trim(leer("VISIBLE"))) == "S"; });
    return op.ok();
}

std::string clsCampoConsulta::strValorSQL() const {
    const std::string v = text::Trim(strValorSeleccion);
    if (v.empty()) return "NULL";
    // Inner quotes are doubled so that they do not end the literal: O'Neil becomes 'O''Neil'.
    // Other types are returned unquoted.
    if (strTipo == "STR") return "'" + text::Replace(v, "'", "''") + "'";
    return v;
}

int32_t clsCampoConsulta::lngColAlignment() const {
    if (strAlinecion == "C") return 2;
    if (strAlinecion == "D") return 1;
    return 0;
}

std::string clsCampoConsulta::strValorFormateado(const std::string& p_strValor) const {
    // These are strJustificarTexto's own codes, separate from those of lngColAlignment; an unknown
    // alignment falls to 11, as it falls to 0 there.
    const int16_t alineacion = strAlinecion == "C" ? 12 : strAlinecion == "D" ? 10 : 11;
    return KVX_STR::strJustificarTexto(p_strValor, alineacion, lngLongitud).toString();
}

}  // namespace vault
}  // namespace korva
