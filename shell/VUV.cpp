#include "shell/VUV.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/db/collation.h"
#include "platform/fs/files.h"
#include "platform/fs/lock.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"

namespace korva::VUV {

namespace {

// How long a step of the copy may wait for a writer of the data database to finish.
constexpr int kEsperaMs = 5000;

struct Conexion {
    sqlite3* db = nullptr;
    ~Conexion() {
        if (db) sqlite3_close(db);
    }
};

bool booAbrir(const std::string& p_strFichero, int p_intModo, Conexion& p_con,
              std::string& p_strError) {
    if (sqlite3_open_v2(p_strFichero.c_str(), &p_con.db, p_intModo, nullptr) != SQLITE_OK) {
        p_strError = p_strFichero + ": " + (p_con.db ? sqlite3_errmsg(p_con.db) : "sin memoria");
        return false;
    }
    sqlite3_busy_timeout(p_con.db, kEsperaMs);
    return true;
}

// Copies every page of the origin into the destination in one step, so that the copy is
// one consistent state of the origin.
bool booCopiar(const std::string& p_strOrigen, const std::string& p_strDestino,
               std::string& p_strError) {
    Conexion origen, destino;
    if (!booAbrir(p_strOrigen, SQLITE_OPEN_READONLY, origen, p_strError)) return false;
    if (!booAbrir(p_strDestino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, destino, p_strError))
        return false;
    sqlite3_backup* copia = sqlite3_backup_init(destino.db, "main", origen.db, "main");
    if (!copia) {
        p_strError = sqlite3_errmsg(destino.db);
        return false;
    }
    int rc;
    for (int intento = 0;; ++intento) {
        rc = sqlite3_backup_step(copia, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || intento >= kEsperaMs / 100) break;
        sqlite3_sleep(100);
    }
    sqlite3_backup_finish(copia);
    if (rc != SQLITE_DONE) {
        p_strError = p_strOrigen + ": " + sqlite3_errstr(rc);
        return false;
    }
    // A damaged data database must not take the place of the last good archive: the copy
    // has to pass the database's own quick check.
    sqlite3_stmt* comprobacion = nullptr;
    bool booSana = false;
    platform::db::registerCollations(destino.db);  // the indexes are ordered by them
    if (sqlite3_prepare_v2(destino.db, "PRAGMA quick_check", -1, &comprobacion, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(comprobacion) == SQLITE_ROW) {
        const unsigned char* resultado = sqlite3_column_text(comprobacion, 0);
        booSana = resultado && std::string(reinterpret_cast<const char*>(resultado)) == "ok";
    }
    sqlite3_finalize(comprobacion);
    if (!booSana) {
        p_strError = p_strOrigen + ": la base de datos está dañada";
        return false;
    }
    return true;
}

}  // namespace

int CopiaAutomatica(const std::string& p_strFicheroINI, std::string& p_strError) {
    namespace text = platform::text;
    p_strError.clear();
    if (text::UCase(platform::ini::readString(p_strFicheroINI, "VUV", "Activa", "S")) == "N")
        return kCopiado;
    const std::string archivo = platform::ini::readString(p_strFicheroINI, "VUV", "ArchivoVUV", "");
    const std::string bd = platform::ini::readString(p_strFicheroINI, "VUV_AGREGAR", "Archivo", "");
    if (archivo.empty() || bd.empty()) {
        p_strError = p_strFicheroINI + ": faltan [VUV] ArchivoVUV o [VUV_AGREGAR] Archivo";
        return kFallo;
    }
    // No data database yet (a first run): nothing to keep.
    if (!platform::fs::fileExists(bd)) return kCopiado;

    // The same sidecar lock as every open of the database: a shared hold, refused while a
    // restore or a version update holds the database exclusively.
    platform::fs::FileLock acceso;
    if (!acceso.tryLock(bd + ".ldb", false, true)) {
        p_strError = bd + ": en uso exclusivo";
        return kOcupado;
    }

    // The copy is made beside the archive and takes its place only when complete.
    const std::string trabajo = archivo + ".~" + std::to_string(::getpid());
    std::remove(trabajo.c_str());
    bool ok = booCopiar(bd, trabajo, p_strError);
    struct stat st {};
    if (ok && ::stat(bd.c_str(), &st) == 0) ::chmod(trabajo.c_str(), st.st_mode & 0666);
    if (ok && std::rename(trabajo.c_str(), archivo.c_str()) != 0) {
        p_strError = archivo + ": no se puede sustituir";
        ok = false;
    }
    if (!ok) std::remove(trabajo.c_str());
    for (const char* resto : {"-journal", "-wal", "-shm"}) std::remove((trabajo + resto).c_str());
    return ok ? kCopiado : kFallo;
}

}  // namespace korva::VUV
