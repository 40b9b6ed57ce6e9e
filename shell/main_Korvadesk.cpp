// Korvadesk, the main program: the start-up, then the main window's message loop.
//
// With the environment variable KORVA_CERRAR_AL_MOSTRAR set, the main window is closed as
// soon as it has shown and the program ends with 0 (1 when the start-up failed): the
// end-to-end checks start the program this way. With KORVA_TRACE=1, or [Traza] Activa = S
// in the settings file, the failures that show no box leave their lines in the trace log.
#include <QApplication>
#include <QTimer>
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
#include "shell/Main.h"
#include "shell/Mdi.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korva::platform::ui::installQtServices();
    {
        // [Traza] Activa = S in the user's program settings file keeps the trace log.
        namespace platform = korva::platform;
        const std::string activa = platform::ini::readString(
            korva::maindesk::strFicheroINIPrograma(), "Traza", "Activa", "N");
        platform::trace::setEnabled(platform::text::UCase(platform::text::Trim(activa)) == "S");
    }
    korva::platform::ui::setAppTitle("Declaración y Liquidación");
    korva::QM480_MAIN::Main();
    korva::Mdi* ventana = korva::QM480_MAIN::frmPrincipal();
    if (!ventana) {
        korva::globals().objGestorRed.reset();
        return 1;
    }
    if (std::getenv("KORVA_CERRAR_AL_MOSTRAR")) {
        QTimer::singleShot(0, [ventana] {
            ventana->Unload();
            QCoreApplication::quit();
        });
    }
    const int rc = app.exec();
    korva::QM480_MAIN::LiberarVentanaPrincipal();
    // The user manager ends with the program: this copy's locks and user slot go.
    korva::globals().objGestorRed.reset();
    return rc;
}
