#pragma once
// The update wizard "Gestión de actualizaciones": 1, search (download and read the update
// information file, check its signature, compare versions); 2, download (fetch the update
// program, or take the one already in the downloads folder, and verify its size and digest);
// 3, install (start the verified update program and have the main program end). Its search
// also runs silently, without showing the window, for the check at start-up.
//
// Downloads go into "Descargas" under the work folder (the main program's data folder): the
// verified update program and the last good information file stay there, so that other
// workstations of a network installation, and a later search without a connection, can use
// them after the same checks.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "integrity/IControlProceso.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class CommandButton;
class Frame;
class Image;
class Label;
class ListView;
class TextBox;
class Timer;
}

namespace korva {
inline namespace common {
class clsListView;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace bridge {

class clsActualizacion;
class clsDigestoArchivo;
class clsGesActualiz;
class clsGesMsgDll;
class clsKVO_FTP;

class F_KVO_FTP : public platform::ui::Form, public IControlProceso {
public:
    F_KVO_FTP();
    ~F_KVO_FTP() override;

    // Set by the creator before the window is used.
    std::string strArchivoINI;
    std::string strArchivoActualizaciones;
    std::string strCarpetaTrabajo;
    bool booLogActivado = false;
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booPruebas = false;
    clsGesActualiz* objGesActualiz = nullptr;
    // The key that signs the information file, and the download time-outs in milliseconds.
    std::string strClavePublica;
    int32_t lngTiempoConexion = 30000;
    int32_t lngTiempoInactividad = 30000;

    bool booLanzarCopiaSeguridad() const { return m_booLanzarCopiaSeguridad; }
    // The downloads folder, created with every missing level when it does not exist.
    std::string strCarpetaDescargas();
    // The progress receiver of the downloads and the digest.
    void ControlProceso(platform::Collection& p_colParametros) override;
    // The update program kept in the downloads folder; "" while no information was read.
    std::string strFicheroMemorizado();
    bool booTerminarAplicacion() const { return m_booTerminarAplicacion; }
    // The search; in silent mode nothing is shown and no control is touched.
    void ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion,
                         std::string& p_strMensaje);
    // "E" or "C".
    std::string strIdioma() const;

    // The window's handlers, as its controls call them.
    void cmd_Click(int32_t p_intIndex);
    void cmdSalir_Click();
    void lvDetalles_DblClick();
    // The current step (1 to 3) and whether a download (1) or a digest (2) runs.
    int32_t intPaso() const { return m_intPaso; }
    int32_t intEstadoProceso() const { return m_intEstadoProceso; }
    // The log file (in the work folder).
    std::string strFicheroLog() const;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;
    void Form_Unload(int32_t& cancel) override;

private:
    std::string strMsg(int32_t p_lngCodigo) const;
    void Informar(const std::string& p_strTexto, int32_t p_intIcono = 64);
    void EstablecerEstado();
    void MostrarEstado(const std::string& p_strTexto, bool p_booAnimar, bool p_booLimpiar);
    void Temporizador();
    void EscribirLog(const std::string& p_strLinea);
    void BorrarTemporales();
    std::string strNuevoTemporal();
    void PasoDescarga();
    void PasoInstalacion();
    bool booMemorizarDescarga(const std::string& p_strTemporal);
    // Size and digest of the file against the information read; shows why it fails unless
    // the user cancelled. p_booCancelado tells the two apart.
    bool booVerificarPrograma(const std::string& p_strArchivo, bool& p_booCancelado);

    platform::ui::Frame* m_fra;
    platform::ui::Label* m_lblPaso;
    platform::ui::Label* m_lblStatus;
    platform::ui::Image* m_imgNet;
    platform::ui::Timer* m_timEjecucion;
    platform::ui::CommandButton* m_cmd[3];
    platform::ui::CommandButton* m_cmdSalir;
    platform::ui::Frame* m_frmPaso[4] = {};
    platform::ui::TextBox* m_txtVersion;
    platform::ui::ListView* m_lvDetalles;

    int32_t m_intPaso = 1;
    int32_t m_intEstadoProceso = 0;
    std::vector<std::string> m_colTemporales;
    std::ofstream m_log;
    bool m_booTerminarAplicacion = false;
    bool m_booLanzarCopiaSeguridad = false;
    int64_t m_lngTamanoEsperado = 0;
    int32_t m_lngContadorIntegridad = 0;
    clsKVO_FTP* m_objFTP = nullptr;
    clsDigestoArchivo* m_objMD5 = nullptr;
    std::shared_ptr<clsActualizacion> m_objActualizacion;
    std::unique_ptr<clsListView> m_objListView;
};

}  // namespace bridge
}  // namespace korva
