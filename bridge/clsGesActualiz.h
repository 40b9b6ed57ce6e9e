#pragma once
// The entry point of program updates. It keeps the update settings of the program settings
// file ([Actualizacion]: automatic check, days between checks, date and time of the last
// successful check), checks silently at start-up whether the update server offers a newer
// version when a check is due, and opens the three-step update wizard from the menu.
//
// Further settings, in [GesAct]: "Archivo", the address of the update information file;
// "ClavePublica", the Ed25519 key with which that file must be signed (see
// FirmaActualizacion.h); "TiempoConexion" and "TiempoInactividad", the seconds a server may
// take to accept the connection and may stay silent during a transfer (30 each when
// missing). These belong to the installation: they are read from the program folder's
// settings file of the same name where there is one, else from the file handed over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/date.h"

namespace korva {
inline namespace bridge {

class clsGesMsgDll;
class F_KVO_FTP;

class clsGesActualiz {
public:
    clsGesActualiz();
    ~clsGesActualiz();
    clsGesActualiz(const clsGesActualiz&) = delete;
    clsGesActualiz& operator=(const clsGesActualiz&) = delete;

    bool booAutomat = false;
    int32_t lngPeriodo = 0;
    // "DD/MM/YYYY" and "HH:MM:SS" of the last successful check; empty when none was made.
    std::string strUltimaF;
    std::string strUltimaH;

    // Reads the four keys of [Actualizacion], each on its own, with their defaults.
    void CargarParametrosINI(const std::string& p_strINI);
    // Writes "Automatica", "Periodo", "FechaUltimaComprobacion", "HoraUltimaComprobacion".
    void GuardarParametrosINI(const std::string& p_strINI);

    // Shows the update wizard modally; on return, whether the main program must end (the
    // update program was started) and whether it must open its backup function.
    void GestionarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                  const std::string& p_strArchivoINI, int32_t p_lngAppMajor,
                                  int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const std::string& p_strCarpetaTrabajo,
                                  bool& p_booTerminarAplicacion, bool& p_booLanzarCopiaSeguridad);
    // When the automatic check is on and due, looks silently for a newer version; the flag
    // tells whether one exists and the text is the question to put to the user.
    void ComprobarActualizaciones(bool p_booPruebas, const std::string& p_strIdioma,
                                  const std::string& p_strArchivoINI, int32_t p_lngAppMajor,
                                  int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                                  const std::string& p_strCarpetaTrabajo,
                                  bool& p_booHayNuevaVersion, std::string& p_strMensajeVersion);

    // Whether a check is due today: always, unless the last-check date is a valid
    // "DD/MM/YYYY" whose distance from today, in calendar days, is below the period.
    static bool booComprobacionPendiente(const std::string& p_strUltimaF, int32_t p_lngPeriodo,
                                         platform::Date p_dtmHoy);

    // Called with the wizard once it is set up and about to be shown (tests drive it).
    static void setAlMostrarAsistente(std::function<void(F_KVO_FTP&)> p_fn);

private:
    void Inicializar(bool p_booPruebas, const std::string& p_strIdioma,
                     const std::string& p_strArchivoINI, int32_t p_lngAppMajor,
                     int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                     const std::string& p_strCarpetaTrabajo);
    void CargarMensajes();

    std::unique_ptr<F_KVO_FTP> objFormFTP;
    std::shared_ptr<clsGesMsgDll> objGesMsg;
};

}  // namespace bridge
}  // namespace korva
