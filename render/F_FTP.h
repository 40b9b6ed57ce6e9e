#pragma once
// The FTP transfer window: downloads a list of files from an FTP server and shows what it is
// doing. A file already present in its local folder is fetched again only when the transfer
// is forced; when a compressed file is registered, that one file is fetched in place of the
// missing ones. Failures are not shown in boxes but kept as dated error lines
// ("YYYY-MM-DD,HH:MM:SS => text"). Each command waits, keeping the window painted, for at
// most the command time-out (30 seconds), after which it is stopped.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::net {
class FtpClient;
}

namespace korva {
inline namespace render {

class F_FTP {
public:
    F_FTP();
    ~F_FTP();
    F_FTP(const F_FTP&) = delete;
    F_FTP& operator=(const F_FTP&) = delete;

    std::string strURL;  // the server without scheme: "host[:port]"
    std::string strUsuario;
    std::string strPassword;
    std::shared_ptr<platform::Object> objGesMsg;  // message table slot; not used here

    void Descargar();
    void Mostrar();
    platform::CollectionPtr colErrores();
    bool booProcesoCorrecto();
    // A file item: its name on the server (and on disk), the server folder ("\" or "/"
    // between levels) and the local folder.
    void AgregarArchivo(const std::string& p_strArchivo, const std::string& p_strSubRutaFTP,
                        const std::string& p_strRutaDestino, bool p_booComprimido);
    bool booTransferirArchivos(bool p_booForzarTransferencia, bool& p_booFTP_Realizado);

    void setCommandTimeout(std::chrono::milliseconds timeout) { m_tiempoEspera = timeout; }

private:
    struct Ventana;
    enum class Modo { Conectar = 1, Orden = 2 };

    // Runs one command and waits for it: "CD" folder, "GET" name and local path, "CLOSE".
    bool booEjecutar(Modo p_modo, const std::string& p_strOperacion = {},
                     const std::string& p_strArgumento = {}, const std::string& p_strDestino = {});
    void MostrarMensaje(const std::string& p_strMensaje);
    void AnotarError(const std::string& p_strError);
    std::string strRutaLocal(platform::Collection& p_colArchivo);
    std::string strSubRutaFTP(platform::Collection& p_colArchivo);
    bool booTransferirArchivo(platform::Collection& p_colArchivo);
    void MostrarOcupado();

    std::unique_ptr<Ventana> m_ventana;
    std::unique_ptr<platform::net::FtpClient> ctlFTP;
    platform::CollectionPtr m_colArchivos;
    platform::CollectionPtr m_colComprimido;
    platform::CollectionPtr m_colErrores;
    bool m_booMostrado = false;
    std::chrono::milliseconds m_tiempoEspera{30000};
};

}  // namespace render
}  // namespace korva
