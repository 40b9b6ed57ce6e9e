// The print command of the main window on a desktop with a window manager, with the real print
// program: the print program's PDF save dialog belongs to the main program's window that
// started the run (the selection window), as the window manager is told, and stays over the
// main window; the user who closes it with Escape has printed nothing, and nothing is recorded
// nor reported as a failure. A click on a control that the run disabled, given while the run
// waits for the print program, changes nothing after the run. Skipped, with the reason, where no X
// server with openbox starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <optional>
#include <string>

#include "desk/QM480_MAIN.h"
#include "shell/Mdi.h"
#include "shell/Mdi_impresion_testing.h"
#include "shell/escritorio_testing.h"
#include "testing/desktop.h"
#include "testing/support.h"

namespace korva {
namespace {

using korva::testing::Desktop;
using korva::testing::ScopedEnv;
using mdi_impresion_test::UsuarioSeleccion;

class ImpresionMdiEnEscritorio : public mdi_impresion_test::MdiImpresionTest {
protected:
    void SetUp() override {
        NEED_DESKTOP();
        MdiImpresionTest::SetUp();
    }
};

// What is seen of the print program's save dialog while the run waits in it, then closed
// with Escape: the window of this program that it belongs to (through the print program's
// own windows), and whether it stood over the main window. Before it came, while the run
// had the selection window's controls disabled, the user clicked the greyed button of the
// filing file.
struct DialogoVisto {
    uint32_t pidDuena = 0;
    std::string tituloDuena;
    bool encima = false;
    bool cerrado = false;
    bool clicDuranteLaEjecucion = false;
};

// A click, as a user's, on the selection window's sort button while the run has it disabled
// and waits for the print program; once. The print program's save dialog stands over most of
// the window: the click goes to the button's left end, which it leaves free. Let through once
// the run is over, the click would open the sort dialog.
void clicEnBotonDeshabilitado(const std::string& p_strIdioma, DialogoVisto& p_visto) {
    if (p_visto.clicDuranteLaEjecucion) return;
    const std::string titulo = QM480_MAIN::ObtenerMensaje("PAN", 20, p_strIdioma).toString();
    const std::string ordenar = mdi_impresion_test::textoGestor("M_ORDENAR", p_strIdioma);
    QPushButton* boton = nullptr;
    for (QWidget* v : QApplication::topLevelWidgets())
        if (v->isVisible() && v->windowTitle().toStdString() == titulo)
            for (QPushButton* b : v->findChildren<QPushButton*>())
                if (b->isVisible() && b->text().toStdString() == ordenar) boton = b;
    if (!boton || boton->isEnabled()) return;
    const QPoint punto = boton->mapToGlobal(QPoint(8, boton->height() / 2));
    // Given while the program takes no events, the click waits for the run's next look at
    // them: given while events flow, it would reach the disabled button at once, where it
    // does nothing, whatever the run does with the input that waits.
    p_visto.clicDuranteLaEjecucion = Desktop::clickQueued(punto.x(), punto.y());
}

// Looks for a window of another process with that title until one is there, and then closes it.
void vigilar(QTimer& p_vigia, const std::string& p_strTitulo, const std::string& p_strIdioma,
             uint32_t p_principal, DialogoVisto& p_visto) {
    p_vigia.setInterval(50);
    QObject::connect(&p_vigia, &QTimer::timeout,
                     [&p_vigia, p_strTitulo, p_strIdioma, p_principal, &p_visto] {
                         // The run waits: what is looked at meanwhile leaves the click to it.
                         Desktop::KeepInput deja;
                         const uint32_t propio = static_cast<uint32_t>(::getpid());
                         // Once the print program runs (a window of its own is up), the main
                         // program waits for it: the click is given then.
                         bool impresion = false;
                         for (uint32_t w : Desktop::clients()) {
                             const uint32_t pid = Desktop::pidOf(w);
                             impresion = impresion || (pid != 0 && pid != propio);
                         }
                         if (impresion) clicEnBotonDeshabilitado(p_strIdioma, p_visto);
                         for (uint32_t w : Desktop::clients()) {
                             const uint32_t pid = Desktop::pidOf(w);
                             if (pid == 0 || pid == propio || Desktop::titleOf(w) != p_strTitulo)
                                 continue;
                             if (Desktop::activeWindow() != w) return;  // not up yet
                             p_vigia.stop();
                             const uint32_t duena = Desktop::ownerOutside(w);
                             p_visto.pidDuena = Desktop::pidOf(duena);
                             p_visto.tituloDuena = Desktop::titleOf(duena);
                             p_visto.encima = Desktop::above(w, p_principal);
                             Desktop::capture("Korvadesk-" + p_strTitulo);
                             p_visto.cerrado = Desktop::activate(w) && Desktop::key("Escape");
                             return;
                         }
                     });
    p_vigia.start();
}

TEST_F(ImpresionMdiEnEscritorio, ThePrintProgramsSaveDialogBelongsToTheSelectionWindow) {
    mdi_impresion_test::Vigilante vigilante(std::chrono::seconds(600));
    Mdi w;
    {
        // The program's description opens over the main window: closed once it is seen.
        shell_test::CierraModales cierra;
        w.Show();
        ASSERT_TRUE(Desktop::waitFor([&] { return !cierra.vistas.empty(); }, 120000))
            << "the description did not open";
        Desktop::waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000);
    }
    ASSERT_TRUE(Desktop::waitFor([&] { return Desktop::framed(*w.window()); }, 30000));
    const uint32_t principal = Desktop::windowOf(*w.window());
    // The print program asks where its PDF goes, in its own dialog; it shows no box on this
    // road, which would wait for a user.
    ScopedEnv salida("KORVA_PDF_SALIDA", std::nullopt);
    ScopedEnv cajas("KORVA_MENSAJES", std::nullopt);
    struct Caso {
        const char* idioma;
        const char* titulo;
    };
    for (const Caso& c : {Caso{"C", "Guardar como PDF"}, Caso{"E", "Gorde PDF gisa"}}) {
        SCOPED_TRACE(c.idioma);
        w.strIdioma(c.idioma);
        DialogoVisto visto;
        QTimer vigia;
        vigilar(vigia, c.titulo, c.idioma, principal, visto);
        UsuarioSeleccion usuario(w, c.idioma, "P");
        static_cast<platform::ui::Menu&>(w.control("MnuImpresion")).action()->trigger();
        vigia.stop();
        EXPECT_TRUE(visto.cerrado) << "the print program's \"" << c.titulo << "\" was not seen";
        // The click on the disabled button was dropped: no sort dialog followed the print run.
        EXPECT_TRUE(visto.clicDuranteLaEjecucion) << "no click on the disabled button was given";
        EXPECT_EQ(visto.tituloDuena, QM480_MAIN::ObtenerMensaje("PAN", 20, c.idioma).toString());
        EXPECT_EQ(visto.pidDuena, static_cast<uint32_t>(::getpid()));
        EXPECT_TRUE(visto.encima) << "under the main window";
        EXPECT_EQ(usuario.intOpciones, 1);
        EXPECT_EQ(usuario.colOtras, std::vector<std::string>{})
            << "a click given during the run took effect after it";
        // Nothing printed: nothing recorded, no failure told.
        EXPECT_EQ(boxes(), std::vector<std::string>{});
        EXPECT_EQ(destino(), "  ");
        EXPECT_TRUE(w.Enabled());
    }
    w.Unload();
}

}  // namespace
}  // namespace korva
