// One configured column of the selection of returns.
#include "dispatch/clsCampoConsulta.h"

#include "common/KVX_STR.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
// Turns one row of texts into typed fields, from which the column's database name, filter value,
// alignment and fixed-width text are then derived. objGesPresentacion must be set before
// booCargar, since its strIdioma chooses between the Spanish and Basque texts. Captions stay as
// loaded, whereas strCampoTabla reads the language at each call. strValorSeleccion is emptied by
// loading and set later from outside; the filter methods work from it.
inline namespace dispatch {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;

namespace {
std::string mayusculas(const Collection& c, const char* columna) {
    return text::UCase(text::Trim(c.Item(std::string(columna)).toString()));
}
bool esS(const Collection& c, const char* columna) { return mayusculas(c, columna) == "S"; }
double numero(const Collection& c, const char* columna) {
    return platform::Val(c.Item(std::string(columna)).toString());
}
// Any language other than "C", and a missing manager too, counts as Basque.
bool castellano(const clsGesPresentacion* p) { return p && p->strIdioma == "C"; }
}  // namespace

std::string clsCampoConsulta::strCampoTabla() const {
    std::string r;
    platform::silently(
        [&] { r = castellano(objGesPresentacion) ? strCampoTablaCas : strCampoTablaEus; });
    return r;
}

bool clsCampoConsulta::booCargar(Collection& p_Valores) {
    Operation op("Cargar Valores de Campo");
    const bool cas = castellano(objGesPresentacion);
    op.step([&] { strNombre = mayusculas(p_Valores, "CAMPO"); });
    op.step([&] { strTipo = mayusculas(p_Valores, "TIPO"); });
    // Text that is no number gives 0, and halves round to the even number: "12.5" gives 12, "13.5"
    // gives 14.
    op.step([&] { lngLongitud = platform::toLong(numero(p_Valores, "LONGITUD")); });
    op.step([&] { strAlinecion = mayusculas(p_Valores, "ALINEACION"); });
    op.step([&] { strDescripcion = p_Valores.Item(cas ? "DES_CAS" : "DES_EUS").toString(); });
    op.step([&] { booVisible = esS(p_Valores, "VISIBLE"); });
    op.step([&] { booOrdenable = esS(p_Valores, "ORDENABLE"); });
    // The target has 16 bits, so "40000" fails this step and with it the row.
    op.step([&] { intOrdenInicial = platform::toInteger(numero(p_Valores, "ORDEN_INICIAL")); });
    op.step([&] { strValorSeleccion.clear(); });
    op.step([&] { strCampoTablaCas = mayusculas(p_Valores, "CAMPO_TABLA_CAS"); });
    op.step([&] { strCampoTablaEus = mayusculas(p_Valores, "CAMPO_TABLA_EUS"); });
    // The order matters: the Spanish column falls back on the name first, so that the Basque one
    // can inherit it. A row with only CAMPO "X" ends with X in both.
    if (strCampoTablaCas.empty()) strCampoTablaCas = strNombre;
    if (strCampoTablaEus.empty()) strCampoTablaEus = strCampoTablaCas;
    op.step([&] { strTitulo = p_Valores.Item(cas ? "TIT_CAS" : "TIT_EUS").toString(); });
    op.step([&] { strFormateo = mayusculas(p_Valores, "FORMATEO"); });
    // Comes after ALINEACION is read, so a hidden column is left-aligned whatever its row says.
    if (!booVisible) strAlinecion = "I";
    return op.ok();
}

std::string clsCampoConsulta::strValorSQL() const {
    const std::string v = text::Trim(strValorSeleccion);
    if (v.empty()) return "NULL";
    // Only "STR" is quoted: D'Arc becomes 'D''Arc', while 2008 stays as it is.
    if (strTipo != "STR") return v;
    std::string r = "'";
    for (char c : v) r += (c == '\'') ? std::string("''") : std::string(1, c);
    return r + "'";
}

bool clsCampoConsulta::booFiltrado() const { return !text::Trim(strValorSeleccion).empty(); }

platform::Variant clsCampoConsulta::varValorFiltro() const {
    const std::string v = text::Trim(strValorSeleccion);
    if (strTipo == "STR" || !platform::isNumericText(v)) return v;
    const double d = platform::Val(v);
    // Whole numbers are bound as integers and others as doubles: "2008" gives the integer 2008,
    // "12.5" the double 12.5.
    if (d == static_cast<double>(static_cast<int32_t>(d))) return static_cast<int32_t>(d);
    return d;
}

int32_t clsCampoConsulta::lngColAlignment() const {
    if (strAlinecion == "C") return 2;
    if (strAlinecion == "D") return 1;
    return 0;
}

// Alignments other than "D" and "C" count as left. A failure gives an empty text, not one of
// lngLongitud blanks.
std::string clsCampoConsulta::strValorFormateado(const std::string& p_strValor) const {
    std::string r;
    platform::silently([&] {
        int16_t alineacion = KVX_STR::kAlineacionIzquierda;
        if (strAlinecion == "D") alineacion = KVX_STR::kAlineacionDerecha;
        if (strAlinecion == "C") alineacion = KVX_STR::kAlineacionCentrada;
        r = KVX_STR::strJustificarTexto(p_strValor, alineacion, lngLongitud).toString();
    });
    return r;
}

}  // namespace dispatch
}  // namespace korva
