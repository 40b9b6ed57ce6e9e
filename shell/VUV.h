#pragma once
// The automatic backup helper that the start-up runs before it opens any database: it
// copies the data database ([VUV_AGREGAR] Archivo of the settings file) into the archive
// ([VUV] ArchivoVUV), a database file of its own, taken consistently with the database
// engine's online backup while other programs may read or write the data database. The
// archive is replaced only by a complete copy. [VUV] Activa = "N" switches it off.
//
// The copies of earlier starts are kept as generations ("….VUV.1" the one before, up to
// [VUV] Generaciones copies in all, default 5); a copy that lost every row of a table the
// last archive had keeps that archive apart as "….VUV.conservada". While the data database
// is unchanged since the last good copy (its state is kept in "….VUV.huella") no new copy
// is made. When no other program holds the data, the work copies that killed runs left
// behind are removed first.
#include <string>

namespace korva::VUV {

// Exit codes of the helper.
enum Resultado : int {
    kCopiado = 0,     // the archive holds a fresh copy, or there was nothing to copy yet
    kFallo = 1,       // the copy failed; the previous archive is unchanged
    kArgumentos = 2,  // not called with exactly one settings file
    kOcupado = 3,     // the data database is held exclusively (a restore or an update)
};

// One run with the settings file's path; the reason of a failure goes to `p_strError`.
int CopiaAutomatica(const std::string& p_strFicheroINI, std::string& p_strError);

}  // namespace korva::VUV
