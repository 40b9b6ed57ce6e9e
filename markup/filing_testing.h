#pragma once
// Fixtures of the filing file's tests: definition tables, returns with their data and
// print-record files, and the reading of a written file.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "testing/support.h"

namespace korva::markup_testing {

// The columns of a definition table, for fixtures that write their own rows.
inline constexpr const char* kDefinicionColumnas =
    "(TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, CONTADOR TEXT, VALOR TEXT, OBJETO TEXT,"
    " PROPIEDAD TEXT, TRATABLE TEXT, IMPRIMIBLE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, TABLA TEXT,"
    " FTO TEXT, BILING TEXT, GENERABLE TEXT)";

// A row of a definition table: section, order, name, counter, value, flags, table, format.
struct Fila {
    const char* seccion;
    int orden;
    const char* nombre;
    const char* contador;
    const char* valor = "";
    const char* tratable = "N";
    const char* imprimible = "N";
    const char* tabla = "";
    const char* fto = "";
    const char* generable = "S";
};

// Creates the table in the database with the rows.
void crearDefinicion(platform::db::Database& p_Dtb, const std::string& p_strTabla,
                     const std::vector<Fila>& p_filas);

// A data collection from pairs of counter and value ("K_" + counter).
platform::CollectionPtr datos(const std::vector<std::pair<int, std::string>>& p_valores);

// A print-record file: a DOC record and one PAG record per group given, each followed by two
// CAM records.
std::string ficheroImpresos(const korva::testing::TempDir& p_dir, const std::string& p_strNombre,
                            const std::vector<std::string>& p_grupos);

// The lines of a file (ANSI, CR LF).
std::vector<std::string> lineas(const std::string& p_strFichero);

}  // namespace korva::markup_testing
