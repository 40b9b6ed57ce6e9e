/*
 * Runs SQL queries and copies the rows into collections of text, and tells whether a database
 * holds a given table or query. A row becomes a collection keyed by column name, stored under a
 * key built from the chosen columns. Work runs in steps of an Operation, whose ok() decides
 * whether reading goes on and what is returned. colConsultaDAO wraps booConsultaBaseDatos for
 * callers that want a new collection, and booComprobarBaseDatos opens a database by path before
 * asking the two existence checks.
 */
#include "common/KVX_BAS.h"

#include <vector>

#include "common/KVX_COL.h"
#include "common/KVX_STR.h"
#include "platform/db/recordset.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::KVX_BAS {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;
namespace db = platform::db;
namespace text = platform::text;

namespace {

// The key column names: split at ",", trimmed, empty names dropped from the last to the first.
std::vector<std::string> keyColumns(const std::string& list) {
    Collection pieces;
    KVX_STR::DescomponerCadena(list, ",", pieces, 0, true, false);
    // Removing an item moves the later ones down, so a forward walk would skip the next piece.
    // Positions start at 1: "A,,B" loses item 2 and leaves A and B.
    for (int32_t i = pieces.Count(); i >= 1; --i) {
        if (pieces.Item(i).toString().empty()) pieces.Remove(i);
    }
    std::vector<std::string> names;
    for (auto& piece : pieces) names.push_back(piece.toString());
    return names;
}

}  // namespace

// Returns false after a failed step, and rows added before the failure stay in p_colDatos. A limit
// of 0 or less reads to the end.
bool booConsultaBaseDatos(db::Database& p_Dtb, Collection& p_colDatos, const std::string& p_strSQL,
                          int32_t p_lngMaxRegistros, const std::string& p_strCamposClave,
                          bool p_booNombreValor, bool p_booSnapshotCompleto,
                          const std::vector<Variant>& p_colParametros) {
    Operation op("Consulta Base Datos");
    std::vector<std::string> keys;
    op.step([&] { keys = keyColumns(p_strCamposClave); });
    op.step([&] { KVX_COL::VaciarColeccion(&p_colDatos); });
    db::RecordsetPtr rs;
    op.step([&] {
        // The loop below goes through the rows once with MoveNext, so a forward-only, read-only
        // recordset is enough unless the caller asks for the full snapshot.
        rs = p_Dtb.OpenRecordset(p_strSQL, db::dbOpenSnapshot,
                                 p_booSnapshotCompleto ? 0 : db::dbForwardOnly | db::dbReadOnly,
                                 p_colParametros);
    });
    if (!rs) return false;
    std::vector<std::string> names;
    std::vector<Collection::PreparedKey> columnKeys;  // the same keys on every row
    bool distinct = false;  // no two columns under one key: the rows need not check theirs
    op.step([&] {
        for (int32_t i = 0; i < rs->FieldCount(); ++i) {
            // Names are trimmed and upper-cased, so two columns that differ just in case end up
            // under one key.
            names.push_back(text::UCase(text::Trim(rs->FieldName(i))));
            columnKeys.emplace_back(names.back());
        }
        // Tries the keys once in a scratch collection, so the rows can skip the check. If the step
        // fails before this point, distinct stays false.
        Collection probe;
        distinct = true;
        for (const auto& k : columnKeys) {
            if (probe.Exists(k.key())) {
                distinct = false;
                break;
            }
            probe.Add(Variant(), k);
        }
    });
    // A row's keys go into its key index when the row is first asked for one by key.
    auto add = [&](Collection& row, Variant value, const Collection::PreparedKey& k) {
        if (distinct)
            row.AddUnique(std::move(value), k);
        else
            row.Add(std::move(value), k);
    };
    int32_t count = 0;
    bool more = false;
    op.step([&] { more = !rs->IsEOF(); });
    while (op.ok() && more) {
        ++count;
        auto row = Collection::make();
        row->Reserve(static_cast<int32_t>(names.size()));
        op.step([&] {
            for (size_t i = 0; i < names.size(); ++i) {
                std::string shown = rs->Text(static_cast<int32_t>(i));
                // In this mode a column is stored as a pair, its name under NOMBRE and its text
                // under VALOR, instead of the bare text.
                if (p_booNombreValor) {
                    auto pair = Collection::make();
                    pair->Add(names[i], "NOMBRE");
                    pair->Add(std::move(shown), "VALOR");
                    add(*row, pair, columnKeys[i]);
                } else {
                    add(*row, std::move(shown), columnKeys[i]);
                }
            }
        });
        if (!op.ok()) break;  // a row whose columns were not all read is dropped
        // Values are trimmed, upper-cased and joined with "_": " ab " and "7" give "AB_7". An
        // empty first value adds no "_", so "" and "7" give "7". Without key columns the key stays
        // empty.
        std::string key;
        for (const auto& column : keys) {
            op.step([&] {
                std::string value = text::UCase(text::Trim(row->Item(column).toString()));
                if (!key.empty()) key += "_";
                key += value;
            });
        }
        op.step([&] { p_colDatos.Add(row, key); });
        // Tested before moving on, so no row past the limit is fetched: with a limit of 2 the loop
        // ends once the second row is stored.
        if (p_lngMaxRegistros > 0 && count == p_lngMaxRegistros) break;
        op.stepIfOk([&] {
            rs->MoveNext();
            more = !rs->IsEOF();
        });
    }
    // Closed outside the operation, so a failure here does not change the result.
    platform::silently([&] { rs->Close(); });
    return op.ok();
}

// Null means a failure, and rows read up to then are dropped with the collection. A query that
// finds nothing returns an empty collection. The unnamed parameter is ignored.
CollectionPtr colConsultaDAO(db::Database& p_Dtb, const std::string& p_strSQL,
                             int32_t p_lngMaxRegistros, const std::string& p_strCamposClave,
                             const Variant&, bool p_booNombreValor, bool p_booSnapshotCompleto) {
    CollectionPtr rows;
    Operation op("colConsultaDAO");
    op.step([&] { rows = Collection::make(); });
    if (!op.ok() ||
        !booConsultaBaseDatos(p_Dtb, *rows, p_strSQL, p_lngMaxRegistros, p_strCamposClave,
                              p_booNombreValor, p_booSnapshotCompleto))
        return nullptr;
    return rows;
}

// Type 1 looks for a table and type 2 for a query; other values give false. False also covers a
// database that could not be opened, so it does not prove that the name is absent.
bool booComprobarBaseDatos(const std::string& p_strBD, int32_t p_lngTipo,
                           const std::string& p_strNombre) {
    bool result = false;
    Operation op("Comprobar Base de Datos");
    db::DatabasePtr database;
    op.step([&] { database = db::OpenDatabase(p_strBD, true, true); });
    if (!database) return false;
    if (p_lngTipo == 1) result = booExisteTabla(*database, p_strNombre);
    if (p_lngTipo == 2) result = booExisteConsulta(*database, p_strNombre);
    platform::silently([&] { database->Close(); });
    return result;
}

bool booExisteTabla(db::Database& p_Dtb, const std::string& p_strNombre) {
    bool found = false;
    // A lookup that throws leaves found at false, so the caller sees the same answer as for a
    // missing table.
    platform::silently([&] { found = p_Dtb.FindTableDef(p_strNombre).has_value(); });
    return found;
}

bool booExisteConsulta(db::Database& p_Dtb, const std::string& p_strNombre) {
    bool found = false;
    platform::silently([&] { found = p_Dtb.FindQueryDef(p_strNombre).has_value(); });
    return found;
}

}  // namespace korva::KVX_BAS
