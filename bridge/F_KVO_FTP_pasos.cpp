// The update wizard's work: the search, the download and check of the update program, and
// its start.
#include <filesystem>
#include <source_location>

#include "bridge/B_API.h"
#include "bridge/F_KVO_FTP.h"
#include "bridge/FirmaActualizacion.h"
#include "bridge/clsActualizacion.h"
#include "bridge/clsDigestoArchivo.h"
#include "bridge/clsGesActualiz.h"
#include "bridge/clsGesMsgDll.h"
#include "bridge/clsKVO_FTP.h"
#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

const char* const kTitulo = "Oskariko Valdo Konseria";
const char* const kSaltos = "\r\n\r\n";

// The file-name part of an address or path ("/" and "\" both separate).
std::string strNombreDe(const std::string& p_strDireccion) {
    return KVX_FIC::strExtraerNombreFichero(text::Replace(p_strDireccion, "\\", "/"));
}

}  // namespace

// One search: where its reports go, the operation its failures show under, and the
// information file it works on.
struct F_KVO_FTP::Busqueda {
    explicit Busqueda(IAvisosBusqueda& p_objAvisos) : avisos(p_objAvisos) {}

    IAvisosBusqueda& avisos;
    platform::Operation op{"ProcesoBusqueda"};
    std::string strTemporal;  // the download's file
    std::string strGuardado;  // the copy that the downloads folder keeps
    std::string strArchivo;   // the file read: the download, or the kept copy
    bool booFresco = true;    // whether it is the download
    std::string strError;     // why the download failed
    std::shared_ptr<clsActualizacion> objLeida;

    // Tells the sink; a failure of the window shows under the search's title.
    template <class F>
    void avisar(F&& f, const std::source_location& where = std::source_location::current()) {
        op.step(std::forward<F>(f), where);
    }
};

void F_KVO_FTP::ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion,
                                std::string& p_strMensaje) {
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    const auto avisos = p_booModoSilecioso
                            ? objAvisosSilenciosos(p_booHayNuevaVersion, p_strMensaje)
                            : objAvisosVentana();
    ProcesoBusqueda(*avisos);
}

void F_KVO_FTP::ProcesoBusqueda(IAvisosBusqueda& p_objAvisos) {
    Busqueda b(p_objAvisos);
    b.avisar([&] { b.avisos.PermitirSalida(false); });
    if (booPrepararBusqueda(b) && (booDescargarInformacion(b) || booUsarGuardado(b)) &&
        booComprobarFirma(b) && booLeerInformacion(b)) {
        GuardarInformacion(b);
        CompararVersion(b);
    }
    b.avisar([&] { b.avisos.Fin(); });
}

// The download's temporary file and the kept copy's path (asking for the downloads folder
// makes it).
bool F_KVO_FTP::booPrepararBusqueda(Busqueda& p_b) {
    p_b.op.step([&] {
        p_b.strTemporal = strNuevoTemporal();
        p_b.strGuardado =
            KVX_FIC::strComponerRuta(strCarpetaDescargas(), strNombreDe(strArchivoActualizaciones));
    });
    p_b.strArchivo = p_b.strTemporal;
    return p_b.op.ok();
}

// Fetches the information file; a failure goes to the log.
bool F_KVO_FTP::booDescargarInformacion(Busqueda& p_b) {
    p_b.avisar([&] { p_b.avisos.Estado(strMsg(24) + " ...", true); });
    m_lngTamanoEsperado = 0;
    m_intEstadoProceso = 1;
    p_b.avisar([&] { p_b.avisos.PermitirSalida(true); });
    int32_t estado = 0;
    const bool descargado = booDescargar(strArchivoActualizaciones, p_b.strTemporal,
                                         p_b.avisos.objControlador(), p_b.strError, estado);
    m_intEstadoProceso = 0;
    p_b.avisar([&] { p_b.avisos.PermitirSalida(false); });
    if (descargado) return true;
    EscribirLog("Error en Descarga del archivo de Actualizaciones");
    EscribirLog(p_b.strError + " en estado " + std::to_string(estado));
    return false;
}

// After a failed download, the copy that an earlier search kept, when the sink takes it.
bool F_KVO_FTP::booUsarGuardado(Busqueda& p_b) {
    bool usar = false;
    p_b.avisar([&] {
        const bool existe = KVX_FIC::booExisteFichero(p_b.strGuardado);
        usar = p_b.avisos.booUsarGuardado(p_b.strError, existe ? p_b.strGuardado : "");
    });
    if (!usar) return false;
    p_b.strArchivo = p_b.strGuardado;
    p_b.booFresco = false;
    return true;
}

// The file must carry the publisher's signature.
bool F_KVO_FTP::booComprobarFirma(Busqueda& p_b) {
    p_b.avisar([&] { p_b.avisos.Estado(strMsg(27) + " ...", false); });
    std::string motivo;
    return FirmaActualizacion::booVerificarFirma(p_b.strArchivo, strClavePublica, motivo) ||
           booRechazar(p_b, motivo);
}

bool F_KVO_FTP::booLeerInformacion(Busqueda& p_b) {
    auto leida = std::make_shared<clsActualizacion>();
    if (!leida->booCargarArchivoIAV(p_b.strArchivo))
        return booRechazar(p_b, leida->strMensajeError);
    p_b.objLeida = leida;
    return true;
}

// A refused file ends the search; the log and the notice say why.
bool F_KVO_FTP::booRechazar(Busqueda& p_b, const std::string& p_strMotivo) {
    EscribirLog("Archivo de Actualizaciones rechazado: " + p_strMotivo);
    p_b.avisar([&] { p_b.avisos.Aviso(strMsg(55) + kSaltos + "Error: " + p_strMotivo); });
    return false;
}

// A file fresh from the server replaces the kept copy (a failed copy shows its own box and
// the search goes on); the search is recorded, also when it read the kept copy.
void F_KVO_FTP::GuardarInformacion(Busqueda& p_b) {
    if (p_b.booFresco)
        p_b.op.step([&] { KVX_FIC::booCopiarFichero(p_b.strArchivo, p_b.strGuardado); });
    m_objActualizacion = p_b.objLeida;
    p_b.op.step([&] {
        if (!objGesActualiz) return;
        const platform::Date ahora = platform::now();
        objGesActualiz->strUltimaF = platform::formatDate(ahora, "dd/mm/yyyy");
        objGesActualiz->strUltimaH = platform::formatDate(ahora, "hh:nn:ss");
        objGesActualiz->GuardarParametrosINI(strArchivoINI);
    });
}

// The running version against the file's: a newer one is reported, else why the search ends.
void F_KVO_FTP::CompararVersion(Busqueda& p_b) {
    p_b.avisar([&] { p_b.avisos.Estado(strMsg(28) + " ...", false); });
    const clsActualizacion& a = *p_b.objLeida;
    const int32_t comparacion = a.intCompararVersion(lngAppMajor, lngAppMinor, lngAppRevision);
    p_b.avisar([&] {
        if (comparacion > 0)
            p_b.avisos.NuevaVersion(a);
        else if (comparacion == 0)
            p_b.avisos.Aviso(strMsg(29) + ". (" + a.strDescripcionVersion() + " )");
        else
            p_b.avisos.Aviso(strMsg(30) + ".");
    });
}

bool F_KVO_FTP::booDescargar(const std::string& p_strDireccion, const std::string& p_strLocal,
                             IControlProceso* p_objControlador, std::string& p_strError,
                             int32_t& p_lngEstado) {
    clsKVO_FTP ftp;
    ftp.objGesMensajes = objGesMsg;
    ftp.booPruebas = booPruebas;
    ftp.lngTiempoConexion = lngTiempoConexion;
    ftp.lngTiempoInactividad = lngTiempoInactividad;
    m_objFTP = &ftp;
    struct Liberar {
        clsKVO_FTP*& objFTP;
        ~Liberar() { objFTP = nullptr; }
    } liberar{m_objFTP};
    return ftp.booDescargarFicheroFTP(p_strDireccion, p_strLocal, p_strError, p_objControlador,
                                      p_lngEstado);
}

bool F_KVO_FTP::booVerificarPrograma(const std::string& p_strArchivo, bool& p_booCancelado) {
    p_booCancelado = false;
    MostrarEstado(strMsg(20) + " ...", false, false);
    int64_t tamano = -1;
    platform::silently([&] { tamano = platform::fs::FileLen(p_strArchivo); });
    if (tamano != m_objActualizacion->lngSize) {
        ui::MsgBox("Tamaño del archivo Incorrecto.", ui::vbInformation, kTitulo);
        return false;
    }
    MostrarEstado(strMsg(21) + " ...", false, false);
    const std::string esperado = text::Trim(m_objActualizacion->strControl);
    if (esperado.empty()) {
        ui::MsgBox(strMsg(22) + ".", ui::vbInformation, kTitulo);
        return false;
    }
    m_intEstadoProceso = 2;
    m_lngContadorIntegridad = 0;
    m_cmdSalir->setEnabled(true);
    clsDigestoArchivo digesto;
    digesto.strMensajeSolicitudCancelacion = strMsg(54);
    m_objMD5 = &digesto;
    const std::string calculado = digesto.DigestFileToHexStr(p_strArchivo, this);
    m_objMD5 = nullptr;
    m_cmdSalir->setEnabled(false);
    m_intEstadoProceso = 0;
    if (calculado.empty() && digesto.booSolicitudCancelacion) {
        p_booCancelado = true;
        return false;
    }
    if (calculado.empty() || text::UCase(calculado) != text::UCase(esperado)) {
        ui::MsgBox(strMsg(22) + ".", ui::vbInformation, kTitulo);
        return false;
    }
    return true;
}

void F_KVO_FTP::PasoDescarga() {
    bool booFallo = false;
    platform::Operation op("cmd_Click");
    op.step([&] {
        m_cmdSalir->setEnabled(false);
        const std::string temporal = strNuevoTemporal();
        MostrarEstado(strMsg(18) + " ...", false, false);
        const std::string memorizado = strFicheroMemorizado();
        const bool booMemorizado = !memorizado.empty() && KVX_FIC::booExisteFichero(memorizado);
        const std::string archivo = booMemorizado ? memorizado : temporal;
        if (!booMemorizado) {
            ui::MsgBox(strMsg(61), ui::vbInformation, kTitulo);
            MostrarEstado(strMsg(19) + " ...", true, false);
            m_lngTamanoEsperado = m_objActualizacion->lngSize;
            m_intEstadoProceso = 1;
            m_cmdSalir->setEnabled(true);
            std::string error;
            int32_t estado = 0;
            if (!booDescargar(m_objActualizacion->strFile, temporal, this, error, estado)) {
                ui::MsgBox(error, ui::vbInformation, kTitulo);
                booFallo = true;
            }
            m_cmdSalir->setEnabled(false);
            m_intEstadoProceso = 0;
        }
        if (!booFallo) {
            bool booCancelado = false;
            if (!booVerificarPrograma(archivo, booCancelado)) {
                booFallo = true;
                // A kept program that fails is removed, so that the next attempt fetches it.
                if (booMemorizado && !booCancelado) KVX_FIC::booBorrarFichero(memorizado);
            }
        }
        if (!booFallo && !booMemorizado) {
            MostrarEstado(strMsg(23) + " ...", false, false);
            if (!booMemorizarDescarga(temporal)) booFallo = true;
        }
    });
    m_objFTP = nullptr;
    m_objMD5 = nullptr;
    m_intEstadoProceso = 0;
    MostrarEstado({}, false, true);
    if (!booFallo && op.ok()) m_intPaso = 3;
    EstablecerEstado();
}

bool F_KVO_FTP::booMemorizarDescarga(const std::string& p_strTemporal) {
    bool ok = false;
    platform::Operation op("MemorizarDescarga");
    op.step([&] { ok = KVX_FIC::booCopiarFichero(p_strTemporal, strFicheroMemorizado()); });
    return ok && op.ok();
}

void F_KVO_FTP::PasoInstalacion() {
    bool booIniciado = false;
    platform::Operation op("cmd_Click");
    op.step([&] {
        m_cmdSalir->setEnabled(false);
        const std::string programa = strFicheroMemorizado();
        if (programa.empty() || !KVX_FIC::booExisteFichero(programa)) {
            ui::MsgBox(strMsg(17) + " '" + programa + "'.", ui::vbInformation, kTitulo);
            return;
        }
        // The program runs from a private copy that is checked once more, so that the file
        // of a shared downloads folder cannot be changed between the check and the start.
        const std::string copia = strNuevoTemporal();
        if (copia.empty() || !KVX_FIC::booCopiarFichero(programa, copia)) return;
        bool booCancelado = false;
        if (!booVerificarPrograma(copia, booCancelado)) return;
        std::filesystem::permissions(copia, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        // The copy stays while the update program runs.
        m_colTemporales.pop_back();
        std::string error;
        if (B_API::booLanzarProceso(copia, {}, 1, false, error)) {
            booIniciado = true;
        } else if (!error.empty()) {
            ui::MsgBox(error, ui::vbInformation, kTitulo);
        }
    });
    MostrarEstado({}, false, true);
    m_cmdSalir->setEnabled(true);
    if (booIniciado) {
        m_booTerminarAplicacion = true;
        Unload();
    } else {
        EstablecerEstado();
    }
}

}  // namespace bridge
}  // namespace korva
