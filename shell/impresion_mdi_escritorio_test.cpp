// The print runs of the main program on a desktop with a window manager (openbox or xfwm4), with
// the real print program, whose PDF save dialog belongs to the main program's window that
// started the run, as the window manager is told, and stays over the main window. While it waits
// for the print program the main program takes no click and no key: a click on one of its
// greyed windows leaves the dialog the active window, so that the keys stay with it (Escape
// closes it, without a click on it), and a click given meanwhile changes nothing after the run.
// The user who closes the dialog has printed nothing: nothing is recorded nor reported as a
// failure. Every wait has a bound. Skipped, with the reason, where no X server with its window
// manager starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desk/QM480_MAIN.h"
#include "desk/declarants/F_DECLARACION110.h"
#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "shell/Mdi.h"
#include "shell/Mdi_impresion_testing.h"
#include "shell/escritorio_testing.h"
#include "testing/desktop.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using korva::testing::Desktop;
using korva::testing::ScopedEnv;
using mdi_impresion_test::UsuarioSeleccion;

class ImpresionMdiEnEscritorio : public mdi_impresion_test::MdiImpresionTest {
protected:
    void SetUp() override {
        NEED_DESKTOP();
        MdiImpresionTest::SetUp();
    }
    // The main window shown, once the program's description that opens over it is closed.
    void mostrar(Mdi& p_w) {
        shell_test::CierraModales cierra;
        p_w.Show();
        ASSERT_TRUE(Desktop::waitFor([&] { return !cierra.vistas.empty(); }, 120000))
            << "the description did not open";
        Desktop::waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 60000);
        ASSERT_TRUE(Desktop::waitFor([&] { return Desktop::framed(*p_w.window()); }, 30000));
    }
};

// The print program's save dialog in each language.
struct Caso {
    const char* idioma;
    const char* titulo;
};
const Caso kCasos[] = {{"C", "Guardar como PDF"}, {"E", "Gorde PDF gisa"}};

// A window as a failure tells it: its title, and whose it is.
std::string nombre(uint32_t p_ventana) {
    if (p_ventana == 0) return "none";
    const bool propia = Desktop::pidOf(p_ventana) == static_cast<uint32_t>(::getpid());
    return "\"" + Desktop::titleOf(p_ventana) + "\" (" +
           (propia ? "the main program's" : "another program's") + ")";
}

// The print program's window of that title (0 while there is none).
uint32_t ventanaImpresion(const std::string& p_strTitulo) {
    const uint32_t propio = static_cast<uint32_t>(::getpid());
    for (uint32_t w : Desktop::clients()) {
        const uint32_t pid = Desktop::pidOf(w);
        if (pid != 0 && pid != propio && Desktop::titleOf(w) == p_strTitulo) return w;
    }
    return 0;
}

// Whether a window of another process is up: the main program then waits for the print program.
bool impresionEnMarcha() {
    const uint32_t propio = static_cast<uint32_t>(::getpid());
    for (uint32_t w : Desktop::clients()) {
        const uint32_t pid = Desktop::pidOf(w);
        if (pid != 0 && pid != propio) return true;
    }
    return false;
}

// What became of the print program's save dialog while the run waited in it.
struct DialogoVisto {
    uint32_t dialogo = 0;
    uint32_t pidDuena = 0;
    std::string tituloDuena;
    bool encima = false;
    bool activo = false;  // active once it came
    // The window that the window manager made active after each click on a window of the
    // main program: what was clicked, the window and its name then.
    struct TrasClic {
        std::string que;
        uint32_t activa = 0;
        std::string nombre;
    };
    std::vector<TrasClic> activasTrasClic;
    bool cerradoConEscape = false;  // Escape, given without a click on it, closed it
    bool cerrado = false;
};

// Looks for the print program's save dialog until it is up and active (at most 30 seconds once
// it is there; `p_antes` runs at every look once the print program is up), then gives the
// clicks of `p_clics` one after another, noting the window that is active after each, runs
// `p_trasClics`, and closes the dialog with Escape, given to whatever has the keys; where the
// keys have left it, a click on it and Escape close it.
struct Clic {
    std::string que;
    std::function<std::optional<QPoint>()> punto;
};
void vigilar(QTimer& p_vigia, const std::string& p_strTitulo, std::vector<Clic> p_clics,
             DialogoVisto& p_visto, const std::function<void()>& p_antes = {},
             const std::function<void()>& p_trasClics = {}) {
    p_vigia.setInterval(50);
    auto visto = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
    QObject::connect(
        &p_vigia, &QTimer::timeout,
        [&p_vigia, p_strTitulo, p_clics, &p_visto, p_antes, p_trasClics, visto] {
            // The run waits: what is looked at meanwhile leaves the user's input to it.
            Desktop::KeepInput deja;
            if (p_antes && impresionEnMarcha()) p_antes();
            const uint32_t w = ventanaImpresion(p_strTitulo);
            if (w == 0) return;
            if (!*visto) *visto = std::chrono::steady_clock::now();
            const bool aTiempo =
                std::chrono::steady_clock::now() - **visto < std::chrono::seconds(30);
            if (Desktop::activeWindow() != w && aTiempo) return;  // not up yet
            p_vigia.stop();
            p_visto.dialogo = w;
            p_visto.activo = Desktop::activeWindow() == w;
            const uint32_t duena = Desktop::ownerOutside(w);
            p_visto.pidDuena = Desktop::pidOf(duena);
            p_visto.tituloDuena = Desktop::titleOf(duena);
            Desktop::capture("Korvadesk-" + p_strTitulo);
            for (const Clic& c : p_clics) {
                const std::optional<QPoint> punto = c.punto();
                if (!punto || !Desktop::click(punto->x(), punto->y())) {
                    p_visto.activasTrasClic.push_back({c.que + " (not given)", 0, "none"});
                    continue;
                }
                // The window manager and the program answer the click; the dialog is active again
                // within a bound, or not.
                Desktop::waitFor([] { return false; }, 300);
                Desktop::waitFor([w] { return Desktop::activeWindow() == w; }, 3000);
                const uint32_t activa = Desktop::activeWindow();
                p_visto.activasTrasClic.push_back({c.que, activa, nombre(activa)});
                Desktop::capture("Korvadesk-" + p_strTitulo + "-" + c.que);
            }
            if (p_trasClics) p_trasClics();
            p_visto.encima = Desktop::above(w, Desktop::transientFor(w));
            const auto cerrado = [&p_strTitulo] { return ventanaImpresion(p_strTitulo) == 0; };
            p_visto.cerradoConEscape = Desktop::key("Escape") && Desktop::waitFor(cerrado, 5000);
            p_visto.cerrado =
                p_visto.cerradoConEscape || (Desktop::activate(w) && Desktop::key("Escape") &&
                                             Desktop::waitFor(cerrado, 10000));
        });
    p_vigia.start();
}

// Every click on the main program's windows left the print program's dialog active.
void comprobarClics(const DialogoVisto& p_visto) {
    EXPECT_TRUE(p_visto.activo) << "the print program's dialog never came active";
    for (const auto& c : p_visto.activasTrasClic)
        EXPECT_EQ(c.activa, p_visto.dialogo)
            << "after the click on " << c.que << " the active window is " << c.nombre
            << ", not the print program's dialog";
    EXPECT_TRUE(p_visto.cerradoConEscape) << "the keys left the print program's dialog";
    EXPECT_TRUE(p_visto.cerrado) << "the print program's dialog was not closed";
}

// The point of a widget's left end, half-way down, on the screen.
QPoint extremoIzquierdo(const QWidget& p_w) { return p_w.mapToGlobal(QPoint(8, p_w.height() / 2)); }

// The middle of the first menu's title in the main window's menu bar.
QPoint barraDeMenus(Mdi& p_w) {
    QMenuBar* barra = p_w.menuBar();
    return barra->mapToGlobal(barra->actionGeometry(barra->actions().front()).center());
}

// The selection window's sort button, while the window is shown (nullptr otherwise).
QPushButton* botonOrdenar(const std::string& p_strIdioma) {
    const std::string titulo = QM480_MAIN::ObtenerMensaje("PAN", 20, p_strIdioma).toString();
    const std::string ordenar = mdi_impresion_test::textoGestor("M_ORDENAR", p_strIdioma);
    for (QWidget* v : QApplication::topLevelWidgets())
        if (v->isVisible() && v->windowTitle().toStdString() == titulo)
            for (QPushButton* b : v->findChildren<QPushButton*>())
                if (b->isVisible() && b->text().toStdString() == ordenar) return b;
    return nullptr;
}

// A click, as a user's, on the selection window's sort button while the run has it disabled
// and waits for the print program; once. Given while the program takes no events, the click waits
// for the run's next look at them: given while events flow, it would reach the disabled button
// at once, where it does nothing, whatever the run does with the input that waits. Let through
// once the run is over, the click would open the sort dialog.
void clicEnBotonDeshabilitado(const std::string& p_strIdioma, bool& p_booDado) {
    if (p_booDado) return;
    QPushButton* boton = botonOrdenar(p_strIdioma);
    if (!boton || boton->isEnabled()) return;
    const QPoint punto = extremoIzquierdo(*boton);
    p_booDado = Desktop::clickQueued(punto.x(), punto.y());
}

// The print command of the main window: the selection window's print. The save dialog belongs
// to the selection window and stays over the main window; a click on the greyed selection
// window's sort button (its left end, which the dialog leaves free), and one on the greyed main
// window's first menu, leave the dialog active.
TEST_F(ImpresionMdiEnEscritorio, ThePrintProgramsSaveDialogBelongsToTheSelectionWindow) {
    mdi_impresion_test::Vigilante vigilante(std::chrono::seconds(600));
    Mdi w;
    ASSERT_NO_FATAL_FAILURE(mostrar(w));
    // The print program asks where its PDF goes, in its own dialog; it shows no box on this
    // road, which would wait for a user.
    ScopedEnv salida("KORVA_PDF_SALIDA", std::nullopt);
    ScopedEnv cajas("KORVA_MENSAJES", std::nullopt);
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.idioma);
        w.strIdioma(c.idioma);
        DialogoVisto visto;
        bool clicEnCola = false;
        const std::string idioma = c.idioma;
        const std::vector<Clic> clics = {
            {"the greyed sort button",
             [idioma]() -> std::optional<QPoint> {
                 QPushButton* b = botonOrdenar(idioma);
                 if (!b) return std::nullopt;
                 return extremoIzquierdo(*b);
             }},
            {"the greyed main window's first menu", [&w] { return barraDeMenus(w); }}};
        QTimer vigia;
        vigilar(vigia, c.titulo, clics, visto,
                [&] { clicEnBotonDeshabilitado(idioma, clicEnCola); });
        UsuarioSeleccion usuario(w, c.idioma, "P");
        static_cast<ui::Menu&>(w.control("MnuImpresion")).action()->trigger();
        vigia.stop();
        comprobarClics(visto);
        EXPECT_TRUE(clicEnCola) << "no click on the disabled button was given";
        EXPECT_EQ(visto.tituloDuena, QM480_MAIN::ObtenerMensaje("PAN", 20, c.idioma).toString());
        EXPECT_EQ(visto.pidDuena, static_cast<uint32_t>(::getpid()));
        EXPECT_TRUE(visto.encima) << "under the window it belongs to";
        EXPECT_EQ(usuario.intOpciones, 1);
        // The clicks on the disabled buttons were dropped: no sort dialog followed the run.
        EXPECT_EQ(usuario.colOtras, std::vector<std::string>{})
            << "a click given during the run took effect after it";
        // Nothing printed: nothing recorded, no failure told.
        EXPECT_EQ(boxes(), std::vector<std::string>{});
        EXPECT_EQ(destino(), "  ");
        EXPECT_TRUE(w.Enabled());
    }
    w.Unload();
}

// The child windows of the main window, from the bottom to the top.
std::vector<std::string> apilados(Mdi& p_w) {
    std::vector<std::string> nombres;
    auto* area = static_cast<QMdiArea*>(p_w.clientArea());
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible())
            for (ui::Form* f : p_w.children())
                if (f->window() && f->window()->parentWidget() == sub) nombres.push_back(f->Name());
    return nombres;
}

// The child window's frame on the screen.
QRect marcoHija(ui::Form& p_f) {
    QWidget* sub = p_f.window()->parentWidget();
    return QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
}

// A print started from a return's own window, over the declarant's list of returns: while the
// print program's save dialog waits, a click on the main window's area beside its child windows
// and one on its first menu leave the dialog active, the list stays under the return's window,
// the main window's menus are greyed and none opens.
TEST_F(ImpresionMdiEnEscritorio, AReturnsOwnPrintTakesNoClickOnTheMainWindow) {
    mdi_impresion_test::Vigilante vigilante(std::chrono::seconds(600));
    Mdi w;
    ASSERT_NO_FATAL_FAILURE(mostrar(w));
    ScopedEnv salida("KORVA_PDF_SALIDA", std::nullopt);
    ScopedEnv cajas("KORVA_MENSAJES", std::nullopt);
    // The declarant's returns stand open in the main window.
    F_DECLARACION_LISTA* lista = abrirListaDeclaraciones(w);
    ASSERT_NE(lista, nullptr);
    box->clear();
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.idioma);
        w.strIdioma(c.idioma);
        lista->strIdioma = c.idioma;
        int32_t opciones = 0;
        std::vector<std::string> otras;
        ui::Form::modalShown() = mdi_impresion_test::aceptarOpciones(opciones, otras);
        // The return's window, once it is up: its print button pressed; once the run is over,
        // the window left.
        F_DECLARACION110* declaracionAbierta = nullptr;
        std::vector<std::string> apiladasAntes, apiladasDurante, apiladasDespues;
        bool principalHabilitada = true, menuAbierto = false, impreso = false;
        QTimer usuario;
        usuario.setInterval(50);
        QObject::connect(&usuario, &QTimer::timeout, [&] {
            if (declaracionAbierta || impreso) return;
            for (ui::Form* f : w.children())
                if (auto* d = dynamic_cast<F_DECLARACION110*>(f); d && d->window()->isVisible())
                    declaracionAbierta = d;
            if (!declaracionAbierta) return;
            Desktop::waitFor([] { return false; }, 500);
            apiladasAntes = apilados(w);
            QTimer::singleShot(0, declaracionAbierta->window(), [&] {
                declaracionAbierta->Cmd_Click(2);
                impreso = true;
                // Once the main window has taken the activation back.
                Desktop::waitFor([] { return false; }, 1000);
                apiladasDespues = apilados(w);
                declaracionAbierta->Cmd_Click(1);
            });
        });
        usuario.start();
        // The clicks: on the main window's area beside the child windows, then on its first menu.
        const std::vector<Clic> clics = {
            {"the main window's area beside its child windows",
             [&]() -> std::optional<QPoint> {
                 QWidget* area = w.clientArea();
                 const QRect a(area->mapToGlobal(QPoint(0, 0)), area->size());
                 QRect hijas = marcoHija(*lista);
                 if (declaracionAbierta) hijas |= marcoHija(*declaracionAbierta);
                 if (a.right() > hijas.right() + 40)
                     return QPoint((a.right() + hijas.right()) / 2, hijas.top() + 40);
                 if (a.bottom() > hijas.bottom() + 40)
                     return QPoint(hijas.left() + 40, (a.bottom() + hijas.bottom()) / 2);
                 return std::nullopt;
             }},
            {"the main window's first menu", [&w] { return barraDeMenus(w); }}};
        DialogoVisto visto;
        QTimer vigia;
        // What the main window shows once the clicks are given, before the dialog closes.
        vigilar(vigia, c.titulo, clics, visto, {}, [&] {
            apiladasDurante = apilados(w);
            principalHabilitada = w.menuBar()->isEnabled();
            menuAbierto = QApplication::activePopupWidget() != nullptr;
        });
        lista->Cmd_Click(1);  // Modificar: the return's window, waited for until it is left
        usuario.stop();
        vigia.stop();
        ui::Form::modalShown() = nullptr;
        EXPECT_TRUE(impreso);
        EXPECT_EQ(opciones, 1);
        EXPECT_EQ(otras, std::vector<std::string>{});
        comprobarClics(visto);
        EXPECT_EQ(visto.pidDuena, static_cast<uint32_t>(::getpid()));
        ASSERT_FALSE(apiladasAntes.empty());
        EXPECT_EQ(apiladasAntes.back(), "F_DECLARACION110");
        EXPECT_EQ(apiladasDurante, apiladasAntes)
            << "a child window came over the return's during the run";
        EXPECT_EQ(apiladasDespues, apiladasAntes)
            << "a child window came over the return's after the run";
        EXPECT_FALSE(principalHabilitada) << "the main window's menus look enabled";
        EXPECT_FALSE(menuAbierto);
        EXPECT_EQ(boxes(), std::vector<std::string>{});
        EXPECT_EQ(destino(), "  ");
        EXPECT_TRUE(w.Enabled());
    }
    lista->Unload();
    w.Unload();
}

}  // namespace
}  // namespace korva
