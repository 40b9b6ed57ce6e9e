// The attached documents' database of a user, in the data folder.
#include "attached/documents/base_documentos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "common/KVX_FIC.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace attached {
namespace base_documentos {

namespace db = platform::db;
namespace fs = platform::fs;
namespace ui = platform::ui;

namespace {

// How long the copy of an earlier version's documents and the bringing of the definitions
// wait for another program's write.
constexpr int kEsperaMs = 15000;
const char* const kTitulo = "Inicializar";

// The messages of these boxes ("CON" of the template), with the Spanish text for a template
// that cannot be read.
struct Texto {
    int32_t codigo;
    const char* defecto;
};
const Texto kSinCrear = {
    3, "No se puede crear la base de datos de los documentos adjuntos en la carpeta de datos:"};
const Texto kSinEscritura = {4, "falta el permiso de escritura."};
const Texto kSinPlantilla = {
    5, "No se puede leer la base de datos de los documentos adjuntos de la instalación:"};
const Texto kFaltaFichero = {6, "falta el fichero; vuelva a instalar el programa."};
const Texto kSinLectura = {7, "falta el permiso de lectura."};
const Texto kSinDefiniciones = {
    8, "No se pueden poner al día las definiciones de los documentos adjuntos:"};
const Texto kSinUso = {
    9, "No se puede usar la base de datos de los documentos adjuntos de la carpeta de datos:"};
const Texto kEnlace = {10,
                       "no es una carpeta ni un fichero, sino un enlace a otro lugar: pida a quien "
                       "administra la carpeta de datos que lo retire."};
const Texto kAjena = {11,
                      "no es una base de datos de los documentos adjuntos: pida a quien "
                      "administra la carpeta de datos que la retire."};

std::string texto(const std::string& p_strPlantilla, const Texto& p_Texto,
                  const std::string& p_strIdioma) {
    std::string r;
    platform::silently([&] {
        // Read where it stands, without a lock file beside it: the program folder is never
        // written.
        if (::access(p_strPlantilla.c_str(), R_OK) != 0) return;
        db::BareConnection bd(p_strPlantilla, db::BareConnection::ReadOnly);
        auto st = bd.prepare(std::string("SELECT ") + (p_strIdioma == "E" ? "TXT_EUS" : "TXT_CAS") +
                             " FROM MENSAJES WHERE OBJETO = 'CON' AND CODIGO = ?");
        st.bind(1, int64_t{p_Texto.codigo});
        if (st.step()) r = platform::text::Trim(st.columnText(0));
    });
    return r.empty() ? std::string(p_Texto.defecto) : r;
}

std::string carpetaDe(const std::string& p_strRuta) {
    const auto barra = p_strRuta.find_last_of('/');
    return barra == std::string::npos ? "." : barra == 0 ? "/" : p_strRuta.substr(0, barra);
}

// Whether the earlier version's database is the file of that name in the folder.
bool booMismoFichero(const std::string& p_strAnterior, const fs::FolderHandle& p_Carpeta) {
    struct stat sa {
    }, sb{};
    return ::stat(p_strAnterior.c_str(), &sa) == 0 &&
           ::fstatat(p_Carpeta.fd(), kNombre, &sb, AT_SYMLINK_NOFOLLOW) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether the database that an earlier version kept in the program folder holds documents
// and is this account's own: only then are they this account's to take over.
bool booAnteriorPropia(const std::string& p_strAnterior) {
    struct stat st {};
    if (::lstat(p_strAnterior.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
        return false;
    const std::set<std::string> conFilas = db::tablesWithRows(p_strAnterior);
    for (const auto& t : tablasDocumentos())
        for (const auto& c : conFilas)
            if (platform::text::EqualsNoCase(t, c)) return true;
    return false;
}

// Makes the user's database in its folder: a consistent copy of the earlier version's
// database when that one is the account's own and holds documents, its definitions brought to
// the template's before it takes its name (so that the folder never holds a database of ours
// without the template's mark), else a copy of the template. Never over a database that
// another start made meanwhile.
void Crear(fs::FolderHandle& p_Carpeta, const std::string& p_strPlantilla) {
    const std::string anterior = KVX_FIC::strComponerRuta(fs::programFolder(), kBaseDatos);
    if (!booMismoFichero(anterior, p_Carpeta) && booAnteriorPropia(anterior)) {
        const std::string trabajo = p_Carpeta.createHidden(kNombre);
        std::string error;
        const bool hecha =
            db::copyDatabaseInto(anterior, p_Carpeta, trabajo, kEsperaMs, error) &&
            db::refreshDefinitions(p_Carpeta, trabajo, p_strPlantilla, tablasDocumentos(), kMarca,
                                   kEsperaMs, error, true) != db::Refresh::Failed;
        bool nombrada = false;
        try {
            nombrada = hecha && p_Carpeta.rename(trabajo, kNombre);
        } catch (const platform::RuntimeError&) {
            p_Carpeta.remove(trabajo);
            throw;
        }
        if (!nombrada) p_Carpeta.remove(trabajo);
        if (!hecha) platform::raise(platform::err::PathFileAccessError, error);
        return;
    }
    p_Carpeta.copyInAsNew(p_strPlantilla, kNombre);
}

}  // namespace

const std::vector<std::string>& tablasDocumentos() {
    static const std::vector<std::string> tablas = {"PERSONAS", "REQUERIMIENTO", "RECTIFICACION",
                                                    "RECURSO"};
    return tablas;
}

std::string strRuta(const std::string& p_strCarpetaDatos) {
    const std::string carpeta =
        platform::text::Trim(p_strCarpetaDatos).empty() ? fs::dataFolder() : p_strCarpetaDatos;
    return KVX_FIC::strComponerRuta(carpeta, kBaseDatos);
}

db::DatabasePtr objAbrir(const std::string& p_strCarpetaDatos, const std::string& p_strIdioma,
                         fs::FolderHandle* p_Carpeta) {
    const std::string idioma = platform::text::UCase(platform::text::Left(p_strIdioma, 1));
    const std::string plantilla = KVX_FIC::strComponerRuta(fs::programFolder(), kPlantilla);
    auto caja = [&](const Texto& p_Cabecera, const std::string& p_strFichero,
                    const std::string& p_strCausa) {
        ui::MsgBox(texto(plantilla, p_Cabecera, idioma) + "\r\n" + p_strFichero + ": " + p_strCausa,
                   ui::vbInformation | ui::vbOKOnly, kTitulo);
        return db::DatabasePtr();
    };
    if (::access(plantilla.c_str(), R_OK) != 0) {
        const bool falta = errno == ENOENT;
        return caja(kSinPlantilla, plantilla,
                    texto(plantilla, falta ? kFaltaFichero : kSinLectura, idioma));
    }
    std::string ruta;
    try {
        ruta = strRuta(p_strCarpetaDatos);
    } catch (const platform::RuntimeError& e) {
        return caja(kSinCrear, p_strCarpetaDatos, e.description());
    }
    const std::string carpeta = carpetaDe(ruta);
    const bool hecha = fs::makeFolders(carpeta);
    const int fallo = errno;
    if (!hecha)
        return caja(kSinCrear, carpeta,
                    fallo == EACCES || fallo == EPERM || fallo == EROFS
                        ? texto(plantilla, kSinEscritura, idioma)
                        : std::string(std::strerror(fallo)));
    // A link planted in a shared folder would lead the bringing of the definitions, which
    // replaces tables, and every later write to a database elsewhere: the folder is opened
    // without following a link, and the database is then only reached through it.
    fs::FolderHandle datos, nq;
    if (!datos.open(carpetaDe(carpeta)))
        return caja(kSinUso, carpetaDe(carpeta), std::strerror(errno));
    if (!nq.openChild(datos, kCarpeta, false)) {
        const int e = errno;
        struct stat st {};
        const bool enlace =
            ::fstatat(datos.fd(), kCarpeta, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode);
        return caja(kSinUso, carpeta,
                    enlace ? texto(plantilla, kEnlace, idioma) : std::string(std::strerror(e)));
    }
    struct stat st {};
    const bool esta = ::fstatat(nq.fd(), kNombre, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (esta && !S_ISREG(st.st_mode)) return caja(kSinUso, ruta, texto(plantilla, kEnlace, idioma));
    if (!esta) {
        try {
            Crear(nq, plantilla);
        } catch (const platform::RuntimeError& e) {
            return caja(kSinCrear, carpeta,
                        e.number() == platform::err::PermissionDenied
                            ? texto(plantilla, kSinEscritura, idioma)
                            : e.description());
        }
    }
    // Held shared, as every open of it, while its definitions are brought: never while
    // someone holds it exclusively. It is then the services' database.
    try {
        auto bd = db::OpenDatabaseIn(nq, kNombre, false, false);
        std::string error;
        switch (db::refreshDefinitions(nq, kNombre, plantilla, tablasDocumentos(), kMarca,
                                       kEsperaMs, error)) {
            case db::Refresh::Failed:
                bd->Close();
                return caja(kSinDefiniciones, ruta, error);
            case db::Refresh::NotFromModel:
                bd->Close();
                return caja(kSinUso, ruta, texto(plantilla, kAjena, idioma));
            default:
                if (p_Carpeta) *p_Carpeta = std::move(nq);
                return bd;
        }
    } catch (const platform::RuntimeError& e) {
        const bool enlace =
            ::fstatat(nq.fd(), kNombre, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        return caja(enlace ? kSinUso : kSinDefiniciones, ruta,
                    enlace ? texto(plantilla, kEnlace, idioma) : e.description());
    }
}

bool booPreparar(const std::string& p_strCarpetaDatos, const std::string& p_strIdioma) {
    auto bd = objAbrir(p_strCarpetaDatos, p_strIdioma);
    if (!bd) return false;
    bd->Close();
    return true;
}

}  // namespace base_documentos
}  // namespace attached
}  // namespace korva
