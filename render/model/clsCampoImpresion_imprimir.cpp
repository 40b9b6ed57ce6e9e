// The field's value and its printing in the processor's output mode.
#include <limits>

#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/B_Impresion.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsCampoImpresion.h"
#include "render/model/clsListaImpresion.h"
#include "render/output/B_PRINTER.h"
#include "render/output/F_PROCESADOR_DOC.h"

namespace korva {
// Takes a field's value from print data, an annex record or the counter, fits it to the field's
// width and works out where it goes. The printing methods all end in ImprimirValorXY, which drops
// blank values and positions out of range, then picks the document processor or the printer by
// output mode. List and listing rows differ from a plain field just in the offset added to lngPx
// and lngPy. Printing an annex record redefines the field itself, and printing a listing row
// changes its lngSalto.
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;

namespace {
// "($", digits, "$", anything, "$)": a variable of the filing file standing in a property.
bool booMarcadorXML(const std::string& v) {
    // Seven characters is the shortest match, as in "($1$A$)": two at each end, one digit, the
    // inner "$" and at least one character after it.
    if (text::Len(v) < 7 || text::Left(v, 2) != "($" || text::Right(v, 2) != "$)") return false;
    const std::string medio = text::Mid(v, 3, text::Len(v) - 4);
    size_t i = 0;
    while (i < medio.size() && medio[i] >= '0' && medio[i] <= '9') ++i;
    // At least one digit must come before the inner "$"; in "($12$AB$)" the scan stops at index 2
    // of "12$AB", which is the "$".
    return i > 0 && i < medio.size() && medio[i] == '$';
}

// Narrows the width for the alignment helpers. A plain cast would turn 40000 into -25536, so a
// width outside 16 bits raises an overflow instead.
int16_t anchoCampo(int32_t longitud) {
    if (longitud > std::numeric_limits<int16_t>::max() ||
        longitud < std::numeric_limits<int16_t>::min())
        platform::raise(platform::err::Overflow);
    return static_cast<int16_t>(longitud);
}
}  // namespace

std::string clsCampoImpresion::strAjustarValorImpresion(const std::string& p_strValor) {
    if (strTipo == "BMP") return p_strValor;
    // A marker skips the width adjustment, since padding or cutting would break the "($" and "$)"
    // that identify it.
    if (booMarcadorXML(p_strValor)) return text::UCase(text::Trim(p_strValor));
    std::string ajustado = p_strValor;
    platform::Operation op("strAjustarValorImpresion");
    op.step([&] {
        const int16_t ancho = anchoCampo(lngLongitud);
        const std::string a = text::UCase(text::Trim(strAlineacion));
        if (a == "D")
            ajustado = B_Impresion::strAlinearDerecha(p_strValor, ancho);
        else if (a == "C")
            ajustado = B_Impresion::strAlinearCentro(p_strValor, ancho);
        else
            ajustado = B_Impresion::strAlinearIzquierda(p_strValor, ancho);
    });
    // If the width does not fit or the alignment fails, the value is returned as it came rather
    // than lost.
    return op.ok() ? ajustado : p_strValor;
}

std::string clsCampoImpresion::strValor(Collection& p_Datos) {
    std::string valor;
    try {
        // The key is built from the counter, so a field with counter 12 reads "K_12".
        valor =
            strAjustarValorImpresion(p_Datos.Item("K_" + std::to_string(lngContador)).toString());
    } catch (const platform::RuntimeError& e) {
        ui::MsgBox(e.description() + " Contador '" + std::to_string(lngContador) + "'",
                   ui::vbInformation, "Valor Campo");
        return {};
    } catch (const std::exception& e) {
        ui::MsgBox(std::string(e.what()) + " Contador '" + std::to_string(lngContador) + "'",
                   ui::vbInformation, "Valor Campo");
        // The empty result makes ImprimirValorXY print nothing, so one lacking value does not stop
        // the caller's remaining fields.
        return {};
    }
    return valor;
}

void clsCampoImpresion::ImprimirValorXY(ClsProcesadorImpresion& p_objPi,
                                        const std::string& p_strValor, int64_t p_lngX,
                                        int64_t p_lngY) {
    platform::silently([&] {
        if (text::Trim(p_strValor).empty()) return;
        const auto limite = [](int64_t v) {
            return v >= std::numeric_limits<int32_t>::min() &&
                   v <= std::numeric_limits<int32_t>::max();
        };
        // Callers compute positions in 64 bits; one that does not fit in 32 is left unprinted,
        // because the cast below would put it somewhere else on the page.
        if (!limite(p_lngX) || !limite(p_lngY)) return;
        const auto x = static_cast<int32_t>(p_lngX), y = static_cast<int32_t>(p_lngY);
        // Mode 1 needs a document processor to be present; a mode other than 1 or 2 prints
        // nothing.
        switch (p_objPi.lngModoSalida()) {
            case 1:
                platform::required(p_objPi.objProcesadorDOC())
                    .booImprimirValor(x, y, p_strValor, strTipo, false);
                break;
            case 2:
                B_PRINTER::Impresora_ImprimirValor(p_objPi, x, y, strTipo, p_strValor);
                break;
            default:
                break;
        }
    });
}

void clsCampoImpresion::ImprimirValorCampo(ClsProcesadorImpresion& p_objPi,
                                           const std::string& p_strValor) {
    ImprimirValorXY(p_objPi, p_strValor, lngPx, lngPy);
}

void clsCampoImpresion::ImprimirValorFila(ClsProcesadorImpresion& p_objPi,
                                          const std::string& p_strValor, int32_t p_lngFila) {
    // Rows count from 1: with lngPy 1000 and lngSalto 200, row 3 prints at 1000 + 2 * 200 = 1400.
    // The operands are widened first so that a large row number cannot overflow before the range
    // check.
    ImprimirValorXY(p_objPi, p_strValor, lngPx,
                    static_cast<int64_t>(lngPy) + (static_cast<int64_t>(p_lngFila) - 1) * lngSalto);
}

void clsCampoImpresion::ImprimirCampo(ClsProcesadorImpresion& p_objPi, Collection& p_Datos) {
    ImprimirValorCampo(p_objPi, strValor(p_Datos));
}

void clsCampoImpresion::ImprimirCampoListado(ClsProcesadorImpresion& p_objPi, Collection& p_Datos,
                                             int32_t p_lngFila, int32_t p_lngSalto) {
    // Must be set before the call below, which reads the spacing from the member and not from an
    // argument.
    lngSalto = p_lngSalto;
    ImprimirValorFila(p_objPi, strValor(p_Datos), p_lngFila);
}

void clsCampoImpresion::ImprimirCampoListaImpresion(
    ClsProcesadorImpresion& p_objPi, clsListaImpresion& p_objLista, int32_t p_lngNumSubLista,
    int32_t p_lngNumElemento, const std::string& p_strValor, bool p_booRecuperarValorColeccion,
    Collection* p_colDatos) {
    platform::Operation op("ImprimirCampoListaImpresion");
    op.step([&] {
        std::string valor;
        if (p_booRecuperarValorColeccion) {
            if (!p_colDatos) platform::raise(platform::err::ObjectVariableNotSet);
            valor = strValor(*p_colDatos);
        } else {
            valor = strAjustarValorImpresion(p_strValor);
        }
        const int64_t s = p_lngNumSubLista, n = p_lngNumElemento;
        // Sublists count from 0, so the first one adds no offset.
        const int64_t sublista = s * p_objLista.lngSublista_Salto;
        // Totals move only with their sublist. They arrive with element number 0, which the
        // formula for elements would turn into a shift of one step backwards.
        if (strLST_Tipo == "TOTAL") {
            ImprimirValorXY(p_objPi, valor, lngPx, lngPy + sublista);
        } else {
            // Elements count from 1. With a Y increment of 200 and a sublist step of 3000, element
            // 3 of sublist 1 prints at lngPy + 400 + 3000.
            ImprimirValorXY(p_objPi, valor, lngPx + (n - 1) * p_objLista.lngIncrementoX(),
                            lngPy + (n - 1) * p_objLista.lngIncrementoY() + sublista);
        }
    });
}

void clsCampoImpresion::ImprimirAnexo(ClsProcesadorImpresion& p_objPi, Collection& p_Datos) {
    platform::Operation op("Imprimir Anexo");
    op.step([&] {
        // Builds a stand-alone row with the column names booAsignarPropiedades reads, so an annex
        // record gets the same parsing and checks as a table row. A column added there must be
        // added here too, or the call fails and the annex is not printed.
        Collection definicion;
        definicion.Add(p_Datos.Item("K_PX").toString(), "PX");
        definicion.Add(p_Datos.Item("K_PY").toString(), "PY");
        definicion.Add(p_Datos.Item("K_ALIN").toString(), "ALINEACION");
        definicion.Add(p_Datos.Item("K_LON").toString(), "NUM");
        definicion.Add(p_Datos.Item("K_TIP").toString(), "TIPO");
        definicion.Add("S", "VITAL");
        definicion.Add("N", "TABLA");
        // The counter is not used to look anything up here: the value is read straight from
        // K_VALOR.
        definicion.Add("0", "CONTADORPARTIDA");
        definicion.Add("", "TAG");
        definicion.Add("", "LST_ID");
        definicion.Add("", "LST_TIPO");
        if (!booAsignarPropiedades(&definicion, false)) return;
        std::string valor = p_Datos.Item("K_VALOR").toString();
        if (strTipo != "BMP") valor = B_Impresion::Alinear(strAlineacion, valor, lngLongitud);
        ImprimirValorCampo(p_objPi, valor);
    });
}

std::string clsCampoImpresion::StrDatoPrueba() {
    return platform::askOr<std::string>("Valor Prueba", "", [&] {
        if (lngLongitud < 0) platform::raise(platform::err::InvalidProcedureCall);
        const std::string c = std::to_string(lngContador);
        const int32_t largo = text::Len(c);
        if (lngLongitud == largo) return c;
        // A width below the number of digits gives only "X" characters: counter 123 with width 2
        // gives "XX". When there is room the digits stay, so counter 12 with width 5 gives
        // "12XXX".
        if (lngLongitud < largo) return text::String(lngLongitud, "X");
        return c + text::String(lngLongitud - largo, "X");
    });
}

void clsCampoImpresion::ImprimirCampoPrueba(ClsProcesadorImpresion& p_objPi) {
    platform::silently([&] { ImprimirValorCampo(p_objPi, StrDatoPrueba()); });
}

}  // namespace render
}  // namespace korva
