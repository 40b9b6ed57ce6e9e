// The filing manager: the services of a print or filing run, and the filing file name.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "common/F_MOSTRAR.h"
#include "common/KVX_FIC.h"
#include "common/clsGesMSG.h"
#include "common/presentacion/B_Utilidades_Comun.h"
#include "common/presentacion/F_AVANCE.h"
#include "dispatch/F_CAMBIARFP.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_SELECCION.h"
#include "dispatch/F_TRAMANET.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/core/date.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Shows the manager's windows, starts the print program and makes up the name of the filing file.
// Showing a notice or a progress window is guarded, so a failure there does not stop the caller's
// run. The modeless progress windows let the caller go on, while modal ones hold it until they are
// closed. Captions come from objGestorMensajes and the online prompt's texts from members, both
// filled by booCargarConfiguracion, which therefore has to run first.
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Operation;
using platform::silently;

// Shows the window modeless, then waits until booActivo turns false, so the caller is held as with
// a modal window while frmSeleccion lets other methods show it again. The window object lives no
// longer than this call.
bool clsGesPresentacion::booMostrarPantallaSeleccion() {
    Operation op("Mostrar Pantalla Seleccion");
    auto ventana = std::make_unique<F_SELECCION>();
    op.step([&] {
        ventana->objGesPresentacion = this;
        frmSeleccion = ventana.get();
        ventana->Show(ui::vbModeless);
    });
    op.step([&] { ui::waitWhile(ventana->booActivo, 100); });
    silently([&] {
        if (ventana->isLoaded()) ventana->Unload();
    });
    // Cleared before ventana is destroyed on return, so that no later call meets a dangling
    // pointer.
    frmSeleccion = nullptr;
    return op.ok();
}

// Modeless, so the run goes on while the window is open; the texts are fetched again at each
// showing.
void clsGesPresentacion::MostrarFormularioAvance() {
    silently([&] {
        frmAvance->strTitulo(objGestorMensajes->strMensaje("M_TRANSMISION"));
        frmAvance->strCancelar(objGestorMensajes->strMensaje("M_CANCELAR"));
        frmAvance->Show(ui::vbModeless);
    });
}

void clsGesPresentacion::MostrarFormularioProgreso() {
    silently([&] {
        frmProgreso->strTitulo(objGestorMensajes->strMensaje("M_TRANSMISION"));
        frmProgreso->strCancelar(objGestorMensajes->strMensaje("M_CANCELAR"));
        frmProgreso->Show(ui::vbModeless);
    });
}

void clsGesPresentacion::MostrarFormularioImpresion() {
    silently([&] { frmImpresora->Show(ui::vbModal); });
}

// Three separate guards, so that the caller's window comes back even when the notice fails to
// show.
void clsGesPresentacion::MostrarFormularioAvisoCartaPago(ui::Form* p_Formulario) {
    silently([&] {
        if (p_Formulario) p_Formulario->setVisible(false);
    });
    silently([&] { frmAvisoCartaPago->Show(ui::vbModal); });
    silently([&] {
        if (p_Formulario) p_Formulario->setVisible(true);
    });
}

void clsGesPresentacion::MostrarFormularioCambiarFP() {
    silently([&] { frmCambiarFP->Show(ui::vbModal); });
}

// p_booCancelado becomes true when the user picks Cancel or the box fails, and stays false without
// a question when both counts are 0. Counts of 2 and 1 give two lines, each message text followed
// by its number; a count of 0 leaves its line out.
void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(int32_t p_intDomi, int32_t p_intCP,
                                                              bool& p_booCancelado,
                                                              ui::Form* p_Formulario) {
    silently([&] {
        if (p_Formulario) p_Formulario->setVisible(false);
    });
    p_booCancelado = false;
    silently([&] {
        std::string mensaje;
        const std::string titulo = objGestorMensajes->strMensaje("M_MENTITULO");
        if (p_intDomi > 0)
            mensaje =
                objGestorMensajes->strMensaje("M_MENSAJE1") + std::to_string(p_intDomi) + "\r\n";
        if (p_intCP > 0)
            mensaje += objGestorMensajes->strMensaje("M_MENSAJE2") + std::to_string(p_intCP);
        if (p_intDomi != 0 || p_intCP != 0) {
            p_booCancelado = true;  // also when the box cannot be shown
            p_booCancelado =
                ui::MsgBox(mensaje, ui::vbOKCancel | ui::vbInformation, titulo) == ui::vbCancel;
        }
    });
    silently([&] {
        if (p_Formulario) p_Formulario->setVisible(true);
    });
}

// p_strMensaje is the key of a message, not its text.
void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje) {
    silently([&] {
        ui::MsgBox(objGestorMensajes->strMensaje(text::Trim(p_strMensaje)), ui::vbInformation,
                   objGestorMensajes->strMensaje("M_MENTITULO2"));
    });
}

bool clsGesPresentacion::booLlamarModuloImpresion(const std::string& p_strPrograma,
                                                  const std::vector<std::string>& p_colArgumentos,
                                                  int32_t* p_lngCodigoSalida) {
    bool r = false;
    silently([&] {
        r = presentacion::B_Utilidades_Comun::booLanzarProceso(p_strPrograma, p_colArgumentos, true,
                                                               1, p_lngCodigoSalida);
    });
    return r;
}

void clsGesPresentacion::booMostrarFichero(const std::string& p_strFichero) {
    Operation op("Mostrar Fichero");
    std::unique_ptr<F_MOSTRAR> ventana;
    op.step([&] { ventana = std::make_unique<F_MOSTRAR>(F_MOSTRAR::Construccion::Presentacion); });
    if (!ventana) return;
    op.step([&] { ventana->strFichero(p_strFichero); });
    // The window is titled with the name of the file it shows.
    op.step([&] {
        ventana->strTitulo(std::filesystem::path(p_strFichero).filename().string());
    });
    op.step([&] { ventana->EstiloTexto(); });
    // Comes last because it is modal: file, title and style have to be set before it holds the
    // method.
    op.step([&] { ventana->Show(ui::vbModal); });
}

// Does nothing unless booMostrarPantallaSeleccion has its window open.
void clsGesPresentacion::booActivarFormularioSeleccion() {
    silently([&] {
        if (frmSeleccion) frmSeleccion->Show(ui::vbModeless);
    });
}

void clsGesPresentacion::ActivarFormularioSeleccion() { booActivarFormularioSeleccion(); }

bool clsGesPresentacion::booMostrarConexionTramanet() {
    bool r = false;
    silently([&] {
        F_TRAMANET prompt;
        r = prompt.booConectarTramanet(strIdioma, m_strTramanetPregunta, m_strTramanetCheck,
                                       m_strTramanetAviso, strFicConfiguracion);
    });
    return r;
}

namespace {
// Pads with zeros on the left: ceros(7, 4) gives "0007". A longer value is not cut to the width,
// so callers bring theirs into range first.
std::string ceros(int32_t valor, int ancho) {
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", ancho, valor);
    return b;
}
}  // namespace

// The name is year, period letter, two-digit period and "i" for one return or "c" for another
// count, then the tax id or a counter, with the model as extension. Year 2024, "T", period 2, one
// return, id "12.345.678-Z" and model "300" give 2024T02i12345678.300. Wrong values are reported
// and replaced, not refused; the result stays empty when no counter is free or an error breaks off
// the work.
std::string clsGesPresentacion::strNombreFicheroInternet(
    int16_t p_intEjercicio, const std::string& p_strPeriodicidad, int16_t p_intNumeroPeriodo,
    int32_t p_lngNumDeclaraciones, const std::string& p_strNif, const std::string& p_strModelo,
    const std::string& p_strRuta) {
    std::string strRuta;
    silently([&] {
        std::string periodicidad = text::UCase(text::Trim(p_strPeriodicidad));
        int32_t ejercicio = p_intEjercicio;
        if (ejercicio < 0 || ejercicio > 9999) {
            const int32_t actual = platform::now().year();
            ui::MsgBox("Ejercicio incorrecto '" + std::to_string(ejercicio) + "' se asume '" +
                           std::to_string(actual) + "'",
                       ui::vbOKOnly);
            ejercicio = actual;
        }
        const bool booUna = p_lngNumDeclaraciones == 1;
        // Only the letters (Ñ among them) and digits of the tax id go into a file name, at most
        // eight characters of them.
        const std::string mayusculas = text::UCase(text::Trim(p_strNif));
        const std::string_view enie = "\xC3\x91";  // Ñ
        std::string nif;
        for (size_t i = 0; i < mayusculas.size(); ++i) {
            const char c = mayusculas[i];
            if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
                nif += c;
            } else if (mayusculas.compare(i, enie.size(), enie) == 0) {
                // Ñ is two bytes in UTF-8: both are copied, and i skips the second, which the loop
                // would otherwise look at on its own.
                nif += enie;
                i += enie.size() - 1;
            }
        }
        // Cut after the filtering, so that dots and dashes take up no places.
        nif = text::Left(nif, 8);
        const std::string modelo = text::UCase(text::Trim(p_strModelo));
        if (periodicidad != "M" && periodicidad != "T" && periodicidad != "S" &&
            periodicidad != "A") {
            ui::MsgBox("Periodicidad para el nombre del fichero de internet incorrecta: '" +
                           periodicidad + "'",
                       ui::vbOKOnly);
            periodicidad = "X";
        }
        int32_t periodo = p_intNumeroPeriodo;
        // The 0 to 12 range is tested for any periodicity, X included. A yearly return then gets 0
        // without a message, X keeps its number, and the others need 1 up to 12, 4 or 2: period 5
        // with T is reported and becomes 00.
        if (periodo < 0 || periodo > 12) {
            ui::MsgBox("Número de periodo erróneo '" + std::to_string(periodo) + "' se asume 0",
                       ui::vbOKOnly);
            periodo = 0;
        } else if (periodicidad == "A") {
            periodo = 0;
        } else if (periodicidad != "X") {
            const int32_t maximo = periodicidad == "M" ? 12 : periodicidad == "T" ? 4 : 2;
            if (periodo < 1 || periodo > maximo) {
                ui::MsgBox("Número de periodo erróneo '" + std::to_string(periodo) +
                               "' para una periodicidad '" + periodicidad + "'.(Se asume 0).",
                           ui::vbOKOnly);
                periodo = 0;
            }
        }
        const std::string base =
            ceros(ejercicio, 4) + periodicidad + ceros(periodo, 2) + (booUna ? "i" : "c");
        // For one return the folder is not looked at, so the same input gives the same name again.
        if (booUna) {
            strRuta = KVX_FIC::strComponerRuta(p_strRuta, base + nif + "." + modelo);
            return;
        }
        // Takes the lowest free number: with E000001 and E000002 present for this base and model,
        // the next name has E000003. The file is not created here, so the number stays free until
        // the caller writes it.
        for (int32_t i = 1; i <= 4999; ++i) {
            const std::string candidato =
                KVX_FIC::strComponerRuta(p_strRuta, base + "E" + ceros(i, 6) + "." + modelo);
            if (!KVX_FIC::booExisteFichero(candidato)) {
                strRuta = candidato;
                return;
            }
        }
        // Every counter is taken: no name, rather than one that would overwrite a file.
        ui::MsgBox(
            "No queda ningún número libre para el fichero de internet en '" + p_strRuta + "'",
            ui::vbExclamation);
    });
    return strRuta;
}

}  // namespace dispatch
}  // namespace korva
