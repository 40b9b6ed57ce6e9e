/*
 * Gathers the files a caller wants and passes them to a new F_FTP for each run, copying server,
 * login and time-out along. If the run fails and a compressed library was registered, it looks for
 * that library in folders named by KVO.INI and copies it from there. The lists stay between calls,
 * so NuevaTransferencia has to start each new batch, while GuardarInformeErrores writes out the
 * errors of the last run that had files to check.
 */
#include "render/clsFTP.h"

#include <vector>

#include "common/KVX_FIC.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/F_FTP.h"
#include "render/ftp_files.h"

namespace korva {
inline namespace render {

namespace {
std::string valor(platform::Collection& item, const char* key) { return item.Item(key).toString(); }
}  // namespace

// Without this call, items of the previous batch would be checked and perhaps fetched again, since
// booRecuperarArchivos does not empty the lists.
void clsFTP::NuevaTransferencia() {
    m_colArchivos.reset();
    m_colComprimido.reset();
    m_colErrores.reset();
}

void clsFTP::AgregarArchivo(const std::string& p_strNombreArchivo,
                            const std::string& p_strSubCarpetaFTP,
                            const std::string& p_strCarpetaDestino, bool p_booFicheroComprimido) {
    platform::Operation op("AgregarArchivo");
    op.step([&] {
        // Created even for a compressed item, which is then kept apart; with nothing else
        // registered the count stays 0 and booRecuperarArchivos returns at once.
        if (!m_colArchivos) m_colArchivos = platform::Collection::make();
        auto item = platform::Collection::make();
        item->Add(p_strNombreArchivo, "ARCHIVO");
        // The keys here differ from those inside F_FTP ("SR_FTP", "RUTA_DESTINO");
        // booRecuperarArchivos passes the values as plain arguments, so the two sets never meet.
        item->Add(p_strSubCarpetaFTP, "SC_FTP");
        item->Add(p_strCarpetaDestino, "CARPETA_DESTINO");
        if (p_booFicheroComprimido) {
            m_colComprimido = item;
        } else {
            m_colArchivos->Add(item);
        }
    });
}

int32_t clsFTP::lngNumArchivos() const { return m_colArchivos ? m_colArchivos->Count() : 0; }

// True means the files are in place, nothing was registered, or the fallback found the library. In
// that last case p_colErrores still receives the download's errors, so a filled list does not by
// itself mean failure.
bool clsFTP::booRecuperarArchivos(bool p_booMostrarVentana, bool& p_booFTP_Realizado,
                                  const std::string& p_strCodigoProgramaLocal,
                                  platform::CollectionPtr& p_colErrores) {
    p_booFTP_Realizado = false;
    if (lngNumArchivos() == 0) return true;
    platform::Operation op("booRecuperarArchivos");
    bool fallo = false;
    op.step([&] {
        // Local to the step, so the dialog and the FTP client go away with it even if something
        // below throws.
        F_FTP ventana;
        ventana.setCommandTimeout(m_tiempoEspera);
        ventana.strURL = strURL;
        ventana.strUsuario = strUsuario;
        ventana.strPassword = strPassword;
        ventana.Mostrar();
        for (auto& entry : *m_colArchivos) {
            auto item = entry.toCollection();
            ventana.AgregarArchivo(valor(*item, "ARCHIVO"), valor(*item, "SC_FTP"),
                                   valor(*item, "CARPETA_DESTINO"), false);
        }
        if (m_colComprimido) {
            ventana.AgregarArchivo(valor(*m_colComprimido, "ARCHIVO"),
                                   valor(*m_colComprimido, "SC_FTP"),
                                   valor(*m_colComprimido, "CARPETA_DESTINO"), true);
        }
        // Not forced: files already in their destination folder are left as they are.
        bool correcto = ventana.booTransferirArchivos(false, p_booFTP_Realizado);
        // Kept because ventana is about to be destroyed and GuardarInformeErrores may be called
        // later.
        m_colErrores = ventana.colErrores();
        if (!correcto) {
            B_FUN_IMAGEN::AgregarLogErrores("FTP", ventana.colErrores(), p_colErrores);
            std::string codigo =
                platform::text::UCase(platform::text::Trim(p_strCodigoProgramaLocal));
            // The fallback needs a compressed item and a program code, and the && chain skips the
            // search if either is missing. With the code " abc " the search uses "ABC"; if it
            // copies the library, fallo stays false.
            fallo = !(m_colComprimido && !codigo.empty() &&
                      booLocalizarLibreriaEnProgramaAyuda(
                          codigo,
                          KVX_FIC::strComponerRuta(valor(*m_colComprimido, "CARPETA_DESTINO"),
                                                   valor(*m_colComprimido, "ARCHIVO")),
                          p_colErrores));
        }
        ventana.Descargar();
    });
    return op.ok() && !fallo;
}

// Builds a list of candidate folders from KVO.INI, then copies the library from the first one
// whose KVL subfolder holds it. Returns false when no candidate has it or an exception ends the
// search.
bool clsFTP::booLocalizarLibreriaEnProgramaAyuda(const std::string& p_strCodigo,
                                                 const std::string& p_strLibreria,
                                                 platform::CollectionPtr& p_colErrores) {
    const std::string codigo = platform::text::UCase(platform::text::Trim(p_strCodigo));
    const std::string destino = platform::text::Trim(p_strLibreria);
    if (destino.empty()) return false;
    bool encontrado = false;
    try {
        const std::string nombre = KVX_FIC::strExtraerNombreFichero(destino);
        const std::string kvoIni = platform::fs::windowsFolder() + "/KVO.INI";
        // The program code is the key in both sections; a missing entry reads as empty and adds no
        // candidate.
        auto leer = [&](const char* seccion) {
            return platform::ini::readString(kvoIni, seccion, codigo, "", 255);
        };
        std::vector<std::string> candidatas;
        if (std::string modulos = leer("Módulos de impresión"); !modulos.empty()) {
            std::string carpeta = ftp_files::folderOf(modulos);
            candidatas.push_back(carpeta);
            // The parent folder is tried as well: for a module in C:/APP/MOD the candidates are
            // C:/APP/MOD and then C:/APP.
            candidatas.push_back(ftp_files::folderOf(carpeta));
        }
        if (std::string ayuda = leer("Programas de Ayuda"); !ayuda.empty())
            candidatas.push_back(ftp_files::folderOf(ayuda));
        for (const auto& candidata : candidatas) {
            // An empty folder would turn the search into one relative to the current directory.
            if (candidata.empty()) continue;
            std::string libreria = KVX_FIC::strComponerRuta(candidata, "KVL");
            std::string origen = KVX_FIC::strComponerRuta(libreria, nombre);
            if (!platform::fs::folderExists(libreria) || !platform::fs::fileExists(origen))
                continue;
            // The destination's folder may be missing when the download failed early.
            platform::fs::makeFolders(ftp_files::folderOf(destino));
            // The copy must report success and the file must exist; otherwise the next candidate
            // is tried.
            if (KVX_FIC::booCopiarFichero(origen, destino) && platform::fs::fileExists(destino)) {
                encontrado = true;
                break;
            }
        }
    } catch (const std::exception& e) {
        // The exception is logged rather than passed on, so the caller sees a plain "not found".
        B_FUN_IMAGEN::AgregarLogError(e.what(), "booLocalizarLibreriaEnProgramaAyuda", p_colErrores,
                                      true);
    }
    return encontrado;
}

void clsFTP::GuardarInformeErrores(const std::string& p_strFichero) {
    platform::silently([&] {
        std::string fichero = platform::text::Trim(p_strFichero);
        if (fichero.empty()) fichero = platform::fs::programFolder() + "/FTP_ERR.TXT";
        std::vector<std::string> lineas;
        // With no error list the report is still written, with no lines in it.
        if (m_colErrores)
            for (auto& linea : *m_colErrores) lineas.push_back(linea.toString());
        platform::fs::writeLines(fichero, lineas);
    });
}

}  // namespace render
}  // namespace korva
