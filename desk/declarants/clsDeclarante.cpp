/*
 * Creates, loads, saves, deletes and validates a declarant, whose data is spread over two
 * connections, "DATOS_PERSONA" and "DATOS_DECLARANTE". The methods work on a collection object and
 * reach the databases, the object catalogue, the SQL builder and the validation manager through
 * globals(), which must be set up beforehand. Loading starts from a new object with defaults and
 * fills it from the person first and the declarant second. Saving and deleting build their main
 * SQL statements before opening a transaction, so both rows change together. Imports load through
 * an interface given by the caller and then have their province, activity and company-size values
 * completed.
 */
#include "desk/declarants/clsDeclarante.h"

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "checks/clsListaErrores.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/actualizar_fila.h"
#include "intake/clsGestorMarImpQM.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/recordset.h"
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
using platform::Operation;
using platform::Variant;
namespace text = platform::text;

namespace {

constexpr const char* kObjeto = "DECLARANTE";
// The title of the message boxes shown from here.
constexpr const char* kAutoridad = "Oskariko Valdo Konseria";

// A set that shares the declarant object under "DECLARANTE".
CollectionPtr conjunto(Collection& p_colDeclarante) {
    auto set = Collection::make();
    // The set holds the caller's own object, not a copy: what the builder writes into the
    // set's declarant lands in the caller's object.
    set->Add(Variant(Collection::borrowed(p_colDeclarante)), kObjeto);
    // The set borrows the object without owning it, so it must not be used after the caller's
    // object is gone.
    return set;
}

// Expects a set with an object under "DECLARANTE", as opposed to the methods that take the
// declarant object itself.
Collection& declarante(Collection& p_colDatos) { return *p_colDatos.Item(kObjeto).toCollection(); }

std::string strLeer(Collection& p_obj, const char* p_strPropiedad) {
    return p_obj.Item(p_strPropiedad).toString();
}

// Writes through the catalogue, which knows the property by its object and name, instead of
// replacing the collection's item directly.
void Asignar(Collection& p_obj, const char* p_strPropiedad, const Variant& p_valor) {
    platform::required(globals().objGestorObjetos)
        .AsignarValor(kObjeto, p_strPropiedad, p_valor, p_obj);
}

void MensajeInformativo(const char* p_strObjeto, int32_t p_lngCodigo,
                        const std::string& p_strIdioma) {
    platform::ui::MsgBox(
        QM480_MAIN::ObtenerMensaje(p_strObjeto, p_lngCodigo, p_strIdioma).toString(),
        platform::ui::vbInformation | platform::ui::vbOKOnly, kAutoridad);
}

}  // namespace

bool clsDeclarante::booNuevo(Collection& p_colDatos) {
    Operation op("NUEVO Declarante");
    // The collection counts from 1, so removing the first item until none is left empties it. The
    // defaults then go into an empty object, with nothing left over from an earlier declarant.
    op.step([&] {
        while (p_colDatos.Count() > 0) p_colDatos.Remove(1);
    });
    op.step([&] {
        platform::required(globals().objGestorObjetos).booCrearObjeto(kObjeto, p_colDatos);
    });
    return op.ok();
}

// Fills the new declarant from an existing one instead of from the defaults. Unlike the other
// overload, it does not empty p_colDatos first.
bool clsDeclarante::booNuevo(Collection& p_colDatos, Collection& p_colBase) {
    Operation op("NUEVO Declarante");
    op.step([&] {
        if (!platform::required(globals().objGestorObjetos)
                 .booCopiarObjeto(kObjeto, p_colBase, p_colDatos))
            op.failSilently();
    });
    return op.ok();
}

// The tax id is trimmed and put in upper case, so " 12345678z " loads "12345678Z". An empty one
// leaves the defaults in p_colDatos and succeeds.
bool clsDeclarante::booBAS_MEM(Collection& p_colDatos, const std::string& p_strNif) {
    Operation op("(declarante) BAS->MEM");
    const std::string nif = text::UCase(text::Trim(p_strNif));
    if (!booNuevo(p_colDatos)) op.failSilently();
    op.stepIfOk([&] {
        auto set = conjunto(p_colDatos);
        if (nif.empty()) return;
        // The recovery calls below get no key of their own, just the set, so the tax id has to be
        // in the object before them.
        Asignar(p_colDatos, "NIF", Variant(nif));
        VarGlobal& g = globals();
        bool ok = QM480_MAIN::booRecuperarDatosConexion(
            "DATOS_PERSONA", *set, platform::required(g.objGestorConexSQL),
            platform::required(g.objGestorObjetos), g.objBDEscritura.get());
        // The declarant's part is read when the person was found; if either is missing the load
        // fails.
        if (ok)
            ok = QM480_MAIN::booRecuperarDatosConexion("DATOS_DECLARANTE", *set,
                                                       *g.objGestorConexSQL, *g.objGestorObjetos,
                                                       g.objBDEscritura.get());
        if (!ok) op.failSilently();
    });
    return op.ok();
}

// Puts a new declarant into the caller's set and fills it from the connections named in
// p_colConexion, in their order. With an empty tax id nothing is read, but the completing step
// still runs on the default values.
bool clsDeclarante::booIMPORTACION_BAS_MEM(Collection& p_colDatos, const std::string& p_strNif,
                                           Collection& p_colConexion,
                                           clsInterfazAlmacDAO36& p_Interfaz, bool p_boo190,
                                           bool p_booIva, const std::string& p_strIdioma) {
    Operation op("(declarante) BAS->MEM");
    const std::string nif = text::UCase(text::Trim(p_strNif));
    auto nuevo = Collection::make();
    if (!booNuevo(*nuevo)) op.failSilently();
    op.stepIfOk([&] { p_colDatos.Add(Variant(nuevo), kObjeto); });
    op.stepIfOk([&] {
        if (nif.empty()) return;
        Asignar(*nuevo, "NIF", Variant(nif));
        VarGlobal& g = globals();
        // A connection that fails marks the operation as failed without ending the loop. The
        // completing step below is then left out.
        for (int32_t i = 1; i <= p_colConexion.Count(); ++i) {
            if (!QM480_MAIN::booRecuperarDatosConexion(p_colConexion.Item(i).toString(), p_colDatos,
                                                       platform::required(g.objGestorConexSQL),
                                                       platform::required(g.objGestorObjetos),
                                                       &p_Interfaz))
                op.failSilently();
        }
    });
    if (op.ok() && !booIMPORTACION_CompletarDatos(p_colDatos, p_boo190, p_booIva, p_strIdioma))
        op.failSilently();
    return op.ok();
}

// Brings imported values into the form this program stores. It changes the set's declarant in
// place.
bool clsDeclarante::booIMPORTACION_CompletarDatos(Collection& p_colDatos, bool p_boo190,
                                                  bool p_booIva, const std::string& p_strIdioma) {
    Operation op("");
    op.step([&] {
        VarGlobal& g = globals();
        Collection& obj = declarante(p_colDatos);
        auto provincias = platform::required(g.colListas).Item("PROVINCIAS").toCollection();
        int32_t codigo = obj.Item("PRO_COD").toLong();
        // Code 98 is handled like a missing code, so the province is looked for by its name.
        if (codigo == 98) codigo = 0;
        if (codigo != 0) {
            // The entries stand in code order: the code is the entry's position.
            Asignar(obj, "PROVINCIA", provincias->Item(codigo).toCollection()->Item("DES_CAS"));
        } else {
            // Without a code, the validation manager looks for the province name in the list. If
            // it is not recognised, the code is stored as 0 and the name stays as it came.
            bool booCorrecta = false;
            int32_t encontrado = 0;
            platform::required(g.objGestorValidaciones)
                .booValidarProvincia(provincias, strLeer(obj, "PROVINCIA"), booCorrecta,
                                     p_strIdioma, encontrado);
            if (booCorrecta) codigo = encontrado;
        }
        Asignar(obj, "PRO_COD", Variant(codigo));

        // Two forms of an all-zero activity are brought to the same pair, ACT_EPI "00000" and
        // ACT_CLA "0": an empty ACT_EPI with class "0", and an empty class with the six zeros
        // "000000". Other combinations stay as they are.
        std::string epi = strLeer(obj, "ACT_EPI");
        std::string cla = strLeer(obj, "ACT_CLA");
        bool cambio = false;
        if (epi.empty() && cla == "0") {
            epi = "00000";
            cambio = true;
        } else if (cla.empty() && epi == "000000") {
            cla = "0";
            epi = "00000";
            cambio = true;
        }
        if (cambio) {
            Asignar(obj, "ACT_EPI", Variant(epi));
            Asignar(obj, "ACT_CLA", Variant(cla));
        }

        // With p_boo190 the value is "N" whatever was imported. With p_booIva alone it is left
        // untouched.
        if (p_boo190) {
            Asignar(obj, "GRAN_EMPRESA", Variant("N"));
        } else if (!p_booIva) {
            // Here "G" becomes "S" and anything else "N". The step is meant for freshly read data:
            // run a second time, it would turn its own "S" into "N".
            const bool grande = text::Trim(strLeer(obj, "GRAN_EMPRESA")) == "G";
            Asignar(obj, "GRAN_EMPRESA", Variant(grande ? "S" : "N"));
        }
    });
    return op.ok();
}

// Writes the person's row and then the declarant's. With p_booAlta they are inserted, otherwise
// updated; p_booImportacion changes what happens when the person exists already. The result is
// true once the commit has succeeded, or when an import finds the person there.
bool clsDeclarante::booMEM_BAS(Collection& p_colDatos, bool p_booAlta,
                               const std::string& p_strIdioma, bool p_booImportacion) {
    Operation op("(Declarante) MEM->BAS");
    op.step([&] {
        VarGlobal& g = globals();
        auto& conex = platform::required(g.objGestorConexSQL);
        auto& objetos = platform::required(g.objGestorObjetos);
        auto& bd = platform::required(g.objBDEscritura);
        Collection& objDeclarante = declarante(p_colDatos);
        // The completed postal code is written into the caller's object, so the object and the row
        // agree after the save.
        if (objDeclarante.Exists("CP"))
            Asignar(objDeclarante, "CP",
                    Variant(strCompletarCodigoPostal(strLeer(objDeclarante, "CP"))));

        Collection sql;
        bool generado =
            p_booAlta ? conex.booGenerarINSERT("DATOS_PERSONA", p_colDatos, objetos, sql) &&
                            conex.booGenerarINSERT("DATOS_DECLARANTE", p_colDatos, objetos, sql)
                      : conex.booGenerarUPDATE("DATOS_PERSONA", p_colDatos, objetos, sql) &&
                            conex.booGenerarUPDATE("DATOS_DECLARANTE", p_colDatos, objetos, sql);
        // The builder adds its statements to sql in the order of the calls: 1 is the person, 2 the
        // declarant. The code below relies on those positions.
        if (!generado || sql.Count() != 2) {
            op.failSilently();
            return;
        }
        // Reads sql by reference, so it also finds the third statement that is added further down.
        auto sentencia = [&sql](int32_t i) { return sql.Item(i).toString(); };

        // Both rows are written together or not at all.
        platform::db::Transaction transaccion(platform::required(bd.Dtb));
        bool ok = true;
        if (!p_booAlta) {
            ok = booActualizarFila(bd, sentencia(1), p_strIdioma) &&
                 booActualizarFila(bd, sentencia(2), p_strIdioma);
        } else if (bd.booEjecutarSQL(sentencia(1), !p_booImportacion, false)) {
            // The person was new, so the declarant's row can follow.
            ok = bd.booEjecutarSQL(sentencia(2), true, true);
        } else if (p_booImportacion) {
            return;  // the person is there already: an import leaves it as it is
        } else if (!bd.booClaveDuplicada()) {
            // The person's insert failed for a reason other than an existing key, so there is
            // nothing to continue with.
            ok = false;
        } else if (!bd.booEjecutarSQL(sentencia(2), true, false)) {
            // The person existed and the declarant does too, so the new declarant is refused with
            // a message. booClaveDuplicada has to be asked before another statement runs, since it
            // is about the last one.
            if (bd.booClaveDuplicada()) MensajeInformativo("CLS", 3, p_strIdioma);
            ok = false;
        } else {
            // A person without a declarant row takes the new declarant's data.
            ok = conex.booGenerarUPDATE("DATOS_PERSONA", p_colDatos, objetos, sql) &&
                 sql.Count() == 3 && booActualizarFila(bd, sentencia(3), p_strIdioma);
        }
        // An error raised by the commit becomes a failed save here instead of leaving the method.
        if (ok) ok = platform::silently([&] { transaccion.commit(); });
        if (!ok) op.failSilently();
    });
    return op.ok();
}

// Deletes in the order returns, declarant, person, the reverse of the order in which they are
// saved, so a row goes before the one it belongs to.
bool clsDeclarante::booEliminar(Collection& p_colDatos) {
    Operation op("(Declarante) ELIMINAR");
    op.step([&] {
        VarGlobal& g = globals();
        auto& conex = platform::required(g.objGestorConexSQL);
        auto& objetos = platform::required(g.objGestorObjetos);
        auto& bd = platform::required(g.objBDEscritura);
        auto set = conjunto(p_colDatos);
        Collection sql;
        if (!conex.booGenerarDELETE("DATOS_DECLARANTE", *set, objetos, sql) ||
            !conex.booGenerarDELETE("DATOS_PERSONA", *set, objetos, sql) || sql.Count() != 2) {
            op.failSilently();
            return;
        }
        // Normalised as in booBAS_MEM, because the DELETE of the returns and the import mark use
        // this value directly and not a statement from the builder.
        const std::string nif = text::UCase(text::Trim(strLeer(p_colDatos, "NIF")));
        platform::db::Transaction transaccion(platform::required(bd.Dtb));
        // The returns go first, whether or not the design cascades the declarant's delete.
        transaccion.database().Execute("DELETE FROM DECLARACION110 WHERE NIF = ?", {Variant(nif)});
        bool ok = booActualizarFila(bd, sql.Item(1).toString(), {}, false, false) &&
                  bd.booEjecutarSQL(sql.Item(2).toString(), true, true);
        if (ok) {
            auto& dtb = platform::required(bd.Dtb);
            // A database without the marks table has no mark to remove. Where the table exists,
            // the mark is taken off before the commit, and a failure there shows its message and
            // leaves the deletion uncommitted.
            if (dtb.FindTableDef("MARCAS_IMPORTACION") &&
                !clsGestorMarImpQM().booDesMarcar(nif, dtb, false)) {
                op.fail("No se pudo quitar la marca de importación de '" + nif + "'.");
                return;
            }
            ok = platform::silently([&] { transaccion.commit(); });
        }
        if (!ok) op.failSilently();
    });
    return op.ok();
}

bool clsDeclarante::booValidar(Collection& p_colDatos, std::string& p_strProp,
                               std::string& p_strIdioma) {
    Operation op("(Declarante) Validar");
    op.step([&] {
        VarGlobal& g = globals();
        auto lista = platform::required(g.objGestorErrores).objCrearListaErrores();
        auto& validaciones = platform::required(g.objGestorValidaciones);
        // The validation manager is shared by the whole program, so its language is set before
        // each check and not taken from the previous user of it.
        validaciones.strIdioma = p_strIdioma;
        if (!validaciones.booValidarDeclarante(declarante(p_colDatos), platform::required(lista))) {
            // Shows the finding and hands back the name of its field in p_strProp. When the
            // declarant passes, p_strProp is not touched here.
            QM480_MAIN::MostrarError(*lista, p_strIdioma, kAutoridad, p_strProp);
            op.failSilently();
        }
    });
    return op.ok();
}

// Formats a code of one to four digits, such as "8001". An empty code, one of five or more
// characters and one with another character, such as "80A1", come back exactly as given, with
// their blanks.
std::string clsDeclarante::strCompletarCodigoPostal(const std::string& p_strCodigoPostal) {
    const std::string cp = text::Trim(p_strCodigoPostal);
    const int32_t largo = text::Len(cp);
    if (largo == 0 || largo >= 5) return p_strCodigoPostal;
    for (char c : cp)
        if (c < '0' || c > '9') return p_strCodigoPostal;
    return QM480_MAIN::strFormatearCodigoPostal(cp);
}

int32_t clsDeclarante::lngNumeroDeclaraciones(const std::string& p_strNif) {
    // Stays at -1 if the database is not there or the query fails, so a caller can tell "could not
    // count" from 0 returns.
    int32_t numero = -1;
    platform::silently([&] {
        auto& bd = platform::required(globals().objBDEscritura);
        auto rs = platform::required(bd.Dtb).OpenRecordset(
            "SELECT COUNT(*) FROM DECLARACION110 WHERE NIF = ?", platform::db::dbOpenSnapshot, 0,
            {Variant(text::UCase(text::Trim(p_strNif)))});
        numero = rs->Fields(0).Value().toLong();
    });
    return numero;
}

}  // namespace desk
}  // namespace korva
