#include "bridge/clsKVO_FTP.h"

#include <chrono>
#include <fstream>

#include "bridge/clsGesMsgDll.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "integrity/IControlProceso.h"
#include "platform/core/collection.h"
#include "platform/net/transfer.h"
#include "platform/text/text.h"
#include "platform/trace/trace.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace bridge {

namespace text = platform::text;
namespace ui = platform::ui;
namespace net = platform::net;

namespace {

void informar(IControlProceso* p_objControlador, int32_t p_lngEstado, int64_t p_lngBytes) {
    if (!p_objControlador) return;
    platform::Collection estado;
    estado.Add(p_lngEstado, "ESTADO");
    estado.Add(static_cast<double>(p_lngBytes), "BYTES_LEIDOS");
    p_objControlador->ControlProceso(estado);
}

// The address as it may be shown or logged: without the user and password it may carry
// ("ftp://usuario:clave@servidor/…" becomes "ftp://servidor/…").
std::string strDireccionSinCredenciales(const std::string& p_strDireccion) {
    const size_t esquema = p_strDireccion.find("://");
    const size_t inicio = esquema == std::string::npos ? 0 : esquema + 3;
    size_t fin = p_strDireccion.find_first_of("/?#", inicio);
    if (fin == std::string::npos) fin = p_strDireccion.size();
    const size_t arroba = p_strDireccion.rfind('@', fin == 0 ? 0 : fin - 1);
    if (arroba == std::string::npos || arroba < inicio) return p_strDireccion;
    return p_strDireccion.substr(0, inicio) + p_strDireccion.substr(arroba + 1);
}

}  // namespace

void clsKVO_FTP::Socilitud_CancelarProceso() { m_booCancelacionSolicitada = true; }

std::string clsKVO_FTP::strTexto(int32_t p_lngCodigo, const char* p_strDefecto) const {
    return objGesMensajes ? objGesMensajes->strMensaje(p_lngCodigo, p_strDefecto)
                          : "$" + std::string(p_strDefecto);
}

std::string clsKVO_FTP::strDireccionPruebas(const std::string& p_strDireccion) {
    const std::string ini = KVX_FIC::strComponerRuta(KVX_FIC::strDirectorioWindows(), "KVOFTP.INI");
    std::string base =
        KVX_FINI::strLeerClaveINI(ini, "FTP_QM", "PRUEBAS", "", KVX_FINI::kLongitudBufferINI);
    if (base.empty()) base = kBasePruebas;
    const std::string produccion = text::UCase(kBaseProduccion);
    std::string resultado;
    size_t desde = 0;
    const std::string mayusculas = text::UCase(p_strDireccion);
    for (;;) {
        const size_t pos = mayusculas.find(produccion, desde);
        if (pos == std::string::npos) break;
        resultado += p_strDireccion.substr(desde, pos - desde) + base;
        desde = pos + produccion.size();
    }
    return resultado + p_strDireccion.substr(desde);
}

bool clsKVO_FTP::booDescargarFicheroFTP(const std::string& p_strFile_FTP,
                                        const std::string& p_strFile_Local,
                                        std::string& p_strMensajeError,
                                        IControlProceso* p_objControlador, int32_t& p_lngEstado) {
    bool booFallo = false;
    auto fallo = [&](const std::string& p_strTexto) {
        p_strMensajeError = p_strTexto;
        booFallo = true;
    };
    m_booCancelacionSolicitada = false;
    int64_t bytes = 0;
    try {
        p_lngEstado = 1;
        informar(p_objControlador, p_lngEstado, bytes);
        if (KVX_FIC::booExisteFichero(p_strFile_Local) &&
            !KVX_FIC::booBorrarFichero(p_strFile_Local))
            fallo(strTexto(47, "No se pudo eliminar el archivo local existente"));
        if (!booFallo) {
            p_lngEstado = 2;
            informar(p_objControlador, p_lngEstado, bytes);
        }
        std::string direccion = text::Trim(p_strFile_FTP);
        if (!booFallo) {
            p_lngEstado = 3;
            informar(p_objControlador, p_lngEstado, bytes);
            if (booPruebas) direccion = strDireccionPruebas(direccion);
        }
        if (!booFallo) {
            bool booCancelada = false;
            net::Options opciones;
            opciones.connectTimeout = std::chrono::milliseconds(lngTiempoConexion);
            opciones.inactivityTimeout = std::chrono::milliseconds(lngTiempoInactividad);
            // Straight to the update server, never from a cache, under the program's own
            // agent text, and counted block by block.
            opciones.direct = true;
            opciones.userAgent = kAgente;
            opciones.reload = true;
            opciones.progressStep = kBloque;
            // The local file is made once the address is open, so that a server that cannot
            // be reached leaves none.
            opciones.opened = [&] {
                p_lngEstado = 4;
                informar(p_objControlador, p_lngEstado, bytes);
                std::ofstream local(p_strFile_Local, std::ios::binary | std::ios::trunc);
                if (local) return true;
                fallo(strTexto(52, "No se pudo crear el fichero local") + ".\r\n\r\n" +
                      p_strFile_Local);
                return false;
            };
            opciones.progress = [&](int64_t recibidos, int64_t) {
                bytes = recibidos;
                informar(p_objControlador, p_lngEstado, bytes);
            };
            // A download the user cancels keeps the blocks that arrived.
            opciones.keepPartOnCancel = true;
            opciones.cancel = [&] {
                // A window that follows the transfer keeps answering between blocks (its
                // exit button asks for the cancel); a silent check lets nothing through.
                if (p_objControlador) ui::DoEvents();
                if (!m_booCancelacionSolicitada) return false;
                if (ui::MsgBox(strTexto(50, "¿Desea cancelar la descarga del archivo?"),
                               ui::vbYesNo | ui::vbQuestion, "") == ui::vbYes) {
                    booCancelada = true;
                    return true;
                }
                m_booCancelacionSolicitada = false;
                return false;
            };
            const net::Result r = net::download(direccion, p_strFile_Local, opciones);
            bytes = r.bytes;
            if (booFallo) {
                // The local file could not be made: said above.
            } else if (booCancelada) {
                fallo(strTexto(51, "Descarga cancelada por el usuario"));
            } else if (!r.ok()) {
                // The user reads the program's own text in the chosen language; the network
                // client's description (in English) goes to the log. Neither carries the
                // user and password that a test server's address may hold.
                const std::string visible = strDireccionSinCredenciales(direccion);
                platform::trace::write("Descarga de " + visible + ": " + std::to_string(r.code) +
                                       " " + r.text);
                fallo(strTexto(49, "No se pudo conectar con el archivo") + ".\r\n\r\n" + visible);
            }
        }
    } catch (const std::exception& e) {
        fallo(std::string("Error de Ejecución: ") + e.what());
    }
    p_lngEstado = 5;
    informar(p_objControlador, p_lngEstado, bytes);
    return !booFallo;
}

}  // namespace bridge
}  // namespace korva
