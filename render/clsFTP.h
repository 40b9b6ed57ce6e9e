#pragma once
// Makes sure a set of library and definition files is on the local disk: the missing ones
// are fetched by FTP through the transfer window (F_FTP), and when that fails and the caller
// names its program code, a compressed library is looked for in the "KVL" folders of other
// installed programs of the family, which the shared settings file KVO.INI lists. The class
// holds no server, user or password of its own: the caller gives them.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class clsFTP {
public:
    std::string strURL;  // the server without scheme: "host[:port]"
    std::string strUsuario;
    std::string strPassword;

    // Forgets the registered files (the server data stay).
    void NuevaTransferencia();
    // Registers a file: its name on the server and on disk, the server folder, the local
    // folder; a compressed file replaces the compressed one registered before.
    void AgregarArchivo(const std::string& p_strNombreArchivo,
                        const std::string& p_strSubCarpetaFTP,
                        const std::string& p_strCarpetaDestino, bool p_booFicheroComprimido);
    // True when every registered file is present (fetched or already there) or the fallback
    // found the compressed library. p_booFTP_Realizado: a download had to be attempted. The
    // window's error lines go to p_colErrores while the print engine's logging is on.
    // p_booMostrarVentana is not used: the window is shown in every case.
    bool booRecuperarArchivos(bool p_booMostrarVentana, bool& p_booFTP_Realizado,
                              const std::string& p_strCodigoProgramaLocal,
                              platform::CollectionPtr& p_colErrores);
    int32_t lngNumArchivos() const;
    // Writes the error lines of the last retrieval, CR LF after each, to the file (by
    // default "FTP_ERR.TXT" in the program folder), replacing it.
    void GuardarInformeErrores(const std::string& p_strFichero = {});
    // Copies the file named by the last part of p_strLibreria from the "KVL" folder of the
    // program of code p_strCodigo: its print-module folder, that folder's parent, then its
    // help-program folder, as KVO.INI names them; true when the copy is there.
    bool booLocalizarLibreriaEnProgramaAyuda(const std::string& p_strCodigo,
                                             const std::string& p_strLibreria,
                                             platform::CollectionPtr& p_colErrores);

    // The longest an FTP command may run (30 seconds by default).
    void setCommandTimeout(std::chrono::milliseconds timeout) { m_tiempoEspera = timeout; }

private:
    platform::CollectionPtr m_colArchivos;
    platform::CollectionPtr m_colComprimido;
    platform::CollectionPtr m_colErrores;
    std::chrono::milliseconds m_tiempoEspera{30000};
};

}  // namespace render
}  // namespace korva
