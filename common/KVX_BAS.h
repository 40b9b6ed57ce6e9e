#pragma once
// Queries into row collections and checks on database files.
//
// A row collection holds one row per record, in the order the database gives them; a row is
// a collection with one item per column, keyed by the column name upper-cased and trimmed,
// holding the value as text (Null as ""); on request each item is instead a pair {"NOMBRE",
// "VALOR"}. Rows may be keyed by the values of key columns, upper-cased, trimmed and joined by
// "_".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}
namespace korva::platform::ui {
class Form;
}

namespace korva::KVX_BAS {

// Empties `p_colDatos` and fills it with the rows of the SELECT `p_strSQL`: at most
// `p_lngMaxRegistros` rows when that is above 0; rows keyed by the columns named in
// `p_strCamposClave` (names separated by ",", blanks and empty names dropped); items as
// {"NOMBRE", "VALOR"} pairs with `p_booNombreValor`; the query read forward-only and
// read-only unless `p_booSnapshotCompleto`. A failure shows a box titled
// "Consulta Base Datos", ends the reading at the next row, and gives false. The values of
// `p_colParametros` are bound to the statement's "?" in order.
bool booConsultaBaseDatos(platform::db::Database& p_Dtb, platform::Collection& p_colDatos,
                          const std::string& p_strSQL, int32_t p_lngMaxRegistros,
                          const std::string& p_strCamposClave, bool p_booNombreValor,
                          bool p_booSnapshotCompleto,
                          const std::vector<platform::Variant>& p_colParametros = {});

// The same into a new collection; nullptr when the query failed (an empty result gives an
// empty collection). `p_varSinEfecto` is accepted and not read.
platform::CollectionPtr colConsultaDAO(platform::db::Database& p_Dtb, const std::string& p_strSQL,
                                       int32_t p_lngMaxRegistros = 0,
                                       const std::string& p_strCamposClave = {},
                                       const platform::Variant& p_varSinEfecto = {},
                                       bool p_booNombreValor = false,
                                       bool p_booSnapshotCompleto = false);

// Opens the file exclusively and read-only and tells whether it holds a table (kind 1) or a
// stored query (kind 2) of that name; any other kind gives false. A file that cannot be
// opened (missing, not a database, open elsewhere) shows a box titled
// "Comprobar Base de Datos" and gives false.
bool booComprobarBaseDatos(const std::string& p_strBD, int32_t p_lngTipo,
                           const std::string& p_strNombre);

// Whether the open database has a table / a stored query of that name (case aside); any
// failure gives false and shows nothing.
bool booExisteTabla(platform::db::Database& p_Dtb, const std::string& p_strNombre);
bool booExisteConsulta(platform::db::Database& p_Dtb, const std::string& p_strNombre);

// --- the enabled state of a window's controls, saved around a long piece of work ---
// The snapshot holds one unkeyed entry per control, in the window's control order: a
// collection with "NAME", "INDEX" (-1 outside a control array, and for a control without an
// enabled state) and "ENABLED". None of the three ever shows a message or fails: a control
// that cannot be read, found or set is passed over.

// Modes of EstablecerEstadoFormulario.
constexpr int32_t kEstadoHabilitar = 1;
constexpr int32_t kEstadoDeshabilitar = 2;
constexpr int32_t kEstadoGuardado = 3;

// Empties the snapshot and fills it from the window; with p_booDeshabilitar, then disables
// every control.
void GuardarEstadoFormulario(platform::ui::Form& p_frmFormulario, platform::Collection& p_colEstado,
                             bool p_booDeshabilitar);
// Gives every control of the snapshot its saved state.
void RecuperarEstadoFormulario(platform::ui::Form& p_frmFormulario,
                               platform::Collection& p_colEstado);
// Enables (1), disables (2) or restores (3) every control of the snapshot; any other mode
// changes nothing.
void EstablecerEstadoFormulario(platform::ui::Form& p_frmFormulario,
                                platform::Collection& p_colEstado, int32_t p_intModo);

}  // namespace korva::KVX_BAS
