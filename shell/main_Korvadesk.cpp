// Korvadesk, the main program: the start-up, then the main window's message loop.
//
// With the environment variable KORVA_CERRAR_AL_MOSTRAR set, the main window is closed as
// soon as it has been shown on the screen and the program ends with 0 (1 when the start-up
// failed): the end-to-end checks start the program this way; KORVA_AVISO_MOSTRADA tells
// that moment to the one who started the program (see VentanaMostrada.h). The failures that
// show no box and every box shown leave their lines in the trace log unless KORVA_TRACE=0 or
// [Traza] Activa = N in the settings file switches it off.
#include <QApplication>
#include <cstdlib>

#include "common/maindesk/clsManejadorControles.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/trace/trace.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_services.h"
#include "platform/ui/warm_up.h"
#include "shell/Main.h"
#include "shell/Mdi.h"
#include "shell/VUV.h"
#include "shell/VentanaMostrada.h"

int main(int argc, char** argv) {
    namespace platform = korva::platform;
    // Before anything is started from here, the start-up notice's descriptor is kept from it.
    korva::TomarAviso();
    {
        // [Traza] Activa = N in the user's program settings file switches the trace log off,
        // for the programs this one starts too (unless KORVA_TRACE says otherwise).
        const std::string activa = platform::ini::readString(
            korva::maindesk::strFicheroINIPrograma(), "Traza", "Activa", "S");
        const bool booTraza = platform::text::UCase(platform::text::Trim(activa)) != "N";
        platform::trace::setEnabled(booTraza);
        if (!booTraza) setenv("KORVA_TRACE", "0", 0);
    }
    // The automatic backup helper's process is made while the window system starts; the
    // start-up gives it its turn.
    const auto vuv = korva::QM480_MAIN::AnticiparVUV();
    // The fonts and picture formats of the first windows, read while the window system
    // starts and the start-up's first steps run.
    platform::ui::WarmUp preparacion;
    QApplication app(argc, argv);
    const auto preparada = preparacion.applicationReady();
    platform::ui::installQtServices();
    // The program's shield on every window, as on its desktop entry.
    platform::ui::installProgramIcon(platform::fs::programFolder() + "/images/escudo.svg");
    korva::platform::ui::setAppTitle("Declaración y Liquidación");
    korva::AvisarAlMostrar(
        [] {
            korva::Mdi* ventana = korva::QM480_MAIN::frmPrincipal();
            return ventana ? ventana->window() : nullptr;
        },
        [] {
            if (korva::Mdi* ventana = korva::QM480_MAIN::frmPrincipal()) ventana->Unload();
            QCoreApplication::quit();
        });
    korva::QM480_MAIN::Main();
    korva::Mdi* ventana = korva::QM480_MAIN::frmPrincipal();
    if (!ventana) {
        korva::globals().objGestorRed.reset();
        return 1;
    }
    const int rc = app.exec();
    korva::QM480_MAIN::LiberarVentanaPrincipal();
    // The user manager ends with the program: this copy's locks and user slot go.
    korva::globals().objGestorRed.reset();
    return rc;
}
