/*
 * Moves one tax id to another in steps whose order matters. The tables in colTablas decide whether
 * the new id is free: if so, its person row is deleted; if not, the user is asked when that person
 * has a name. The UPDATE is then tried, and a refusal for want of a person row leads to a copy and
 * a second try. The import mark moves last, before the commit. The caller fills in the public name
 * and message strings beforehand.
 */
#include "desk/declarants/clsModNifPublica.h"

#include <vector>

#include "common/KVX_BAS.h"
#include "intake/clsGestorMarImpQM.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace desk {

namespace db = platform::db;
namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::RuntimeError;
using platform::Variant;

namespace {

// Whether a query with bound values returns a row.
bool booHayFilas(db::Database& p_Dtb, const std::string& p_strSQL,
                 const std::vector<Variant>& p_params) {
    auto rs = p_Dtb.OpenRecordset(p_strSQL, db::dbOpenForwardOnly, db::dbReadOnly, p_params);
    const bool hay = !rs->IsEOF();
    rs->Close();
    return hay;
}

}  // namespace

clsModNifPublica::clsModNifPublica() : colTablas(Collection::make()) {}

bool clsModNifPublica::booAgregarTabla(const std::string& p_strTabla,
                                       const std::string& p_strCampoNif) {
    platform::Operation op("Agregar Tabla");
    op.step([&] {
        auto registro = Collection::make();
        registro->Add(Variant(p_strTabla), "TABLA");
        registro->Add(Variant(p_strCampoNif), "CAMPO");
        // Added without a key, so registrations are told apart by position: the first is item 1.
        colTablas->Add(Variant(registro));
    });
    return op.ok();
}

std::string clsModNifPublica::strNombrePersona(db::Database& p_Dtb, const std::string& p_strNif) {
    Collection filas;
    const std::string sql = "SELECT " + db::sqlName(strCampoNombrePersonas) + " FROM " +
                            db::sqlName(strTablaPersonas) + " WHERE " +
                            db::sqlName(strCampoNifPersonas) + " = " + db::sqlText(p_strNif);
    // A failed query and an empty result give the same "" as a blank name, and booModificacionNif
    // then puts no question.
    if (!KVX_BAS::booConsultaBaseDatos(p_Dtb, filas, sql, 0, "", false, false) ||
        filas.Count() == 0)
        return {};
    auto fila = filas.Item(1).toCollection();
    return fila->Count() == 0 ? std::string() : text::Trim(fila->Item(1).toString());
}

bool clsModNifPublica::booCopiarPersona(db::Database& p_Dtb, const std::string& p_strNif,
                                        const std::string& p_strNifNuevo) {
    auto rs = p_Dtb.OpenRecordset("SELECT * FROM " + db::sqlName(strTablaPersonas) + " WHERE " +
                                      db::sqlName(strCampoNifPersonas) + " = ?",
                                  db::dbOpenSnapshot, 0, {Variant(p_strNif)});
    if (rs->IsEOF()) return false;
    std::string columnas, marcas;
    std::vector<Variant> valores;
    // The three lists grow in step, so the nth ? gets the nth value: with NIF and NOMBRE they hold
    // two names, "?,?" and two values.
    for (int32_t i = 0; i < rs->FieldCount(); ++i) {
        const std::string nombre = rs->Fields(i).Name();
        const Variant valor = rs->Value(i);
        if (!columnas.empty()) {
            columnas += ",";
            marcas += ",";
        }
        columnas += db::sqlName(nombre);
        marcas += "?";
        // The field name is upper-cased but strCampoNifPersonas is not: given as "Nif" it would
        // match no field, and the copy would keep the old id.
        if (text::UCase(text::Trim(nombre)) == strCampoNifPersonas)
            valores.emplace_back(p_strNifNuevo);
        else if (valor.isNull() || valor.toString().empty())
            valores.push_back(Variant::null());
        else
            valores.push_back(valor);
    }
    rs->Close();
    p_Dtb.Execute("INSERT INTO " + db::sqlName(strTablaPersonas) + " (" + columnas + ") VALUES (" +
                      marcas + ")",
                  valores);
    return true;
}

bool clsModNifPublica::booDuplicarRegistro(db::Database& p_Dtb, const std::string& p_strNif,
                                           const std::string& p_strNifNuevo) {
    platform::Operation op("");
    bool copiado = false;
    // copiado stays false when there is no row to copy, a case that op.ok() alone would report as
    // success.
    op.step([&] { copiado = booCopiarPersona(p_Dtb, p_strNif, p_strNifNuevo); });
    return op.ok() && copiado;
}

bool clsModNifPublica::booModificacionNif(
    const std::string& p_strTabla, const std::string& p_strCampo,
    const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
    const std::string& p_strNifNuevo, db::Database& p_Dtb, std::string& p_strMensaje,
    const std::string& p_strCampoOpcional, Variant& p_varValor,
    const std::string& p_strCampoMarcaError, const Variant& p_varValorErrorNif,
    bool& p_booExistente) {
    p_strMensaje.clear();
    p_booExistente = false;
    const bool booOpcional = !text::Trim(p_strCampoOpcional).empty();
    const bool booMarca = !text::Trim(p_strCampoMarcaError).empty();
    try {
        // A return or exception before commit() leaves this scope uncommitted, which undoes the
        // work done so far.
        db::Transaction transaccion(p_Dtb);

        bool booEnUso = false;
        // One hit settles it, so the search stops at the first table that holds the new id.
        for (auto& registro : *colTablas) {
            auto r = registro.toCollection();
            if (booHayFilas(p_Dtb,
                            "SELECT " + db::sqlName(r->Item("CAMPO").toString()) + " FROM " +
                                db::sqlName(r->Item("TABLA").toString()) + " WHERE " +
                                db::sqlName(r->Item("CAMPO").toString()) + " = ?",
                            {Variant(p_strNifNuevo)})) {
                booEnUso = true;
                break;
            }
        }

        // The leftover has to go before the UPDATE: with it in place the new id would already have
        // a person, no copy would be made, and the declarant would take on the leftover's data.
        if (!booEnUso) {
            // A person left under the new id that is no declarant.
            p_Dtb.Execute("DELETE FROM " + db::sqlName(strTablaPersonas) + " WHERE " +
                              db::sqlName(strCampoNifPersonas) + " = ?",
                          {Variant(p_strNifNuevo)});
        } else {
            const std::string nombre = strNombrePersona(p_Dtb, p_strNifNuevo);
            // Without a name the question is skipped and p_booExistente stays false; the UPDATE
            // still runs, and the table's key decides.
            if (!nombre.empty()) {
                const std::string pregunta = strMSG_NifCoincidente + "\r\n\r\n" + p_strNifNuevo +
                                             " - " + nombre + "\r\n\r\n" + strMSG_DeseaContinuar;
                // Yes does not guarantee success: moving 11111111H to 22222222J when both are
                // declarants still ends below in DuplicateKey.
                if (ui::MsgBox(pregunta, ui::vbYesNoCancel | ui::vbQuestion,
                               "Oskariko Valdo Konseria") != ui::vbYes)
                    return false;
                p_booExistente = true;
            }
        }

        std::string cambio =
            "UPDATE " + db::sqlName(p_strTabla) + " SET " + db::sqlName(p_strCampo) + " = ?";
        std::vector<Variant> valores{Variant(p_strNifNuevo)};
        // The mark is cleared only if a row with the old id, and the optional value if given,
        // holds p_varValorErrorNif. The added "= NULL" takes no bound value, so valores keeps its
        // order.
        if (booMarca) {
            std::string consulta = "SELECT " + db::sqlName(p_strCampo) + " FROM " +
                                   db::sqlName(p_strTabla) + " WHERE " + db::sqlName(p_strCampo) +
                                   " = ? AND " + db::sqlName(p_strCampoMarcaError) + " = ?";
            std::vector<Variant> params{Variant(p_strNifAnterior), p_varValorErrorNif};
            if (booOpcional) {
                consulta += " AND " + db::sqlName(p_strCampoOpcional) + " = ?";
                params.push_back(p_varValor);
            }
            if (booHayFilas(p_Dtb, consulta, params))
                cambio += ", " + db::sqlName(p_strCampoMarcaError) + " = NULL";
        }
        // valores must follow the order of the ? marks: the new id for SET, the old id for WHERE,
        // then the optional value.
        cambio += " WHERE " + db::sqlName(p_strCampo) + " = ?";
        valores.emplace_back(p_strNifAnterior);
        if (booOpcional) {
            cambio += " AND " + db::sqlName(p_strCampoOpcional) + " = ?";
            valores.push_back(p_varValor);
        }

        try {
            p_Dtb.Execute(cambio, valores);
        } catch (const RuntimeError& e) {
            if (e.number() == db::jet::DuplicateKey) {
                p_strMensaje = p_strMensajeDup;
                return false;
            }
            // Just the missing person row is mended here; other errors go to the outer catch,
            // which returns their description.
            if (e.number() != db::jet::RelatedRecordRequired) throw;
            // The persons table has no row for the new id: the old id's row is copied.
            if (!booDuplicarRegistro(p_Dtb, p_strNifAnterior, p_strNifNuevo)) return false;
            // The same text and values serve again now that the person row exists. A second key or
            // relation error returns false with p_strMensaje still empty.
            try {
                p_Dtb.Execute(cambio, valores);
            } catch (const RuntimeError& e2) {
                if (e2.number() == db::jet::DuplicateKey ||
                    e2.number() == db::jet::RelatedRecordRequired)
                    return false;
                throw;
            }
        }
        if (p_Dtb.RecordsAffected() == 0) {
            // Nothing carried the old id: no change was made, and that is not a success.
            p_strMensaje = strMSG_NifNoEncontrado;
            return false;
        }
        // The import marks of the old id follow it.
        if (p_Dtb.FindTableDef("MARCAS_IMPORTACION")) {
            clsGestorMarImpQM marcas;
            // An old id without a mark skips the move. Otherwise the old mark must come off and
            // the new one go on; if either fails, the raise reaches the outer catch and the UPDATE
            // is undone too.
            if (marcas.booMarcado(p_strNifAnterior, p_Dtb) &&
                !(marcas.booDesMarcar(p_strNifAnterior, p_Dtb, false) &&
                  marcas.booMarcar(p_strNifNuevo, p_Dtb)))
                platform::raise(platform::err::InvalidProcedureCall,
                                "No se pudo trasladar la marca de importación de '" +
                                    p_strNifAnterior + "' a '" + p_strNifNuevo + "'.");
        }
        transaccion.commit();
        return true;
    } catch (const RuntimeError& e) {
        p_strMensaje = e.description();
    } catch (const std::exception& e) {
        p_strMensaje = e.what();
    }
    return false;
}

}  // namespace desk
}  // namespace korva
