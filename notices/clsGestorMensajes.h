#pragma once
// The message server: the text, in Spanish or Basque, of message number N of object word W,
// from one table of a read-only database. Two object words are loaded whole when it is
// initialised (the global and the local table); any other word is read when it is asked for
// and kept in a first-in first-out cache of the last 500 texts.
#include <cstdint>
#include <memory>
#include <string>

#include "notices/clsTablaMensajes.h"
#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}
namespace korva::platform::fs {
class FolderHandle;
}

namespace korva {
inline namespace notices {

class clsGestorMensajes {
public:
    // The most texts the cache of direct reads keeps.
    static constexpr int32_t kMaxCache = 500;

    clsGestorMensajes();
    ~clsGestorMensajes();
    clsGestorMensajes(const clsGestorMensajes&) = delete;
    clsGestorMensajes& operator=(const clsGestorMensajes&) = delete;

    // The messages table and its columns; read at every load and every direct read.
    std::string strCampoCas = "TXT_CAS";
    std::string strCampoEus = "TXT_EUS";
    std::string strCampoObjeto = "OBJETO";
    std::string strCampoCodigo = "CODIGO";
    std::string strTabla = "MENSAJES";

    // Opens the database read-only and loads the global and the local object words; the cache
    // is emptied only when everything succeeded.
    bool booInicializar(const std::string& p_strBaseDatos, const std::string& p_strTablaGlobal,
                        const std::string& p_strTablaLocal);
    // The same with the database `p_strNombre` of an open folder, opened as a name of that
    // folder, never through a link (db::OpenDatabaseIn).
    bool booInicializar(const platform::fs::FolderHandle& p_Carpeta, const std::string& p_strNombre,
                        const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal);
    // Loads the object word into the local table unless it already holds it; an empty word
    // gives false.
    bool booCargarTablaMensajes(const std::string& p_strNombre);
    // The text, trimmed: from the global table, else the local one, else a direct read.
    std::string strMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo,
                           const std::string& p_strIdioma);
    // The text through the cache and the database only.
    std::string strMensajeInmediato(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                    const std::string& p_strIdioma);

    // What the cache holds (for the callers that watch it).
    int32_t lngNumCache() const { return m_colCache->Count(); }

private:
    void CerrarBD();
    bool booConectarServidorMensajes(const std::string& p_strBaseDatos,
                                     const platform::fs::FolderHandle* p_Carpeta = nullptr);
    bool booCargarTablas(const std::string& p_strTablaGlobal, const std::string& p_strTablaLocal);
    bool booCargarTabla(const std::string& p_strNombre, clsTablaMensajes& p_objTabla);
    static std::string strClaveCache(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                     const std::string& p_strIdioma);
    // The cached entry, or nullptr when the key is not cached.
    const platform::Variant* objBuscarCache(const std::string& p_strClave) const;
    void GuardarCache(const std::string& p_strClave, const std::string& p_strTexto);

    std::shared_ptr<platform::db::Database> m_Dtb;
    clsTablaMensajes m_objTablaGlobal;
    clsTablaMensajes m_objTablaLocal;
    platform::CollectionPtr m_colCache;
};

}  // namespace notices
}  // namespace korva
