/*
 * Creates, loads, saves, deletes, checks and totals the header record of a return, held in memory
 * as a collection of properties. The SQL is generated from the catalog and connection managers in
 * globals(), under the name DATOS_DEC110. booNueva, booBAS_MEM, booEliminar and Calcular receive
 * the return's own collection, while booMEM_BAS and booValidar expect a set that holds it under
 * "DEC110". Each method works inside an Operation, and the bool ones return whether it ended
 * without failure.
 */
#include "desk/declarants/clsDeclaracion.h"

#include <limits>

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "checks/clsListaErrores.h"
#include "desk/IVentanaPrincipal.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/actualizar_fila.h"
#include "platform/core/convert.h"
#include "platform/core/currency.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/transaction.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;

namespace {

constexpr const char* kObjeto = "DEC110";
constexpr const char* kAutoridad = "Oskariko Valdo Konseria";

// The caller's own object, held by the set without being owned by it.
Variant compartido(Collection& p_col) { return Variant(Collection::borrowed(p_col)); }

// "DEC110" first, then "DECLARANTE": the connection takes the tax id from the declarant.
CollectionPtr conjunto(Collection& p_colDeclaracion, Collection& p_colDeclarante) {
    // The set borrows both collections, so it must not outlive them; its users keep it in a local
    // variable. Values loaded through it land directly in the caller's return.
    auto set = Collection::make();
    set->Add(compartido(p_colDeclaracion), kObjeto);
    set->Add(compartido(p_colDeclarante), "DECLARANTE");
    return set;
}

void Asignar(Collection& p_obj, const char* p_strPropiedad, const Variant& p_valor) {
    platform::required(globals().objGestorObjetos)
        .AsignarValor(kObjeto, p_strPropiedad, p_valor, p_obj);
}

// The value of box `p_lngPartida` of the return, through the catalog's box index.
const Variant& Casilla(Collection& p_obj, int32_t p_lngPartida) {
    // The catalog gives an object and a property for the box number. Only the property is used, as
    // the caller already passes the object.
    std::string objeto, propiedad;
    if (!platform::required(globals().objGestorObjetos)
             .booObtenerObjetoyPropiedadPorPartida(p_lngPartida, objeto, propiedad))
        platform::raise(platform::err::InvalidProcedureCall,
                        "No existe la casilla " + std::to_string(p_lngPartida) + ".");
    return p_obj.Item(propiedad);
}

// Signed overflow is undefined in C++, so the sum is checked: 2147483647 + 1 raises Overflow and
// never wraps to a negative counter.
int32_t SumaEntera(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) platform::raise(platform::err::Overflow);
    return r;
}

// The largest recipients total the form's box holds: as many digits as the total is
// written with, and never more than a whole number holds.
int64_t MaximoTotalNum() {
    // Stays 0 when the catalog cannot give the length, and the limit is then the largest 32-bit
    // number.
    int32_t digitos = 0;
    platform::silently([&] {
        digitos = platform::required(globals().objGestorObjetos)
                      .lngLongitudSalida(kObjeto, "TOTAL_NUM");
    });
    int64_t maximo = std::numeric_limits<int32_t>::max();
    // Three digits give 1000 - 1 = 999, and nine give 999999999, which still fits in 32 bits. From
    // ten digits on, the power of ten would exceed the result type of TotalEntero, so the 32-bit
    // limit stands.
    if (digitos > 0 && digitos < 10) {
        maximo = 1;
        for (int32_t i = 0; i < digitos; ++i) maximo *= 10;
        --maximo;
    }
    return maximo;
}

// The recipients total of the boxes, added as they stand (a negative total is kept); only one
// whose size its box cannot hold is refused, with a message the user can act on, in the
// program's language.
int32_t TotalEntero(int64_t p_total) {
    const int64_t maximo = MaximoTotalNum();
    // The limit is never above the 32-bit maximum, so the cast loses nothing on either side of
    // zero.
    if (p_total >= -maximo && p_total <= maximo) return static_cast<int32_t>(p_total);
    const IVentanaPrincipal* ventana = ventanaPrincipal();
    // Without a main window to ask for the language, "C" is used. If the message comes back blank,
    // the line below falls back on the standard overflow text so that the error still says
    // something.
    std::string texto =
        QM480_MAIN::ObtenerMensaje("CLS", 21, ventana ? ventana->strIdioma() : "C").toString();
    if (text::Trim(texto).empty()) texto = platform::errorDescription(platform::err::Overflow);
    platform::raise(platform::err::Overflow, texto);
}

}  // namespace

bool clsDeclaracion::booNueva(Collection& p_colDatos) {
    Operation op("Declaración NUEVA");
    // Items are removed one by one, so the caller's collection object stays the same and other
    // holders of it see the new record.
    op.step([&] {
        while (p_colDatos.Count() > 0) p_colDatos.Remove(1);
    });
    op.step([&] {
        platform::required(globals().objGestorObjetos).booCrearObjeto(kObjeto, p_colDatos);
    });
    return op.ok();
}

bool clsDeclaracion::booBAS_MEM(Collection& p_colDatos, Collection& p_colDeclarante,
                                int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                                int32_t p_lngContador) {
    Operation op("(cabecera declaración) BAS->MEM");
    const std::string periodo = text::UCase(text::Trim(p_strPeriodo));
    if (!booNueva(p_colDatos)) op.failSilently();
    // Runs only if the record could be emptied, so loaded values are not mixed with leftovers.
    op.stepIfOk([&] {
        auto set = conjunto(p_colDatos, p_colDeclarante);
        // Without a period or a year there is no row to look for. The blank record stays and the
        // method still succeeds.
        if (periodo.empty() || p_lngEjercicio == 0) return;
        // These three values are the search key, together with the declarant's tax id, so they
        // must be in the record before the connection reads it.
        Asignar(p_colDatos, "EJERCICIO", Variant(p_lngEjercicio));
        Asignar(p_colDatos, "PERIODO", Variant(periodo));
        Asignar(p_colDatos, "CONTADOR", Variant(p_lngContador));
        VarGlobal& g = globals();
        if (!QM480_MAIN::booRecuperarDatosConexion(
                "DATOS_DEC110", *set, platform::required(g.objGestorConexSQL),
                platform::required(g.objGestorObjetos), g.objBDEscritura.get()))
            op.failSilently();
    });
    return op.ok();
}

bool clsDeclaracion::booMEM_BAS(Collection& p_colDatos, bool p_booAlta,
                                const std::string& p_strIdioma) {
    Operation op("(cabecera declaración) MEM->BAS");
    op.step([&] {
        VarGlobal& g = globals();
        auto& conex = platform::required(g.objGestorConexSQL);
        auto& objetos = platform::required(g.objGestorObjetos);
        auto& bd = platform::required(g.objBDEscritura);
        Collection& declaracion = *p_colDatos.Item(kObjeto).toCollection();

        // The counter is read and the row inserted in one transaction, so that two saves
        // cannot take the same counter.
        platform::db::Transaction transaccion(platform::required(bd.Dtb));
        Collection sql;
        bool generado = false;
        if (p_booAlta) {
            Collection filas;
            // The maximum is taken over the whole table, not per declarant or period. If it is 41
            // the new return gets 42; with no returns yet the text is empty, counts as 0, and the
            // first counter is 1.
            bd.booRecuperarDatosSQL("SELECT MAX(CONTADOR) FROM DECLARACION110", filas);
            std::string maximo;
            if (filas.Count() > 0) maximo = filas.Item(1).toCollection()->Item(1).toString();
            const int32_t ultimo = maximo.empty() ? 0 : Variant(maximo).toLong();
            // Assigned before the INSERT is generated, because the statement takes its values from
            // the record.
            Asignar(declaracion, "CONTADOR", Variant(SumaEntera(ultimo, 1)));
            generado = conex.booGenerarINSERT("DATOS_DEC110", p_colDatos, objetos, sql);
        } else {
            generado = conex.booGenerarUPDATE("DATOS_DEC110", p_colDatos, objetos, sql);
        }
        // Exactly one statement is expected. Leaving here skips the commit, so the save has no
        // effect.
        if (!generado || sql.Count() != 1) {
            op.failSilently();
            return;
        }
        // An UPDATE goes through booActualizarFila because meeting no row must count as a failed
        // save. Both calls turn off the interface's duplicate-key box, since message 2 is shown
        // for that case below.
        bool ok = p_booAlta
                      ? bd.booEjecutarSQL(sql.Item(1).toString(), true, false)
                      : booActualizarFila(bd, sql.Item(1).toString(), p_strIdioma, true, false);
        if (!ok && bd.booClaveDuplicada())
            platform::ui::MsgBox(QM480_MAIN::ObtenerMensaje("CLS", 2, p_strIdioma).toString(),
                                 platform::ui::vbInformation | platform::ui::vbOKOnly, kAutoridad);
        // A commit can fail too. The error becomes false here, so the method does not report a
        // save that was not completed.
        if (ok) ok = platform::silently([&] { transaccion.commit(); });
        if (!ok) op.failSilently();
    });
    return op.ok();
}

bool clsDeclaracion::booEliminar(Collection& p_colDatos, Collection& p_colDeclarante) {
    Operation op("(cabecera declaración) ELIMINAR");
    op.step([&] {
        VarGlobal& g = globals();
        auto set = conjunto(p_colDatos, p_colDeclarante);
        Collection sql;
        auto& bd = platform::required(g.objBDEscritura);
        // The order of the conditions matters: the SQL must exist before it runs, and the row
        // count means something only after it has run. A DELETE that meets no row fails like any
        // other error.
        if (!platform::required(g.objGestorConexSQL)
                 .booGenerarDELETE("DATOS_DEC110", *set, platform::required(g.objGestorObjetos),
                                   sql) ||
            sql.Count() != 1 || !bd.booEjecutarSQL(sql.Item(1).toString(), true, false) ||
            bd.lngRegistrosAfectados() == 0)
            op.failSilently();
    });
    return op.ok();
}

bool clsDeclaracion::booValidar(Collection& p_colDatos, std::string& p_strProp,
                                std::string& p_strIdioma) {
    Operation op("(Declaración) Validar");
    op.step([&] {
        VarGlobal& g = globals();
        auto lista = platform::required(g.objGestorErrores).objCrearListaErrores();
        auto& validaciones = platform::required(g.objGestorValidaciones);
        // The validation manager is shared, so its language is set before each check and does not
        // depend on the previous caller.
        validaciones.strIdioma = p_strIdioma;
        if (!validaciones.booValidarDeclaracion(*p_colDatos.Item(kObjeto).toCollection(),
                                                platform::required(lista))) {
            // The errors found are shown here, so the operation is then failed without a further
            // box.
            QM480_MAIN::MostrarError(*lista, p_strIdioma, kAutoridad, p_strProp);
            op.failSilently();
        }
    });
    return op.ok();
}

void clsDeclaracion::Calcular(Collection& p_colDatos) {
    Operation op("Calcular");
    std::string periodo;
    // These three figures have no place in the numbered boxes summed below, so each is added to
    // its own total separately.
    Variant actNum, actCant, actRet;
    op.step([&] {
        periodo = text::Trim(p_colDatos.Item("PERIODO").toString());
        actNum = p_colDatos.Item("RENDIM_ACT_NUM");
        actCant = p_colDatos.Item("RENDIM_ACT_CANT");
        actRet = p_colDatos.Item("RENDIM_ACT_RET");
    });
    op.step([&] {
        // The model follows from the last letter of the period, as in the period dialog: "03M"
        // gives 111, "1T" gives 110, and anything else a blank.
        const std::string ultimo = text::Right(periodo, 1);
        Asignar(p_colDatos, "MODELO", Variant(ultimo == "M" ? "111" : ultimo == "T" ? "110" : ""));
    });
    op.step([&] {
        // The sum is kept in 64 bits: eleven boxes and the activity count, each a 32-bit number,
        // cannot overflow it, and TotalEntero judges the result at the end.
        int64_t total = 0;
        for (int32_t i = 1; i <= 11; ++i) total += Casilla(p_colDatos, i).toLong();
        int32_t suma = 0;
        try {
            suma = TotalEntero(total + actNum.toLong());
        } catch (const platform::RuntimeError&) {
            // Replaces any total from an earlier calculation, which would no longer match the
            // boxes. The error then goes on to the step, so the user still gets its message.
            Asignar(p_colDatos, "TOTAL_NUM", Variant(int32_t{0}));  // no total it cannot hold
            throw;
        }
        Asignar(p_colDatos, "TOTAL_NUM", Variant(suma));
    });
    // Sums eleven consecutive boxes plus the activity figure. Starting at 12 it covers boxes 12 to
    // 22, and starting at 23 it covers 23 to 33. Currency keeps the cents exact.
    auto sumaImportes = [&](int32_t p_lngPrimera, const Variant& p_actividad,
                            const char* p_strTotal) {
        op.step([&] {
            Currency total;
            for (int32_t i = p_lngPrimera; i < p_lngPrimera + 11; ++i)
                total = total + Casilla(p_colDatos, i).toCurrency();
            Asignar(p_colDatos, p_strTotal, Variant(total + p_actividad.toCurrency()));
        });
    };
    sumaImportes(12, actCant, "TOTAL_CANT");
    sumaImportes(23, actRet, "TOTAL_RET");
    // Reads TOTAL_RET back from the record, so it must follow the step that writes it. For
    // example, 300.00 with a RECARGO of 15.00 and RETENCIONES of 20.00 gives 335.00.
    op.step([&] {
        const Currency deuda = p_colDatos.Item("TOTAL_RET").toCurrency() +
                               p_colDatos.Item("RECARGO").toCurrency() +
                               p_colDatos.Item("RETENCIONES").toCurrency();
        Asignar(p_colDatos, "DEUDA_TRIB", Variant(deuda));
    });
    op.step([&] {
        // Both marks go back to "N" on each calculation, whatever they held, so a value meant to
        // last has to be set after calling Calcular.
        Asignar(p_colDatos, "DEUDA", Variant("N"));
        Asignar(p_colDatos, "APLAZAMIENTO", Variant("N"));
    });
}

}  // namespace desk
}  // namespace korva
