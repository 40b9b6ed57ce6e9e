// The print program started from a window of the main program, on a desktop with a window
// manager, as a print run of a return to the PDF printer starts it: its PDF save dialog, a
// window of another program, belongs to that window (WM_TRANSIENT_FOR), stays over it when it
// is clicked, speaks the run's language, carries the program's icon, and gives the focus back
// to it when the user closes the dialog with Escape, which ends the run as not done, having
// written nothing to its standard error. Skipped, with the reason, where no X server with
// openbox starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/print/printer.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/printdesk_testing.h"
#include "shell/escritorio_testing.h"
#include "testing/desktop.h"

namespace korva {
namespace {

using escritorio_test::Principal;
using korva::testing::Desktop;
using korva::testing::ScopedEnv;

class ImpresionEnEscritorio : public printdesk::pruebas::CarpetaKorvimdesk {
protected:
    void SetUp() override {
        NEED_DESKTOP();
        CarpetaKorvimdesk::SetUp();
    }

    // The parameter file of a run of one return to the PDF printer, in a language.
    std::string parametros(const std::string& p_strDatos, const std::string& p_strIdioma) {
        return dir.writeAnsi("run/KVOPAR.TXT",
                             "[Parametros]\r\nFICHERODATOS=" + p_strDatos +
                                 "\r\nFICHEROERRORES=" + run("KVOERR.TXT") +
                                 "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=" +
                                 platform::print::pdfPrinterName() +
                                 "\r\nKVO=S\r\nIDIOMA=" + p_strIdioma + "\r\n");
    }
};

// The window of that title of a process, once the window manager manages it (0: none).
uint32_t ventanaDe(const QProcess& p_proceso, const std::string& p_strTitulo) {
    return Desktop::windowOfProcess(p_proceso.processId(), p_strTitulo);
}

TEST_F(ImpresionEnEscritorio, ThePrintProgramsSaveDialogStaysOverTheWindowThatStartedTheRun) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    const uint32_t duena = Desktop::windowOf(*principal.window());
    const std::string datos =
        dir.write("run/KVODAT.TXT", escritor->fichero({printdesk::pruebas::Declaracion{}}));
    bd->Close();
    // The folder a desktop session gives its programs for their sockets and the like.
    const std::string sesion = dir.str() + "/sesion";
    std::filesystem::create_directories(sesion);
    std::filesystem::permissions(sesion, std::filesystem::perms::owner_all);
    ScopedEnv ejecucion("XDG_RUNTIME_DIR", sesion);
    struct Caso {
        const char* idioma;
        const char* titulo;
    };
    for (const Caso& c : {Caso{"C", "Guardar como PDF"}, Caso{"E", "Gorde PDF gisa"}}) {
        SCOPED_TRACE(c.idioma);
        ScopedEnv propietaria("KORVA_VENTANA_PROPIETARIA", std::to_string(duena));
        // Its boxes would be real ones; the run shows none.
        ScopedEnv cajas("KORVA_MENSAJES", std::nullopt);
        ScopedEnv salida("KORVA_PDF_SALIDA", std::nullopt);
        QProcess impresion;
        impresion.start(QString::fromStdString(programa()),
                        {QString::fromStdString(parametros(datos, c.idioma))});
        ASSERT_TRUE(impresion.waitForStarted());
        uint32_t dialogo = 0;
        const bool visto = Desktop::waitFor(
            [&] {
                dialogo = ventanaDe(impresion, c.titulo);
                return dialogo != 0 && Desktop::activeWindow() == dialogo;
            },
            30000);
        if (!visto) impresion.kill();
        ASSERT_TRUE(visto) << "no active window \"" << c.titulo << "\" of the print program";
        EXPECT_TRUE(Desktop::hasIcon(dialogo, dir.str() + "/images/escudo.svg"))
            << "without the program's icon";
        EXPECT_EQ(Desktop::ownerOutside(dialogo), duena)
            << "the dialog belongs to " << Desktop::transientFor(dialogo) << " \""
            << Desktop::titleOf(Desktop::transientFor(dialogo)) << "\"";
        ASSERT_TRUE(principal.clicEnMenu());
        // The click went to the main window; the window manager keeps the dialog over it.
        Desktop::waitFor([] { return false; }, 100);
        EXPECT_TRUE(Desktop::above(dialogo, duena)) << "dropped under the main window";
        Desktop::capture(std::string("Korvimdesk-") + c.titulo);
        // Openbox leaves the focus on the dialog, others give it to the main window: the user
        // goes back to the dialog and closes it.
        ASSERT_TRUE(Desktop::activate(dialogo));
        ASSERT_TRUE(Desktop::key("Escape"));
        const bool terminado =
            Desktop::waitFor([&] { return impresion.state() == QProcess::NotRunning; }, 30000);
        if (!terminado) impresion.kill();
        ASSERT_TRUE(terminado);
        EXPECT_EQ(impresion.exitCode(), printdesk::Principal::kNoRealizado);
        // Nothing went wrong: the print program said nothing on its standard error.
        EXPECT_EQ(impresion.readAllStandardError().toStdString(), "");
        EXPECT_TRUE(Desktop::waitFor([&] { return Desktop::activeWindow() == duena; }))
            << "the focus did not go back to the main window";
    }
}

}  // namespace
}  // namespace korva
