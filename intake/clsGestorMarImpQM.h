#pragma once
// The import marks: the table MARCAS_IMPORTACION of the data database, one row per marked
// declarant's tax id, and the marks file that carries them to the print program (one
// identifier per line, ANSI, CR LF, in the table's order). Keeps no state between calls;
// every member works on the open data database given by its caller.
#include <string>
#include <vector>

#include "platform/core/variant.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace intake {

class clsGestorMarImpQM {
public:
    // Marks the identifier (trimmed, in capitals); a blank identifier is a success that
    // changes nothing. The old mark and the new one are written together or not at all.
    bool booMarcar(const std::string& p_strIdentificador, platform::db::Database& p_Dtb);
    // Removes the marks equal to the identifier or, with the flag, every mark that begins
    // with it (compared literally: no character of the identifier is a wildcard).
    bool booDesMarcar(const std::string& p_strIdentificador, platform::db::Database& p_Dtb,
                      bool p_booTodosLosQueComiencenPor);
    bool booMarcado(const std::string& p_strIdentificador, platform::db::Database& p_Dtb);
    // Makes sure the table exists with its column; a table of that name without the column
    // is dropped and made anew only when the user agrees to lose its rows.
    bool booComprobarBD(platform::db::Database& p_Dtb);
    // Writes the marks file and names it under [KVO] "FicheroMarcasImportacion" of the
    // run's parameter file.
    bool booGenerarFicheroMarcas(platform::db::Database& p_Dtb,
                                 const std::string& p_strFicheroMarcas,
                                 const std::string& p_strFicheroParametros);

private:
    // Runs one statement with fail-on-error; false on any failure, without a message.
    static bool booEjecutarSQL(platform::db::Database& p_Dtb, const std::string& p_strSQL,
                               const std::vector<platform::Variant>& p_params = {});
    static void EscribirValorINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                                 const std::string& p_strClave, const std::string& p_strValor);
};

}  // namespace intake
}  // namespace korva
