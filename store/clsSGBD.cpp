/*
 * Turns calls on a database into results, rows in collections and message boxes. A read goes from
 * booRecuperarDatos to its _Extendida form, which takes or builds a SELECT, opens it with
 * booConsulta and turns each record into a row with booObtenerValores. Most methods run their work
 * as steps of a titled Operation, and its ok() decides the result; a failed step is reported under
 * that title. booEjecutarSQL instead catches errors itself and keeps the last one, which
 * booClaveDuplicada reads afterwards.
 */
#include "store/clsSGBD.h"

#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Being inline, the namespace lets callers write korva::clsSGBD without naming store.
inline namespace store {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::RuntimeError;
using platform::Variant;
namespace db = platform::db;
namespace ui = platform::ui;
namespace text = platform::text;

namespace {

constexpr const char* kDesignTitle = "Comprobación del diseño de la Base de Datos";

// Turns a null database into a RuntimeError. Callers use it inside their try or step, so a missing
// connection is handled like any other failed statement.
db::Database& open(db::Database* p_Dtb) {
    if (!p_Dtb) platform::raise(platform::err::ObjectVariableNotSet);
    return *p_Dtb;
}

}  // namespace

// Repeats the open until it succeeds, the user declines to retry, or, with p_booSinMensajes, after
// the first failure. p_Dtb is assigned only on success, so a failed call leaves the caller's
// pointer as it was. vbDefaultButton2 makes Cancel the default answer.
bool clsSGBD::booAbrirBaseDatos(db::DatabasePtr& p_Dtb, const std::string& p_strBD,
                                bool p_booExclusivo, bool p_booSoloLectura, bool p_booSinMensajes) {
    for (;;) {
        try {
            p_Dtb = db::OpenDatabase(p_strBD, p_booExclusivo, p_booSoloLectura);
            return true;
        } catch (const RuntimeError& e) {
            if (p_booSinMensajes) return false;
            int32_t answer = ui::MsgBox(
                e.description(), ui::vbRetryCancel | ui::vbExclamation | ui::vbDefaultButton2,
                "Base de Datos");
            if (answer != ui::vbRetry) return false;
        }
    }
}

bool clsSGBD::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                             bool p_booMensajeSiDuplicado, db::Database* p_Dtb) {
    // Cleared before running, so the error and the row count describe this statement only. After a
    // failure the count stays 0.
    lngUltimoError = 0;
    strUltimoError.clear();
    lngRegistrosAfectados = 0;
    try {
        lngRegistrosAfectados = open(p_Dtb).Execute(p_strSQL);
        return true;
    } catch (const RuntimeError& e) {
        lngUltimoError = e.number();
        strUltimoError = db::errorText(e.number());
    }
    // A duplicate key needs both switches on to show a box, while other errors need only
    // p_booMensajeError. With true and false, a repeated key returns false without a box, and a
    // read-only database still shows one.
    if (p_booMensajeError && (p_booMensajeSiDuplicado || lngUltimoError != db::jet::DuplicateKey))
        ui::MsgBox(strUltimoError + "\r\n\r\n" + p_strSQL, ui::vbInformation,
                   "Error de grabación en Base de Datos ");
    return false;
}

// Refers to the last booEjecutarSQL. Failed reads do not touch lngUltimoError, so they neither set
// nor clear this answer.
bool clsSGBD::booClaveDuplicada() const { return lngUltimoError == db::jet::DuplicateKey; }

// Brackets each name and joins them with commas: A and B give [A],[B], and no names give an empty
// text. A failure also gives an empty text, not the part built so far.
std::string clsSGBD::strListaCampos(Collection& p_Nombres) {
    std::string list;
    Operation op("Lista Campos");
    op.step([&] {
        for (auto& name : p_Nombres) {
            if (!list.empty()) list += ",";
            list += '[';
            list += name.toString();
            list += ']';
        }
    });
    return op.ok() ? list : std::string();
}

std::string clsSGBD::strConstruirSELECT(Collection& p_Campos, Collection& p_Tablas,
                                        const std::string& p_strCondicion, Collection& p_Orden) {
    std::string sql;
    Operation op("Construir SELECT");
    op.step([&] {
        std::string fields = strListaCampos(p_Campos);
        std::string tables = "FROM " + strListaCampos(p_Tablas);
        // A condition of blanks only counts as none, because WHERE with nothing after it would not
        // be a valid statement.
        std::string where = text::Trim(p_strCondicion).empty() ? "" : "WHERE " + p_strCondicion;
        std::string order = p_Orden.Count() > 0 ? "ORDER BY " + strListaCampos(p_Orden) : "";
        // Trim removes only the outer blanks, so leaving out the condition but not the order
        // leaves two spaces before ORDER BY. DISTINCT makes equal rows come back once.
        sql = text::Trim("SELECT DISTINCT " + fields + " " + tables + " " + where + " " + order);
    });
    return op.ok() ? sql : std::string();
}

bool clsSGBD::booConsulta(db::Database* p_Dtb, const std::string& p_strSQL,
                          db::RecordsetPtr& p_rs) {
    Operation op("Consulta SQL");
    op.step([&] {
        // Forward-only: callers can go through the rows once with MoveNext and cannot go back. On
        // failure p_rs is not assigned, so the result must be checked before using it.
        p_rs = open(p_Dtb).OpenRecordset(p_strSQL, db::dbOpenSnapshot,
                                         db::dbForwardOnly | db::dbReadOnly);
    });
    return op.ok();
}

bool clsSGBD::booObtenerValores(db::Recordset& p_rs, Collection& p_Campos, Collection& p_Fila,
                                bool p_booIndexar) {
    return booObtenerValores_Extendida(p_rs, p_Campos, p_Fila, p_booIndexar);
}

bool clsSGBD::booObtenerValores_Extendida(db::Recordset& p_rs, Collection& p_Campos,
                                          Collection& p_Fila, bool p_booIndexar) {
    p_Fila.Clear();
    // Kept outside the try so that the failure message can name the field being read.
    std::string name;
    try {
        for (auto& field : p_Campos) {
            name = field.toString();
            Variant value = p_rs.Value(name);
            // Null becomes an empty text, so null and blank values cannot be told apart in the
            // row.
            std::string shown = value.isNull() ? std::string() : text::Trim(value.toString());
            // An empty key means the value is added without one and is reached by position.
            p_Fila.Add(std::move(shown), p_booIndexar ? name : std::string());
        }
        return true;
    } catch (const std::exception& e) {
        Operation("booObtenerValores '" + name + "'").fail(e.what());
        return false;
    }
}

bool clsSGBD::booRecuperarDatos_Extendida(db::Database* p_Dtb, Collection& p_Campos,
                                          Collection& p_Tablas, const std::string& p_strCondicion,
                                          Collection& p_Orden, Collection& p_Datos,
                                          const std::string& p_strSQL, bool p_booIndexar) {
    Operation op("booRecuperarDatos");
    // Emptied before anything can fail, so a failed read does not leave rows of an earlier one.
    op.step([&] { p_Datos.Clear(); });
    std::string sql = p_strSQL;
    // A given statement takes precedence; the field, table, condition and order arguments then
    // play no part in the SQL. An empty result from the builder means it failed, and the read
    // stops there.
    if (sql.empty()) sql = strConstruirSELECT(p_Campos, p_Tablas, p_strCondicion, p_Orden);
    if (sql.empty()) return false;
    db::RecordsetPtr rs;
    if (!booConsulta(p_Dtb, sql, rs)) return false;
    bool failed = false;
    op.step([&] {
        while (!failed && !rs->IsEOF()) {
            // With no fields given, the first row fills p_Campos with the recordset's column
            // names, and later rows reuse them. The caller's collection is changed, so reusing it
            // for another statement would ask for the old names. With no rows it stays empty.
            if (p_Campos.Count() == 0) {
                for (int32_t i = 0; i < rs->FieldCount(); ++i) p_Campos.Add(rs->FieldName(i));
            }
            auto row = Collection::make();
            if (booObtenerValores(*rs, p_Campos, *row, p_booIndexar)) {
                p_Datos.Add(row);
            } else {
                // Ends the loop and makes the call return false, but rows already added stay in
                // p_Datos, so callers must go by the result.
                failed = true;
            }
            rs->MoveNext();
        }
    });
    // A step of its own, so the recordset is closed even when reading the rows failed.
    op.step([&] { rs->Close(); });
    return op.ok() && !failed;
}

bool clsSGBD::booRecuperarDatos(db::Database* p_Dtb, Collection& p_Campos, Collection& p_Tablas,
                                const std::string& p_strCondicion, Collection& p_Orden,
                                Collection& p_Datos, const std::string& p_strSQL) {
    return booRecuperarDatos_Extendida(p_Dtb, p_Campos, p_Tablas, p_strCondicion, p_Orden, p_Datos,
                                       p_strSQL, false);
}

bool clsSGBD::booObtenerDatosQuery(db::Database* p_Dtb, const std::string& p_strNombreQuery,
                                   Collection& p_colParametrosQuery, Collection& p_colResultado) {
    Operation op("booObtenerDatosQuery");
    std::optional<db::QueryDef> query;
    db::RecordsetPtr rs;
    op.step([&] { query = open(p_Dtb).QueryDefs(p_strNombreQuery); });
    // Runs even if the query was not found, so the caller gets an empty result instead of old
    // rows. The stepIfOk calls below are skipped after a failure, which keeps query and rs from
    // being used before they are set.
    op.step([&] { p_colResultado.Clear(); });
    op.stepIfOk([&] {
        for (auto& item : p_colParametrosQuery) {
            CollectionPtr parameter = item.toCollection();
            query->SetParameter(parameter->Item("PARAMETRO").toString(), parameter->Item("VALOR"));
        }
    });
    op.stepIfOk(
        [&] { rs = query->OpenRecordset(db::dbOpenSnapshot, db::dbForwardOnly | db::dbReadOnly); });
    op.stepIfOk([&] {
        if (rs->RecordCount() <= 0) return;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            auto row = Collection::make();
            for (int32_t i = 0; i < rs->FieldCount(); ++i) {
                Variant value = rs->Value(i);
                // Values keep their blanks, unlike in booObtenerValores_Extendida, and are always
                // keyed by column name.
                row->Add(value.isNull() ? std::string() : value.toString(), rs->FieldName(i));
            }
            p_colResultado.Add(row);
        }
    });
    if (rs) op.step([&] { rs->Close(); });
    if (query) query->Close();
    return op.ok();
}

bool clsSGBD::booValidarDiseñoBaseDatos(db::Database* p_Dtb, Collection& p_Diseño) {
    bool valid = true;
    Operation op("Validación del diseño de la base de datos");
    op.step([&] {
        db::Database& database = open(p_Dtb);
        while (valid && p_Diseño.Count() > 0) {
            // Takes the entry before removing it from the list; the pointer keeps it alive for the
            // check. p_Diseño is used up from the front: with [V] failing ahead of [T], only [T]
            // is left.
            CollectionPtr item = p_Diseño.Item(1).toCollection();
            p_Diseño.Remove(1);
            valid = booComprobarDiseñoBaseDatos(database, *item);
        }
    });
    return op.ok() && valid;
}

bool clsSGBD::booComprobarDiseñoBaseDatos(db::Database& p_Dtb, Collection& p_Item) {
    std::string name = p_Item.Item("TABLA").toString();
    CollectionPtr columns = p_Item.Item("CAMPOS").toCollection();
    std::vector<db::FieldInfo> fields;
    std::string kind;
    // Tables are searched before queries. The kind found also fills in the wording of the missing
    // column message.
    if (auto table = p_Dtb.FindTableDef(name)) {
        fields = table->Fields;
        kind = "Tabla";
    } else if (auto query = p_Dtb.FindQueryDef(name)) {
        fields = query->Fields();
        kind = "consulta";
    } else {
        ui::MsgBox("No existe la tabla ni la consulta '" + name + "' en la base de datos.",
                   ui::vbInformation, kDesignTitle);
        return false;
    }
    // Uses up the column list in the same way and stops at the first missing name: of [A], [OTRO]
    // and [B], a missing [OTRO] is reported and [B] stays in the list unchecked.
    while (columns->Count() > 0) {
        std::string column = columns->Item(1).toString();
        columns->Remove(1);
        if (!db::findField(fields, column)) {
            ui::MsgBox("No existe el campo '" + column + "' en la " + kind + " '" + name +
                           "' de la base de datos.",
                       ui::vbInformation, kDesignTitle);
            return false;
        }
    }
    return true;
}

}  // namespace store
}  // namespace korva
