// The import marks table and the marks file.
#include "intake/clsGestorMarImpQM.h"

#include <exception>

#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/fs/files.h"
#include "platform/ini/ini.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Keeps the marks in a one-column table through parameterised SQL and copies them to a text file.
// Marking, unmarking and asking share one path: the identifier is normalised, a blank one is
// answered at once, and the rest runs in steps of a platform::Operation. Statements sent through
// booEjecutarSQL report failure only by their result, while an exception caught by a step shows a
// box titled with the operation's name. booComprobarBD has to succeed on a database before the
// others can count on the table.
inline namespace intake {

namespace db = platform::db;
namespace ui = platform::ui;
using platform::Variant;

namespace {

// Keep both names trimmed and in capitals: booComprobarBD compares them with names that
// normalizado has already converted. They are joined into the SQL text because a parameter can
// stand for a value but not for a table or column.
const char* const kTabla = "MARCAS_IMPORTACION";
const char* const kCampo = "IDENTIFICADOR";

// Works on a copy, so the caller's text stays as it was: "  b1234567x " gives "B1234567X". Text
// made only of blanks gives an empty string, which the callers test for.
std::string normalizado(const std::string& p_strIdentificador) {
    return platform::text::UCase(platform::text::Trim(p_strIdentificador));
}

}  // namespace

bool clsGestorMarImpQM::booEjecutarSQL(db::Database& p_Dtb, const std::string& p_strSQL,
                                       const std::vector<Variant>& p_params) {
    // The exception stops here, so the step around the call sees no failure and shows no box. The
    // caller must look at the result.
    try {
        p_Dtb.Execute(p_strSQL, p_params);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void clsGestorMarImpQM::EscribirValorINI(const std::string& p_strFichero,
                                         const std::string& p_strSeccion,
                                         const std::string& p_strClave,
                                         const std::string& p_strValor) {
    platform::silently(
        [&] { platform::ini::writeString(p_strFichero, p_strSeccion, p_strClave, p_strValor); });
}

bool clsGestorMarImpQM::booMarcar(const std::string& p_strIdentificador, db::Database& p_Dtb) {
    const std::string id = normalizado(p_strIdentificador);
    if (id.empty()) return true;
    bool ok = false;
    platform::Operation op("booMarcar");
    op.step([&] {
        // The old mark and the new one go together: a failed insert keeps the old mark.
        db::Transaction transaccion(p_Dtb);
        // The delete clears every row equal to the identifier, so one row is left even if there
        // were duplicates. The insert runs only when the delete worked.
        ok = booEjecutarSQL(p_Dtb,
                            std::string("DELETE FROM ") + kTabla + " WHERE " + kCampo + " = ?",
                            {Variant(id)}) &&
             booEjecutarSQL(p_Dtb,
                            std::string("INSERT INTO ") + kTabla + " (" + kCampo + ") VALUES (?)",
                            {Variant(id)});
        // Without this commit the transaction is undone when it goes out of scope, and the deleted
        // mark comes back.
        if (ok) transaccion.commit();
    });
    // Both tests are needed: ok is already true if the commit itself throws, and only op knows of
    // that failure.
    return op.ok() && ok;
}

bool clsGestorMarImpQM::booDesMarcar(const std::string& p_strIdentificador, db::Database& p_Dtb,
                                     bool p_booTodosLosQueComiencenPor) {
    const std::string id = normalizado(p_strIdentificador);
    // This guard matters most with the prefix flag: an empty prefix has length 0 and would match
    // every row that is not null.
    if (id.empty()) return true;
    bool ok = false;
    platform::Operation op("booDesMarcar");
    op.step([&] {
        // With "b12" the SQL compares the first 3 characters of each row with "B12": B12, B123 and
        // B12% go, B1_3 and C12 stay. The collation makes the comparison ignore case.
        if (p_booTodosLosQueComiencenPor) {
            // The prefix is compared as text: "%" and "_" in it are plain characters.
            ok = booEjecutarSQL(p_Dtb,
                                std::string("DELETE FROM ") + kTabla + " WHERE substr(" + kCampo +
                                    ", 1, ?) = ? COLLATE NOCASE_ES",
                                {Variant(platform::text::Len(id)), Variant(id)});
        } else {
            // Finding no row to delete is still a success.
            ok = booEjecutarSQL(p_Dtb,
                                std::string("DELETE FROM ") + kTabla + " WHERE " + kCampo + " = ?",
                                {Variant(id)});
        }
    });
    return op.ok() && ok;
}

bool clsGestorMarImpQM::booMarcado(const std::string& p_strIdentificador, db::Database& p_Dtb) {
    const std::string id = normalizado(p_strIdentificador);
    if (id.empty()) return false;
    bool marcado = false;
    platform::Operation op("booMarcado");
    db::RecordsetPtr rs;
    op.step([&] {
        rs = p_Dtb.OpenRecordset(
            std::string("SELECT ") + kCampo + " FROM " + kTabla + " WHERE " + kCampo + " = ?",
            db::dbOpenSnapshot, db::dbReadOnly | db::dbForwardOnly, {Variant(id)});
    });
    // Still null when the query failed; the failure is already recorded in op.
    if (!rs) return false;
    // One row is enough for a yes, so duplicates do not matter.
    op.step([&] { marcado = !rs->IsEOF(); });
    op.step([&] { rs->Close(); });
    return marcado;
}

bool clsGestorMarImpQM::booComprobarBD(db::Database& p_Dtb) {
    bool tabla = false;
    bool campo = false;
    std::string nombreTabla;
    platform::Operation op("booComprobarBD");
    op.step([&] {
        for (const auto& nombre : p_Dtb.TableNames()) {
            // A table created as "marcas_importacion" counts as found. Its real spelling is kept
            // for the DROP statement.
            if (normalizado(nombre) != kTabla) continue;
            tabla = true;
            nombreTabla = nombre;
            for (const auto& f : p_Dtb.TableDefs(nombre).Fields) {
                if (normalizado(f.Name) == kCampo) {
                    campo = true;
                    break;
                }
            }
            break;
        }
    });
    // If the definitions could not be read, nothing is dropped or created on the strength of a
    // half-finished search.
    if (!op.ok()) return false;
    if (tabla && campo) return true;
    if (tabla) {
        // Dropping the table loses every mark it holds: the question says so, and No is the
        // default answer.
        const std::string pregunta = std::string("Ya existe la tabla '") + kTabla +
                                     "' ¿Desea eliminarla?\n\n" +
                                     "Se perderán todos los datos que contiene.";
        if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) !=
            ui::vbYes)
            return false;
        if (!booEjecutarSQL(p_Dtb, "DROP TABLE [" + nombreTabla + "]")) {
            ui::MsgBox(std::string("No se pudo eliminar la tabla existente '") + kTabla + "'.",
                       ui::vbInformation);
            return false;
        }
    }
    // Reached when the table was missing or has just been dropped, so the name is free.
    if (!booEjecutarSQL(p_Dtb,
                        std::string("CREATE TABLE ") + kTabla + " (" + kCampo + " TEXT(50))")) {
        ui::MsgBox("No se pudo crear la tabla de marcas de importación.", ui::vbInformation);
        return false;
    }
    return true;
}

bool clsGestorMarImpQM::booGenerarFicheroMarcas(db::Database& p_Dtb,
                                                const std::string& p_strFicheroMarcas,
                                                const std::string& p_strFicheroParametros) {
    platform::Operation op("booGenerarFicheroMarcas");
    db::RecordsetPtr rs;
    op.step([&] {
        rs = p_Dtb.OpenRecordset(
            std::string("SELECT ") + kCampo + " FROM " + kTabla + " ORDER BY " + kCampo,
            db::dbOpenSnapshot, db::dbReadOnly | db::dbForwardOnly);
    });
    if (!rs) return false;
    std::string bytes;
    op.step([&] {
        while (!rs->IsEOF()) {
            op.step([&] {
                const Variant v = rs->Value(0);
                // Null and blank rows give no line, but duplicates are kept. The order is that of
                // the stored text: "  abc " sorts before "A1" by its leading blanks, so ABC comes
                // out first.
                if (!v.isNull()) {
                    const std::string id = normalizado(v.toString());
                    if (!id.empty()) bytes += platform::text::toAnsi(id) + "\r\n";
                }
            });
            rs->MoveNext();
        }
    });
    // Runs for an empty table too, which replaces any old contents with an empty file.
    op.step([&] { platform::fs::writeBytes(p_strFicheroMarcas, bytes); });
    op.step([&] { rs->Close(); });
    // The parameter file names the marks file only after the file has been written without error.
    if (!op.ok()) return false;
    EscribirValorINI(p_strFicheroParametros, "KVO", "FicheroMarcasImportacion", p_strFicheroMarcas);
    return true;
}

}  // namespace intake
}  // namespace korva
