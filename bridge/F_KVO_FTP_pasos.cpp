// The update wizard's work: the search, the download and check of the update program, and
// its start.
#include <filesystem>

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
    // Backslashes become "/" first, so the extraction sees one separator: "C:\datos\x.dat" is
    // handed over as "C:/datos/x.dat".
    return KVX_FIC::strExtraerNombreFichero(text::Replace(p_strDireccion, "\\", "/"));
}

}  // namespace

// Works in stages, each skipped once fin is true: download, signature check and load, comparison.
// A newer version is reported through the two output parameters in silent mode, but in the window
// by moving to step 2; there the outputs stay false and empty.
void F_KVO_FTP::ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion,
                                std::string& p_strMensaje) {
    const bool silencioso = p_booModoSilecioso;
    platform::Operation op("ProcesoBusqueda");
    // What the window shows; nothing in silent mode.
    auto pantalla = [&](auto&& f) {
        // In silent mode the callable is dropped without being run, so every access to a control
        // in this method has to go through here or sit behind a test of silencioso.
        if (!silencioso) op.step(f);
    };
    auto informar = [&](const std::string& p_strTexto) {
        pantalla([&] { ui::MsgBox(p_strTexto, ui::vbInformation, kTitulo); });
    };
    // Cleared before anything can fail, so a caller that gets an early end reads "no new version"
    // and not its own old values.
    p_booHayNuevaVersion = false;
    p_strMensaje.clear();
    // The exit button is enabled only while the transfer runs, when m_objFTP points to a download
    // in progress.
    pantalla([&] { m_cmdSalir->setEnabled(false); });

    std::string temporal, guardado;
    op.step([&] {
        temporal = strNuevoTemporal();
        guardado =
            KVX_FIC::strComponerRuta(strCarpetaDescargas(), strNombreDe(strArchivoActualizaciones));
    });
    // Without a temporary name or a path for the kept copy no stage runs, but the closing block
    // still restores the window.
    bool fin = !op.ok();
    std::string archivo = temporal;
    // Turns false when the kept copy is used, which stops that file from later being copied onto
    // itself.
    bool booFresco = true;
    if (!fin) {
        pantalla([&] { MostrarEstado(strMsg(24) + " ...", true, false); });
        // The size of the information file is not known beforehand; PasoDescarga can set a real
        // one because it has already been read from that file.
        m_lngTamanoEsperado = 0;
        m_intEstadoProceso = 1;
        pantalla([&] { m_cmdSalir->setEnabled(true); });
        clsKVO_FTP ftp;
        ftp.objGesMensajes = objGesMsg;
        ftp.booPruebas = booPruebas;
        ftp.lngTiempoConexion = lngTiempoConexion;
        ftp.lngTiempoInactividad = lngTiempoInactividad;
        // Points to a local object, so it must be cleared before ftp goes out of scope at the end
        // of this block.
        m_objFTP = &ftp;
        std::string error;
        int32_t estado = 0;
        // In silent mode the download gets no progress receiver, so ControlProceso, which belongs
        // to the window, is not involved.
        const bool descargado = ftp.booDescargarFicheroFTP(
            strArchivoActualizaciones, temporal, error, silencioso ? nullptr : this, estado);
        m_objFTP = nullptr;
        m_intEstadoProceso = 0;
        pantalla([&] { m_cmdSalir->setEnabled(false); });
        // A failed download is logged in both modes and ends the search, unless the user of the
        // window agrees to use the kept copy.
        if (!descargado) {
            EscribirLog("Error en Descarga del archivo de Actualizaciones");
            EscribirLog(error + " en estado " + std::to_string(estado));
            fin = true;
            if (!silencioso) {
                if (!KVX_FIC::booExisteFichero(guardado)) {
                    informar(error);
                } else {
                    std::string pregunta;
                    op.step([&] {
                        const platform::Date fecha = platform::fs::FileDateTime(guardado);
                        pregunta = strMsg(25) + "." + kSaltos + strMsg(26) + " " +
                                   platform::formatDate(fecha, "dd/mm/yyyy") + " .. " +
                                   platform::formatDate(fecha, "hh:nn:ss");
                    });
                    // Yes reopens the search with the kept file, which then passes through the
                    // same signature check and load as a fresh one. Any other answer leaves fin
                    // true.
                    if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion, kTitulo) == ui::vbYes) {
                        archivo = guardado;
                        booFresco = false;
                        fin = false;
                    }
                }
            }
        }
    }

    std::shared_ptr<clsActualizacion> actualizacion;
    if (!fin) {
        pantalla([&] { MostrarEstado(strMsg(27) + " ...", false, false); });
        // Loaded into a local object, so a rejected file leaves the m_objActualizacion of an
        // earlier search untouched.
        auto leida = std::make_shared<clsActualizacion>();
        std::string motivo;
        // The signature is checked before the content is parsed, and a file that fails it is never
        // loaded. Either failure leaves its reason in motivo.
        bool booValido = FirmaActualizacion::booVerificarFirma(archivo, strClavePublica, motivo);
        if (booValido && !leida->booCargarArchivoIAV(archivo)) {
            booValido = false;
            motivo = leida->strMensajeError;
        }
        if (!booValido) {
            EscribirLog("Archivo de Actualizaciones rechazado: " + motivo);
            informar(strMsg(55) + kSaltos + "Error: " + motivo);
            fin = true;
        } else {
            actualizacion = leida;
        }
    }

    if (!fin) {
        // Only a fresh file that passed both checks replaces the kept copy. The result of the copy
        // is ignored, since the search can go on without it.
        if (booFresco) op.step([&] { KVX_FIC::booCopiarFichero(archivo, guardado); });
        m_objActualizacion = actualizacion;
        // The time of the search is stored before the versions are compared, so it is also updated
        // when there is nothing new. Without objGesActualiz nothing is stored.
        op.step([&] {
            if (!objGesActualiz) return;
            const platform::Date ahora = platform::now();
            objGesActualiz->strUltimaF = platform::formatDate(ahora, "dd/mm/yyyy");
            objGesActualiz->strUltimaH = platform::formatDate(ahora, "hh:nn:ss");
            objGesActualiz->GuardarParametrosINI(strArchivoINI);
        });
        pantalla([&] { MostrarEstado(strMsg(28) + " ...", false, false); });
        // A positive result means the information file is ahead of the program: with 2.1.0 running
        // and 2.2.0 in the file the search goes on to report a new version. Zero and negative
        // results only give a notice.
        const int32_t comparacion =
            actualizacion->intCompararVersion(lngAppMajor, lngAppMinor, lngAppRevision);
        if (comparacion == 0) {
            informar(strMsg(29) + ". (" + actualizacion->strDescripcionVersion() + " )");
        } else if (comparacion < 0) {
            informar(strMsg(30) + ".");
        } else if (silencioso) {
            p_booHayNuevaVersion = true;
            p_strMensaje = strMsg(58) + ": " + actualizacion->strDescripcionVersion_Numero() +
                           kSaltos + strMsg(59) + ": " + actualizacion->strDate;
        } else {
            op.step([&] {
                std::string informe;
                // The collection counts from 1, and the break goes before each line except the
                // first, so lines A and B give "A\r\nB". A null collection leaves the text empty.
                if (platform::CollectionPtr lineas = actualizacion->colInforme(strIdioma())) {
                    for (int32_t i = 1; i <= lineas->Count(); ++i) {
                        if (i > 1) informe += "\r\n";
                        informe += lineas->Item(i).toString();
                    }
                }
                m_txtVersion->setText(informe);
            });
            m_intPaso = 2;
        }
    }
    // Reached on every path, including failures, so the status line and the controls are always
    // brought back in line with m_intPaso.
    pantalla([&] {
        MostrarEstado({}, false, true);
        EstablecerEstado();
    });
}

// Compares the size first, as that is cheap, and computes the digest only if it matches. Needs
// m_objActualizacion from an earlier successful search, because it is used without a null test.
// PasoDescarga calls it for the kept or downloaded file, PasoInstalacion for the copy it is about
// to start.
bool F_KVO_FTP::booVerificarPrograma(const std::string& p_strArchivo, bool& p_booCancelado) {
    p_booCancelado = false;
    MostrarEstado(strMsg(20) + " ...", false, false);
    // If the length cannot be read, -1 remains, which matches no real file size, so the file is
    // refused.
    int64_t tamano = -1;
    platform::silently([&] { tamano = platform::fs::FileLen(p_strArchivo); });
    if (tamano != m_objActualizacion->lngSize) {
        ui::MsgBox("Tamaño del archivo Incorrecto.", ui::vbInformation, kTitulo);
        return false;
    }
    MostrarEstado(strMsg(21) + " ...", false, false);
    const std::string esperado = text::Trim(m_objActualizacion->strControl);
    // Information without a digest is refused outright, so a matching size alone is never enough.
    if (esperado.empty()) {
        ui::MsgBox(strMsg(22) + ".", ui::vbInformation, kTitulo);
        return false;
    }
    m_intEstadoProceso = 2;
    m_lngContadorIntegridad = 0;
    // The digest can be cancelled, so the exit button is enabled just for its duration.
    m_cmdSalir->setEnabled(true);
    clsDigestoArchivo digesto;
    digesto.strMensajeSolicitudCancelacion = strMsg(54);
    m_objMD5 = &digesto;
    const std::string calculado = digesto.DigestFileToHexStr(p_strArchivo, this);
    m_objMD5 = nullptr;
    m_cmdSalir->setEnabled(false);
    m_intEstadoProceso = 0;
    // An empty result means either cancellation or failure; the flag tells them apart. Cancelling
    // shows no message, and it keeps PasoDescarga from deleting a kept program that was never
    // found to be bad.
    if (calculado.empty() && digesto.booSolicitudCancelacion) {
        p_booCancelado = true;
        return false;
    }
    // Both sides are put in upper case, so "ab12" and "AB12" count as equal.
    if (calculado.empty() || text::UCase(calculado) != text::UCase(esperado)) {
        ui::MsgBox(strMsg(22) + ".", ui::vbInformation, kTitulo);
        return false;
    }
    return true;
}

// Takes the kept program if there is one, otherwise downloads it, and verifies it in both cases.
// Only full success moves to step 3; otherwise the step is unchanged and the user can try again.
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
            clsKVO_FTP ftp;
            ftp.objGesMensajes = objGesMsg;
            ftp.booPruebas = booPruebas;
            ftp.lngTiempoConexion = lngTiempoConexion;
            ftp.lngTiempoInactividad = lngTiempoInactividad;
            m_objFTP = &ftp;
            std::string error;
            int32_t estado = 0;
            // A failure only sets the flag, so the resets below still run before the method goes
            // on to its end.
            if (!ftp.booDescargarFicheroFTP(m_objActualizacion->strFile, temporal, error, this,
                                            estado)) {
                ui::MsgBox(error, ui::vbInformation, kTitulo);
                booFallo = true;
            }
            m_objFTP = nullptr;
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
        // The copy into the downloads folder comes after verification, so a download that failed
        // its checks is not kept. A program that was already there needs no copy.
        if (!booFallo && !booMemorizado) {
            MostrarEstado(strMsg(23) + " ...", false, false);
            if (!booMemorizarDescarga(temporal)) booFallo = true;
        }
    });
    // Repeated outside the step because one that ended early would skip its own resets and leave
    // these pointers aimed at destroyed local objects.
    m_objFTP = nullptr;
    m_objMD5 = nullptr;
    m_intEstadoProceso = 0;
    MostrarEstado({}, false, true);
    // Both tests are needed: a step that broke off may not have reached a line that sets booFallo.
    if (!booFallo && op.ok()) m_intPaso = 3;
    EstablecerEstado();
}

// Returns true only if the copy reported success and the step itself ended without error, so
// PasoDescarga can treat both failures alike.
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
        // The kept program is looked up again, since it may have been removed from the folder
        // after step 2.
        if (programa.empty() || !KVX_FIC::booExisteFichero(programa)) {
            ui::MsgBox(strMsg(17) + " '" + programa + "'.", ui::vbInformation, kTitulo);
            return;
        }
        // The program runs from a private copy that is checked once more, so that the file
        // of a shared downloads folder cannot be changed between the check and the start.
        const std::string copia = strNuevoTemporal();
        if (copia.empty() || !KVX_FIC::booCopiarFichero(programa, copia)) return;
        bool booCancelado = false;
        // Failure and cancellation both just stop here; booCancelado is not consulted because the
        // kept program is left in place either way.
        if (!booVerificarPrograma(copia, booCancelado)) return;
        // Replaces the whole permission set: the owner gets read, write and execute, the last
        // being needed on POSIX systems to start the file, and everyone else gets nothing.
        std::filesystem::permissions(copia, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        // The copy stays while the update program runs.
        m_colTemporales.pop_back();
        std::string error;
        // Only a successful start sets booIniciado; after a failure the window stays open, with a
        // message if there is an error text.
        if (B_API::booLanzarProceso(copia, {}, 1, false, error)) {
            booIniciado = true;
        } else if (!error.empty()) {
            ui::MsgBox(error, ui::vbInformation, kTitulo);
        }
    });
    MostrarEstado({}, false, true);
    m_cmdSalir->setEnabled(true);
    if (booIniciado) {
        // Set before Unload, so that booTerminarAplicacion() already answers true while the window
        // closes.
        m_booTerminarAplicacion = true;
        Unload();
    } else {
        EstablecerEstado();
    }
}

}  // namespace bridge
}  // namespace korva
