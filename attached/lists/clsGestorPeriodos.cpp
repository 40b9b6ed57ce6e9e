// The periods manager of a document's header.
#include "attached/lists/clsGestorPeriodos.h"

#include <cctype>

#include "attached/documents/VARGLOBAL.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;

namespace {
// Quotes are doubled so that the text stays one SQL literal: AB'C becomes 'AB''C'.
std::string literal(const std::string& p_strTexto) {
    return "'" + text::Replace(p_strTexto, "'", "''") + "'";
}
// An exercise goes in as a number; a text that is not one is quoted rather than run.
std::string numeroSQL(const std::string& p_strTexto) {
    const std::string s = text::Trim(p_strTexto);
    // An empty text counts as no number and is quoted. " 2007 " gives 2007, while "20.5" or "-5"
    // is quoted because the point and the sign are not digits.
    bool booDigitos = !s.empty();
    // The cast is needed because isdigit is undefined for negative values, which the bytes of
    // accented letters can be where char is signed.
    for (char c : s) booDigitos = booDigitos && std::isdigit(static_cast<unsigned char>(c));
    return booDigitos ? s : literal(s);
}
// The periods of each kind: annual the code "0", quarterly the codes that begin with a
// number above 0, monthly the codes that are not numbers.
std::string strConsultaPeriodos(const std::string& p_strTipo, const std::string& p_strColumna) {
    // The text comes first and ORDEN second; Inicializar reads both by position, so the order of
    // the columns must not change. The column name goes in as it stands and must be a fixed name,
    // never outside text.
    const std::string strSelect = "SELECT " + p_strColumna + ",ORDEN FROM LISTA_PERIODOS WHERE ";
    if (p_strTipo == "A") return strSelect + "VALOR = '0'";
    // The cast reads the leading number of the code and gives 0 for letters, so '3' is taken while
    // '0' and a code of letters are left out.
    if (p_strTipo == "T") return strSelect + "CAST(VALOR AS REAL) > 0 ORDER BY ORDEN";
    // The inner condition holds for a code made of digits only, and NOT turns it round. COALESCE
    // makes a null code count as blank, so such a row is kept here instead of dropping out through
    // a null condition.
    if (p_strTipo == "M")
        return strSelect +
               "NOT (TRIM(COALESCE(VALOR, '')) <> '' AND "
               "TRIM(VALOR) NOT GLOB '*[^0-9]*') ORDER BY ORDEN";
    // An empty query tells Inicializar to pass over the kind.
    return {};
}
// Columns count from 1, in the order of the SELECT.
std::string valor(Collection& p_colFila, int32_t p_intColumna) {
    return p_colFila.Item(p_intColumna).toString();
}
}  // namespace

// A cast of the pointer gives null for another type of control, which becomes a type mismatch
// here. The callers ask for the list inside an op.step, so the error belongs to their operation.
ui::ComboBox& clsGestorPeriodos::cbo(ui::Form& frmCabecera, int32_t p_intIndice) {
    auto* combo = dynamic_cast<ui::ComboBox*>(&frmCabecera.control("cbo", p_intIndice));
    if (!combo) platform::raise(platform::err::TypeMismatch);
    return *combo;
}

// Walks models, then their exercises, then the kinds of period of each exercise, then the periods
// of each kind. Both collections are only added to, never emptied, so it is to be called once per
// object. The work is cut into small steps so that one refused entry costs that entry and not the
// rest of the load.
void clsGestorPeriodos::Inicializar(clsInterfazAlmacDAO36& objAlmacenamiento,
                                    const std::string& strIdioma) {
    platform::Operation op("Inicializar");
    // Any language other than "E" gets the Spanish texts.
    const std::string strColumna = strIdioma == "E" ? "TXTEUS" : "TXTCAS";
    Collection colModelos;
    op.step([&] {
        objAlmacenamiento.booRecuperarDatosSQL(
            "SELECT DISTINCT MODELO FROM NQ_MOD_EJ_PER ORDER BY MODELO", colModelos);
    });
    for (int32_t m = 1; m <= colModelos.Count(); ++m) {
        std::string strModelo;
        op.step([&] { strModelo = valor(*colModelos.Item(m).toCollection(), 1); });
        // A new list for each model, held by pointer because it stays in m_colEjercicios after
        // this pass; the query results around it are dropped.
        auto colListaEjercicios = Collection::make();
        Collection colEjerciciosModelo;
        op.step([&] {
            objAlmacenamiento.booRecuperarDatosSQL(
                "SELECT DISTINCT EJERCICIO FROM NQ_MOD_EJ_PER WHERE MODELO = " +
                    literal(strModelo) + " ORDER BY EJERCICIO",
                colEjerciciosModelo);
        });
        for (int32_t e = 1; e <= colEjerciciosModelo.Count(); ++e) {
            std::string strEjercicio;
            op.step([&] {
                strEjercicio = valor(*colEjerciciosModelo.Item(e).toCollection(), 1);
                // The query's ascending order is kept here, and CargarListaEjercicios relies on it
                // when it takes the last entry as the latest exercise.
                colListaEjercicios->Add(strEjercicio);
            });
            auto colPeriodosEjercicio = Collection::make();
            Collection colTipos;
            op.step([&] {
                objAlmacenamiento.booRecuperarDatosSQL(
                    "SELECT DISTINCT TIPO_PERIODO FROM NQ_MOD_EJ_PER WHERE MODELO = " +
                        literal(strModelo) + " AND EJERCICIO = " + numeroSQL(strEjercicio),
                    colTipos);
            });
            for (int32_t t = 1; t <= colTipos.Count(); ++t) {
                std::string strSQL;
                op.step([&] {
                    // The kind is compared in capitals, so 'a' and 'A' are the same.
                    strSQL = strConsultaPeriodos(
                        text::UCase(valor(*colTipos.Item(t).toCollection(), 1)), strColumna);
                });
                // Only the annual, quarterly and monthly kinds have periods.
                if (strSQL.empty()) continue;
                Collection colFilas;
                op.step([&] {
                    // The texts are in the attached documents' database, not in the one passed in.
                    // Without it the step fails, colFilas stays empty and the kind adds no
                    // periods.
                    auto& bd = VARGLOBAL().objBD;
                    if (!bd) platform::raise(platform::err::ObjectVariableNotSet);
                    bd->booRecuperarDatosSQL(strSQL, colFilas);
                });
                for (int32_t p = 1; p <= colFilas.Count(); ++p)
                    op.step([&] {
                        Collection& fila = *colFilas.Item(p).toCollection();
                        auto entrada = Collection::make();
                        // The entry's "VALOR" is the text in the chosen language, not the table's
                        // VALOR column. That text is also the key in the list, so a second period
                        // with the same text is refused and the first one stays.
                        entrada->Add(valor(fila, 2), "ORDEN");
                        entrada->Add(valor(fila, 1), "VALOR");
                        colPeriodosEjercicio->Add(entrada, valor(fila, 1));
                    });
            }
            // The key has no separator: model 110 and exercise 2007 give "1102007", and
            // CargarListaPeriodos must build it the same way. The list is added even when empty,
            // so looking it up gives no periods rather than an error.
            op.step([&] { m_colPeriodos.Add(colPeriodosEjercicio, strModelo + strEjercicio); });
        }
        op.step([&] { m_colEjercicios.Add(colListaEjercicios, strModelo); });
    }
}

// All digits count, wherever they are: "110/111 Retenciones" gives "110111", and a text without
// digits gives an empty model, which the list loaders take as nothing to show.
std::string clsGestorPeriodos::strObtenerModelo(std::string& strConcepto) {
    std::string strModelo;
    platform::Operation op("Obtener modelo");
    op.step([&] {
        strConcepto = text::Trim(strConcepto);
        for (char c : strConcepto)
            if (c >= '0' && c <= '9') strModelo += c;
    });
    // After a failure the result is empty rather than the digits gathered so far.
    return op.ok() ? strModelo : std::string();
}

std::string clsGestorPeriodos::strModeloDocumento(clsDocumentoConceptos& objDocumento,
                                                  std::string& strConcepto,
                                                  const std::string& strModelo) {
    // With a single model the concept is neither read nor trimmed.
    return objDocumento.booVariosModelos ? strObtenerModelo(strConcepto) : strModelo;
}

// Adds to the concepts list without clearing it, unlike the other two loaders, so a caller that
// fills it again must empty it first.
void clsGestorPeriodos::CargarListaConceptos(clsDocumentoConceptos& objDocumento,
                                             ui::Form& frmCabecera, std::string& strConcepto) {
    platform::Operation op("Cargar lista conceptos");
    op.step([&] {
        Collection& colConceptos = *objDocumento.colConceptos;
        if (colConceptos.Count() < 1) return;
        ui::ComboBox& lista = cbo(frmCabecera, 0);
        int32_t lngSeleccion = 0;
        for (int32_t i = 1; i <= colConceptos.Count(); ++i) {
            // A copy, because strObtenerModelo trims its argument in place; the list has to show
            // the text as the document gives it.
            std::string strTexto = colConceptos.Item(i).toString();
            lista.AddItem(strTexto);
            const bool booCoincide =
                objDocumento.booVariosModelos
                    ? strObtenerModelo(strConcepto) == strObtenerModelo(strTexto)
                    : strTexto == strConcepto;
            // The search goes on after a match, so the last of several concepts with the same
            // model is selected. With none, the first entry is.
            if (booCoincide) lngSeleccion = lista.NewIndex();
        }
        lista.setListIndex(lngSeleccion);
    });
}

void clsGestorPeriodos::CargarListaEjercicios(clsDocumentoConceptos& objDocumento,
                                              ui::Form& frmCabecera, std::string& strEjercicio,
                                              std::string& strConcepto, std::string& strModelo) {
    platform::Operation op("Cargar lista ejercicios");
    op.step([&] {
        ui::ComboBox& lista = cbo(frmCabecera, 1);
        // Cleared before the checks, so that an unknown or empty model does not leave another
        // model's exercises on show.
        lista.Clear();
        const std::string strModeloLista = strModeloDocumento(objDocumento, strConcepto, strModelo);
        if (strModeloLista.empty()) return;
        const std::string strAñoActual = std::to_string(platform::now().year());
        // -1 means not found, since 0 is a valid position.
        int32_t lngGuardado = -1, lngActual = -1;
        // A model that was not loaded makes this lookup fail; the step ends with the list empty.
        Collection& colLista = *m_colEjercicios.Item(strModeloLista).toCollection();
        for (int32_t i = 1; i <= colLista.Count(); ++i) {
            const std::string strTexto = colLista.Item(i).toString();
            lista.AddItem(strTexto);
            if (strTexto == strEjercicio) lngGuardado = lista.NewIndex();
            if (strTexto == strAñoActual) lngActual = lista.NewIndex();
        }
        const int32_t lngCuenta = lista.ListCount();
        // A single exercise is selected whatever is stored. With 2006, 2007 and 2008 the stored
        // one wins, then the current year, then the last: a stored 1999 in 2007 selects 2007, and
        // in 2011 selects 2008.
        if (lngCuenta == 1)
            lista.setListIndex(0);
        else if (lngCuenta > 1)
            lista.setListIndex(lngGuardado >= 0 ? lngGuardado
                               : lngActual >= 0 ? lngActual
                                                : lngCuenta - 1);
    });
}

void clsGestorPeriodos::CargarListaPeriodos(clsDocumentoConceptos& objDocumento,
                                            ui::Form& frmCabecera, std::string& strPeriodo,
                                            std::string& strConcepto, std::string& strModelo,
                                            std::string& strEjercicio) {
    platform::Operation op("Cargar lista períodos");
    op.step([&] {
        ui::ComboBox& lista = cbo(frmCabecera, 2);
        lista.Clear();
        const std::string strModeloLista = strModeloDocumento(objDocumento, strConcepto, strModelo);
        if (strModeloLista.empty() || strEjercicio.empty()) return;
        int32_t lngSeleccion = 0;
        Collection& colLista = *m_colPeriodos.Item(strModeloLista + strEjercicio).toCollection();
        for (int32_t i = 1; i <= colLista.Count(); ++i) {
            Collection& entrada = *colLista.Item(i).toCollection();
            lista.AddItem(entrada.Item("VALOR").toString());
            const std::string strOrden = entrada.Item("ORDEN").toString();
            // The order number travels with the item so that MostrarValoresCombo can find the
            // period by number and not by its text.
            lista.setItemData(lista.NewIndex(), platform::Variant(strOrden).toLong());
            // Compared as text, so the stored period must be written just as ORDEN is; otherwise
            // the first period is selected.
            if (strOrden == strPeriodo) lngSeleccion = lista.NewIndex();
        }
        const int32_t lngCuenta = lista.ListCount();
        if (lngCuenta == 1)
            lista.setListIndex(0);
        else if (lngCuenta > 1)
            lista.setListIndex(lngSeleccion);
    });
}

// Selects in lists that are already filled and adds nothing. Each list has its own step, so
// trouble in one does not stop the others, and a value that is not found leaves the current
// selection alone.
void clsGestorPeriodos::MostrarValoresCombo(clsDocumentoConceptos& objDocumento,
                                            ui::Form& frmCabecera, std::string& strConcepto,
                                            std::string& strEjercicio, std::string& strPeriodo) {
    platform::Operation op("Mostrar valores combo");
    op.step([&] {
        ui::ComboBox& lista = cbo(frmCabecera, 0);
        for (int32_t i = 0; i < lista.ListCount(); ++i) {
            std::string strTexto = lista.List(i);
            const bool booCoincide =
                objDocumento.booVariosModelos
                    ? strObtenerModelo(strConcepto) == strObtenerModelo(strTexto)
                    : strTexto == strConcepto;
            if (booCoincide) {
                lista.setListIndex(i);
                // Stops at the first match, whereas CargarListaConceptos settles on the last.
                break;
            }
        }
    });
    op.step([&] {
        ui::ComboBox& lista = cbo(frmCabecera, 1);
        for (int32_t i = 0; i < lista.ListCount(); ++i)
            if (lista.List(i) == strEjercicio) {
                lista.setListIndex(i);
                break;
            }
    });
    op.step([&] {
        const std::string s = text::Trim(strPeriodo);
        bool booNumero = !s.empty();
        for (char c : s) booNumero = booNumero && std::isdigit(static_cast<unsigned char>(c));
        // Leaves only this step. Text that is not a plain number is turned away before the
        // conversion below, and the period stays as it was.
        if (!booNumero) return;
        const int32_t lngOrden = platform::Variant(s).toLong();
        ui::ComboBox& lista = cbo(frmCabecera, 2);
        for (int32_t i = 0; i < lista.ListCount(); ++i)
            if (lista.ItemData(i) == lngOrden) {
                lista.setListIndex(i);
                break;
            }
    });
}

}  // namespace attached
}  // namespace korva
