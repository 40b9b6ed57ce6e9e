#pragma once
// Fetches one file from the update server (an ftp://, http:// or https:// address) into a
// local file, reporting numbered progress states and the bytes received to a controller,
// letting the user cancel after a confirmation, and, in test mode, sending the request to
// the test server. Every failure comes back as a text; nothing but the cancel question is
// shown. A connect time-out and an inactivity time-out (nothing received for that long)
// bound how long a silent server is waited for; a slow transfer that keeps sending runs to
// its end. The local file is made once the address is open, so an address that cannot be
// opened leaves none; a transfer that breaks off is a failure and leaves an empty file; one
// the user cancels keeps the blocks that arrived.
#include <cstdint>
#include <memory>
#include <string>

namespace korva {
inline namespace integrity {
class IControlProceso;
}  // namespace integrity
}  // namespace korva

namespace korva {
inline namespace bridge {

class clsGesMsgDll;

class clsKVO_FTP {
public:
    // The production server's scheme and host, replaced in test mode (compared without
    // regard to case), and the test server used when "KVOFTP.INI" gives none.
    static constexpr const char* kBaseProduccion = "https://actualizaciones.example.invalid";
    static constexpr const char* kBasePruebas = "https://pruebas.example.invalid";
    // The time-outs used unless a caller sets others, in milliseconds.
    static constexpr int32_t kTiempoConexion = 30000;
    static constexpr int32_t kTiempoInactividad = 30000;
    // The agent text the requests carry, and the size of the blocks that are read and
    // counted.
    static constexpr const char* kAgente = "VeradizadUrora";
    static constexpr int32_t kBloque = 4096;

    std::shared_ptr<clsGesMsgDll> objGesMensajes;
    bool booPruebas = false;
    int32_t lngTiempoConexion = kTiempoConexion;
    int32_t lngTiempoInactividad = kTiempoInactividad;

    // Asks the running transfer to stop; the user confirms after the current block.
    void Socilitud_CancelarProceso();

    // Downloads p_strFile_FTP into p_strFile_Local (its folder must exist). On failure the
    // text goes to p_strMensajeError; p_lngEstado ends at 5. The controller, when given, is
    // told every state as a collection "ESTADO"/"BYTES_LEIDOS".
    bool booDescargarFicheroFTP(const std::string& p_strFile_FTP,
                                const std::string& p_strFile_Local, std::string& p_strMensajeError,
                                IControlProceso* p_objControlador, int32_t& p_lngEstado);

    // The address as test mode sends it: every occurrence of the production base replaced by
    // the test base ([FTP_QM] "PRUEBAS" of "KVOFTP.INI", else kBasePruebas); the rest of
    // the address keeps its letters.
    static std::string strDireccionPruebas(const std::string& p_strDireccion);

private:
    std::string strTexto(int32_t p_lngCodigo, const char* p_strDefecto) const;
    bool m_booCancelacionSolicitada = false;
};

}  // namespace bridge
}  // namespace korva
