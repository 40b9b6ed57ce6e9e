/*
 * Answers a request for a message text from two tables held in memory or, for other object words,
 * from a keyed cache backed by the database. Initialising opens the connection, fills the global
 * and then the local table and empties the cache; each stage runs only if the one before it
 * succeeded. A lookup normalises its word and compares it with the names of the two tables, and
 * only a word that matches neither reaches the cache and then the connection.
 */
#include "notices/clsGestorMensajes.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace notices {

namespace db = platform::db;
namespace text = platform::text;

namespace {

// Table names are stored and words compared in this form, so " con " and "CON" are the same word.
std::string normalizar(const std::string& s) { return text::UCase(text::Trim(s)); }

}  // namespace

clsGestorMensajes::clsGestorMensajes() : m_colCache(platform::Collection::make()) {}

clsGestorMensajes::~clsGestorMensajes() { CerrarBD(); }

void clsGestorMensajes::CerrarBD() {
    platform::silently([&] {
        if (m_Dtb) m_Dtb->Close();
    });
    m_Dtb.reset();
}

bool clsGestorMensajes::booConectarServidorMensajes(const std::string& p_strBaseDatos,
                                                    const platform::fs::FolderHandle* p_Carpeta) {
    // The old connection goes first, so a failed open leaves m_Dtb empty and a later uncached
    // direct read raises an error instead of querying the previous database.
    CerrarBD();
    platform::Operation op("Conectar Servidor de Mensajes");
    op.step([&] {
        m_Dtb = p_Carpeta ? db::OpenDatabaseIn(*p_Carpeta, p_strBaseDatos, false, true)
                          : db::OpenDatabase(p_strBaseDatos, false, true);
    });
    return op.ok();
}

bool clsGestorMensajes::booCargarTablas(const std::string& p_strTablaGlobal,
                                        const std::string& p_strTablaLocal) {
    bool booError = !booCargarTabla(normalizar(p_strTablaGlobal), m_objTablaGlobal);
    // A failed global load skips the local one, which then keeps the word and texts it had.
    if (!booError) booError = !booCargarTabla(normalizar(p_strTablaLocal), m_objTablaLocal);
    if (!booError) m_colCache->Clear();
    return !booError;
}

bool clsGestorMensajes::booInicializar(const std::string& p_strBaseDatos,
                                       const std::string& p_strTablaGlobal,
                                       const std::string& p_strTablaLocal) {
    platform::Operation op("Inicializar gestor Mensajes");
    bool booError = false;
    op.step([&] {
        booError = !booConectarServidorMensajes(p_strBaseDatos) ||
                   !booCargarTablas(p_strTablaGlobal, p_strTablaLocal);
    });
    // op.ok() covers an error raised inside the step, booError a false returned without one.
    return op.ok() && !booError;
}

bool clsGestorMensajes::booInicializar(const platform::fs::FolderHandle& p_Carpeta,
                                       const std::string& p_strNombre,
                                       const std::string& p_strTablaGlobal,
                                       const std::string& p_strTablaLocal) {
    platform::Operation op("Inicializar gestor Mensajes");
    bool booError = false;
    op.step([&] {
        booError = !booConectarServidorMensajes(p_strNombre, &p_Carpeta) ||
                   !booCargarTablas(p_strTablaGlobal, p_strTablaLocal);
    });
    return op.ok() && !booError;
}

bool clsGestorMensajes::booCargarTabla(const std::string& p_strNombre,
                                       clsTablaMensajes& p_objTabla) {
    platform::Operation op("Cargar Tabla");
    bool booError = false;
    const std::string strNombre = normalizar(p_strNombre);
    p_objTabla.Inicializar();
    // Named before any row is read, so a word with no rows still loads and is then answered by
    // this table, not by a direct read.
    p_objTabla.strNombre = strNombre;
    db::RecordsetPtr rs;
    op.step([&] {
        if (!m_Dtb) platform::raise(platform::err::ObjectVariableNotSet);
        // The word goes in as a bound value, so no word can change the statement.
        rs = m_Dtb->OpenRecordset("SELECT * FROM " + strTabla + " WHERE " + strCampoObjeto + "=?",
                                  db::dbOpenSnapshot, db::dbForwardOnly | db::dbReadOnly,
                                  {platform::Variant(strNombre)});
    });
    if (!rs) return false;
    op.step([&] {
        while (!rs->IsEOF()) {
            // Each row has a step of its own, so a failing one does not end the load: with a NULL
            // text in message 2, message 1 is still loaded, but the result is false.
            op.step([&] {
                const int32_t lngCodigo = rs->Value(strCampoCodigo).toLong();
                const std::string strCas = rs->Value(strCampoCas).toString();
                const std::string strEus = rs->Value(strCampoEus).toString();
                if (!p_objTabla.booAgregarMensaje(lngCodigo, strCas, strEus)) booError = true;
            });
            // Outside the row's step, because a failed row must still advance or the loop would
            // never end.
            rs->MoveNext();
        }
        rs->Close();
    });
    return op.ok() && !booError;
}

bool clsGestorMensajes::booCargarTablaMensajes(const std::string& p_strNombre) {
    bool booError = false;
    platform::silently([&] {
        const std::string strNombre = normalizar(p_strNombre);
        if (strNombre.empty()) booError = true;
        // Both sides are normalised, so " loc " finds LOC already loaded and reads nothing, even
        // if its rows have changed since.
        if (m_objTablaLocal.strNombre != strNombre) {
            if (!booCargarTabla(strNombre, m_objTablaLocal)) booError = true;
        }
    });
    return !booError;
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                          const std::string& p_strIdioma) {
    platform::Operation op("Obtener Mensaje");
    std::string strTexto;
    op.step([&] {
        const std::string strObjeto = normalizar(p_strObjeto);
        // Anything but E after normalising becomes C: " e " gives E, while EUS and an empty text
        // give C.
        const std::string strIdioma = normalizar(p_strIdioma) == "E" ? "E" : "C";
        // The global table wins when both hold the same word. A number missing from a loaded table
        // is not looked up in the database.
        if (strObjeto == m_objTablaGlobal.strNombre)
            strTexto = m_objTablaGlobal.strMensaje(p_lngCodigo, strIdioma);
        else if (strObjeto == m_objTablaLocal.strNombre)
            strTexto = m_objTablaLocal.strMensaje(p_lngCodigo, strIdioma);
        else
            strTexto = strMensajeInmediato(strObjeto, p_lngCodigo, strIdioma);
    });
    return text::Trim(strTexto);
}

std::string clsGestorMensajes::strMensajeInmediato(const std::string& p_strObjeto,
                                                   int32_t p_lngCodigo,
                                                   const std::string& p_strIdioma) {
    platform::Operation op("Mensaje Inmediato");
    std::string strTexto;
    op.step([&] {
        const std::string strObjeto = normalizar(p_strObjeto);
        const std::string strIdioma = normalizar(p_strIdioma);
        const std::string strClave = strClaveCache(strObjeto, p_lngCodigo, strIdioma);
        // Looked up before the connection is checked, so a cached text is returned even with no
        // database open.
        if (const platform::Variant* cached = objBuscarCache(strClave)) {
            strTexto = cached->toString();
            return;
        }
        if (!m_Dtb) platform::raise(platform::err::ObjectVariableNotSet);
        auto rs =
            m_Dtb->OpenRecordset("SELECT * FROM " + strTabla + " WHERE " + strCampoObjeto +
                                     "=? AND " + strCampoCodigo + "=?",
                                 db::dbOpenSnapshot, db::dbForwardOnly | db::dbReadOnly,
                                 {platform::Variant(strObjeto), platform::Variant(p_lngCodigo)});
        // Only the first matching row is used; with none, nothing is cached and the next request
        // queries again.
        if (!rs->IsEOF()) {
            strTexto = rs->Value(strIdioma == "E" ? strCampoEus : strCampoCas).toString();
            // A row that was found is remembered, an empty text included, so it is not
            // read again.
            GuardarCache(strClave, strTexto);
        }
        rs->Close();
    });
    return text::Trim(strTexto);
}

std::string clsGestorMensajes::strClaveCache(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                             const std::string& p_strIdioma) {
    // ("PAN", 3, "C") gives PAN_000003_C. The language goes in as passed, so CAS and C make
    // separate entries for the same Spanish text.
    return p_strObjeto + "_" + strNumeroMensaje(p_lngCodigo) + "_" + p_strIdioma;
}

const platform::Variant* clsGestorMensajes::objBuscarCache(const std::string& p_strClave) const {
    return m_colCache->Find(p_strClave);
}

void clsGestorMensajes::GuardarCache(const std::string& p_strClave, const std::string& p_strTexto) {
    platform::silently([&] {
        // A key already present is left alone, so a repeated store evicts nothing.
        if (m_colCache->Exists(p_strClave)) return;
        // Position 1 is the oldest entry, as a hit does not move its text. With 500 held, the
        // 501st removes it before being added, and the count stays at 500.
        if (m_colCache->Count() >= kMaxCache) m_colCache->Remove(1);
        m_colCache->Add(text::Trim(p_strTexto), p_strClave);
    });
}

}  // namespace notices
}  // namespace korva
