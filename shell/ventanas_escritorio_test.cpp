// The windows of both programs on a desktop with a window manager (openbox, or xfwm4 for the
// focus and activation tests, on an X server of the test's own), where the manager decides:
// every window shown over the main window belongs to it (WM_TRANSIENT_FOR), stays over it when
// the main window is clicked, shows its title whole and gives the focus back to it when it
// closes; the greyed main window passes a click's activation on to the window that greys it;
// the main window alone is a normal window that fits the screen with its frame; a window keeps
// its size from one showing to the next; a long title given while a window shows gives the
// window that it gives before the window shows. Skipped, with the reason, where no X server with
// its window manager starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "dispatch/F_ORDEN.h"
#include "dispatch/clsGesPresentacion.h"
#include "dispatch/presentacion_testing.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_services.h"
#include "shell/escritorio_testing.h"
#include "shell/ventanas_testing.h"
#include "testing/desktop.h"
#include "testing/support.h"
#include "vault/F_ELEGIR.h"
#include "vault/F_GUARDAR.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using escritorio_test::Principal;
using korva::testing::Desktop;
using ventanas_test::kVentanas;
using ventanas_test::Ventana;

// What a window shown over the main window must show: its owner told to the window manager,
// its place over the owner after a click on the owner, its title whole, and the focus back on
// the owner when it closes.
void comprobarSobrePrincipal(Principal& principal, ui::Form& f) {
    QWidget& ventana = *f.window()->window();
    ASSERT_TRUE(Desktop::waitFor([&] {
        return Desktop::activeWindow() == Desktop::windowOf(ventana) && Desktop::framed(ventana);
    })) << "never active: the active window is "
        << Desktop::activeWindow() << ", this one " << Desktop::windowOf(ventana)
        << " (main window " << Desktop::windowOf(*principal.window()) << "), "
        << Desktop::frame(ventana).width() << "x" << Desktop::frame(ventana).height();
    EXPECT_EQ(Desktop::transientFor(ventana), Desktop::windowOf(*principal.window()));
    EXPECT_TRUE(Desktop::waitFor([&] { return Desktop::titleWhole(ventana); }, 1000))
        << "title cut: " << ventana.windowTitle().toStdString() << " in "
        << Desktop::frame(ventana).width() << " pixels (client " << ventana.geometry().width()
        << ")";
    ASSERT_TRUE(principal.clicEnMenu());
    // The click went to the main window; the window manager keeps the owned one over it.
    Desktop::waitFor([] { return false; }, 100);
    EXPECT_TRUE(Desktop::above(ventana, *principal.window())) << "dropped under the main window";
    Desktop::capture(f.Name() + "-" + ventana.windowTitle().left(20).toStdString());
    f.Unload();
    EXPECT_TRUE(Desktop::waitFor([&] {
        return Desktop::activeWindow() == Desktop::windowOf(*principal.window());
    })) << "the focus did not go back to the main window";
}

class VentanasEnEscritorio : public ventanas_test::EntornoVentanas {
protected:
    void SetUp() override {
        NEED_DESKTOP();
        EntornoVentanas::SetUp();
        // The windows show their boxes only through the scripted sink; no modal window waits.
        ui::Form::modalShown() = [](ui::Form& modal) { modal.Unload(); };
    }
};

TEST_F(VentanasEnEscritorio, EveryWindowStaysOverTheMainWindowAndGivesTheFocusBack) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    // The title each window shows in Spanish, which its Basque one must not repeat.
    std::map<std::string, std::string> titulosCas;
    CadaVentanaMostrada([&](const std::string& idioma, const Ventana& v, ui::Form& f) {
        const std::string titulo = f.window()->window()->windowTitle().toStdString();
        if (idioma == "C") {
            titulosCas[v.nombre] = titulo;
        } else if (v.tituloPorIdioma) {
            EXPECT_NE(titulo, titulosCas[v.nombre]) << "the Spanish title in Basque";
        }
        if (f.MDIChild()) {
            // A child window stands inside the main window, which the manager does not stack.
            EXPECT_EQ(f.window()->window(), principal.window());
            f.Unload();
            return;
        }
        ASSERT_NO_FATAL_FAILURE(comprobarSobrePrincipal(principal, f));
    });
}

// Where a shown window stands once the window manager has framed it and its frame and client
// area have held for longer than the place that a showing gives is given again (at most some
// seconds).
std::string asentada(const ui::Form& f) {
    const QWidget& ventana = *f.window()->window();
    Desktop::waitFor([&] { return Desktop::framed(ventana); });
    auto medidas = [&] { return ventanas_test::medidas(Desktop::frame(ventana), f); };
    std::string ahora = medidas();
    for (int vez = 0; vez < 8; ++vez) {
        const std::string antes = ahora;
        if (!Desktop::waitFor([&] { return (ahora = medidas()) != antes; }, 700)) break;
    }
    return ahora;
}

// A long title given while a window shows gives the window that it gives before the window
// shows, whether it comes at once after the showing, while the window manager frames the
// window, or once the window is framed: the same frame, inside the screen, and the same client
// area, every visible control inside it. So for windows that the code places, windows that
// move their controls by their width, and windows that open centred.
TEST_F(VentanasEnEscritorio, ALongTitleGivesTheWindowThatItGivesBeforeTheWindowShows) {
    const std::set<std::string> nombres = {
        "F_ATTCON",    "F_ESCUDO", "F_NIF",        "frmListaBuscar",     "frmListaOrdenar",
        "frmProgreso", "F_AVANCE", "F_INFORME_CS", "F_LISTA (adjuntos)", "F_ELEGIR_DECLARANTES"};
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    int vistas = 0;
    for (const Ventana& v : kVentanas) {
        if (!nombres.count(v.nombre)) continue;
        SCOPED_TRACE(v.nombre);
        ++vistas;
        std::string antes;
        for (const std::string cuando : {"before it shows", "while it is framed", "once framed"}) {
            SCOPED_TRACE(cuando);
            std::unique_ptr<ui::Form> f = v.crear(entorno);
            f->Load();
            ASSERT_TRUE(f->isLoaded());
            if (cuando == "before it shows") f->setCaption(ventanas_test::kTituloLargo);
            f->Show();
            ASSERT_TRUE(f->Visible());
            if (cuando == "while it is framed") f->setCaption(ventanas_test::kTituloLargo);
            if (cuando == "once framed") {
                asentada(*f);
                f->setCaption(ventanas_test::kTituloLargo);
            }
            const std::string ahora = asentada(*f);
            EXPECT_TRUE(pantalla.contains(Desktop::frame(*f->window()->window()))) << ahora;
            const std::vector<std::string> fuera = ventanas_test::fueraDelCliente(*f);
            EXPECT_TRUE(fuera.empty()) << ::testing::PrintToString(fuera);
            if (cuando == "before it shows")
                antes = ahora;
            else
                EXPECT_EQ(ahora, antes);
            f->Unload();
        }
    }
    EXPECT_EQ(vistas, static_cast<int>(nombres.size()));
}

TEST_F(VentanasEnEscritorio, TheBackupDialogsShowTheirTitlesWholeInBothLanguages) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        {
            F_GUARDAR f;
            f.strIdioma = idioma;
            f.Show();
            ASSERT_NO_FATAL_FAILURE(comprobarSobrePrincipal(principal, f));
        }
        {
            F_ELEGIR f;
            f.strIdioma = idioma;
            f.Show();
            ASSERT_NO_FATAL_FAILURE(comprobarSobrePrincipal(principal, f));
        }
    }
}

// The restore dialog by the keyboard alone, each key through the X server (no mouse event):
// Tab reaches the file list, Down chooses the copy, which enables Aceptar, and Enter accepts
// it. The screen is captured with the copy chosen.
TEST_F(VentanasEnEscritorio, TheRestoreDialogChoosesACopyWithTheKeys) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    korva::testing::TempDir carpeta;
    carpeta.write("Copia Seguridad 110 2009.KVO", "copia");
    carpeta.write("notas.txt", "n");
    F_ELEGIR f;
    f.strPathDefecto = carpeta.str();
    f.AddExtension("*.KVO", "Copia de seguridad", "Segurtasun  kopia");
    f.Show();
    ASSERT_TRUE(Desktop::waitFor([&] {
        return Desktop::activeWindow() == Desktop::windowOf(*f.window());
    })) << "the dialog did not become active";
    QWidget* archivos = f.control("Archivo").widget();
    for (int i = 0; i < 6 && QApplication::focusWidget() != archivos; ++i) {
        ASSERT_TRUE(Desktop::key("Tab"));
        Desktop::waitFor([] { return false; }, 100);
    }
    ASSERT_EQ(QApplication::focusWidget(), archivos) << "Tab did not reach the file list";
    EXPECT_FALSE(f.control("cmd", 0).Enabled());
    ASSERT_TRUE(Desktop::key("Down"));
    EXPECT_TRUE(Desktop::waitFor([&] { return f.control("cmd", 0).Enabled(); }, 3000))
        << "Down onto the copy did not enable Aceptar";
    EXPECT_EQ(static_cast<ui::ListBox&>(f.control("Archivo")).Text(),
              "Copia Seguridad 110 2009.KVO");
    Desktop::capture("F_ELEGIR-copia-elegida-con-teclado");
    ASSERT_TRUE(Desktop::key("Return"));
    EXPECT_TRUE(Desktop::waitFor([&] { return !f.Visible(); }, 3000));
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(f.strArchivoEscogido(), carpeta.str() + "/Copia Seguridad 110 2009.KVO");
}

// The list sort dialog with the keys alone: the dialog opens with the focus in its list of
// fields and nothing chosen, so ">" reached with Tab and pressed with Space adds nothing; Down in
// the list chooses its first field, and ">" then adds it.
TEST_F(VentanasEnEscritorio, TheSortDialogsAddButtonAddsNothingUntilAFieldIsChosenWithTheKeys) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    korva::testing::TempDir carpeta;
    const auto bd = korva::testing::crearDevoluciones(korva::testing::stageDir(), carpeta.str(), 4);
    clsGesPresentacion gestor;
    gestor.strBD = bd.strDatos;
    gestor.strConsulta = "LST03";
    gestor.strFicConfiguracion = carpeta.str() + "/QM480_2008.INI";
    ASSERT_TRUE(gestor.booCargarConfiguracion(bd.strReferencia));
    gestor.colOrden->Clear();
    gestor.colOrden->Add(gestor.colCampos->Item("CONTADOR"), "CONTADOR");
    F_ORDEN dialogo;
    dialogo.objGesPresentacion = &gestor;
    dialogo.Show();
    ASSERT_TRUE(Desktop::waitFor([&] {
        return Desktop::activeWindow() == Desktop::windowOf(*dialogo.window());
    })) << "the dialog did not become active";
    QWidget* disponibles = dialogo.lst(0).widget();
    QWidget* anadir = dialogo.control("cmd", 0).widget();
    ASSERT_EQ(dialogo.control("cmd", 0).Caption(), ">");
    // Tab until the focus is on `p_destino`, as a user would.
    auto tabular = [](QWidget* p_destino) {
        for (int i = 0; i < 12 && QApplication::focusWidget() != p_destino; ++i) {
            if (!Desktop::key("Tab")) return false;
            Desktop::waitFor([&] { return QApplication::focusWidget() == p_destino; }, 300);
        }
        return QApplication::focusWidget() == p_destino;
    };
    ASSERT_TRUE(tabular(disponibles)) << "Tab did not reach the list of fields";
    EXPECT_EQ(dialogo.lst(0).ListIndex(), -1);
    const std::string primero = dialogo.lst(0).List(0);
    ASSERT_TRUE(tabular(anadir)) << "Tab did not reach \">\"";
    ASSERT_TRUE(Desktop::key("space"));
    Desktop::waitFor([] { return false; }, 300);
    EXPECT_FALSE(dialogo.booDatosModificados);
    EXPECT_EQ(gestor.strListaOrdenacion(), "Contador");
    ASSERT_TRUE(tabular(disponibles));
    ASSERT_TRUE(Desktop::key("Down"));
    EXPECT_TRUE(Desktop::waitFor([&] { return dialogo.lst(0).ListIndex() == 0; }, 3000));
    ASSERT_TRUE(tabular(anadir));
    ASSERT_TRUE(Desktop::key("space"));
    EXPECT_TRUE(Desktop::waitFor([&] { return dialogo.booDatosModificados; }, 3000));
    EXPECT_EQ(gestor.strListaOrdenacion(), "Contador, " + primero);
    dialogo.Unload();
}

class Escritorio : public ::testing::Test {
protected:
    void SetUp() override { NEED_DESKTOP(); }
};

TEST_F(Escritorio, TheMainWindowIsANormalWindowThatFitsTheScreenWithItsFrame) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    const QWidget& ventana = *principal.window();
    EXPECT_EQ(Desktop::transientFor(ventana), 0u);
    EXPECT_TRUE(ventana.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Its frame, not only its client area, within the screen.
    ASSERT_TRUE(Desktop::waitFor([&] {
        return Desktop::frame(ventana).width() <= 1024 && Desktop::frame(ventana).left() >= 0;
    })) << Desktop::frame(ventana).width()
        << " pixels wide with its frame, at " << Desktop::frame(ventana).left();
    // The client area that its outer size leaves inside a sizable border.
    EXPECT_EQ(ventana.width(), 1024 - 8);
}

// A window of a given size, shown over its owner, unloaded and shown again.
class Dialogo : public ui::Form {
public:
    Dialogo(int32_t p_intBorde, double p_dblAncho, double p_dblAlto)
        : Form("frmDialogo", ui::FormOptions{false, p_intBorde}) {
        setCaption("Opciones");
        add<ui::CommandButton>("cmdAceptar").Move(120, 120, 1200, 375);
        Move(0, 0, p_dblAncho, p_dblAlto);
    }
};

// The client area that an outer size leaves is the one it leaves inside the border and caption
// that the border style gives on the platform the windows were designed on (8 x 27 pixels for a
// sizable border, 6 x 25 for a fixed one), whatever frame the window manager draws, at every
// showing; the outer size reads back as it was given.
TEST_F(Escritorio, AWindowKeepsTheClientAreaItsOuterSizeLeavesFromOneShowingToTheNext) {
    struct Caso {
        const char* nombre;
        int32_t borde;
        int ancho, alto;  // pixels, frame included
        int anchoCliente, altoCliente;
    };
    const Caso casos[] = {
        {"selection window", ui::vbSizable, 761, 515, 753, 488},
        {"print options", ui::vbFixedDialog, 420, 320, 414, 295},
        {"single border", ui::vbFixedSingle, 500, 300, 494, 275},
    };
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Dialogo f(c.borde, c.ancho * 15.0, c.alto * 15.0);
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            f.Show();
            const QWidget& ventana = *f.window();
            ASSERT_TRUE(Desktop::waitFor([&] {
                return Desktop::framed(ventana) &&
                       ventana.size() == QSize(c.anchoCliente, c.altoCliente);
            })) << ventana.width()
                << "x" << ventana.height();
            EXPECT_EQ(ui::twipsToPixels(f.Width()), c.ancho);
            EXPECT_EQ(ui::twipsToPixels(f.Height()), c.alto);
            EXPECT_EQ(ui::twipsToPixels(f.ScaleWidth()), c.anchoCliente);
            // The code reads the size and gives it back, as a window that keeps its place does.
            f.Move(f.Left(), f.Top(), f.Width(), f.Height());
            EXPECT_EQ(ventana.size(), QSize(c.anchoCliente, c.altoCliente));
            f.Unload();
        }
    }
}

TEST_F(Escritorio, MessageBoxesAndFileDialogsBelongToTheWindowOverWhichTheyOpen) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    ui::installQtServices();
    struct Caso {
        const char* nombre;
        const char* idioma;  // of Qt's own dialogs
        std::function<void()> abrir;
    };
    // The print program's PDF dialog, in both languages.
    auto guardarPdf = [](const char* p_strTitulo) {
        return [p_strTitulo] {
            ui::FileDialogRequest r;
            r.mode = ui::FileDialogRequest::Save;
            r.title = p_strTitulo;
            r.filter = "Documento PDF|*.pdf";
            ui::FileDialog(r);
        };
    };
    const Caso casos[] = {
        {"message box", "es", [] { ui::MsgBox("Texto", ui::vbInformation, "Título"); }},
        {"file dialog", "es", guardarPdf("Guardar como PDF")},
        {"Basque file dialog", "eu", guardarPdf("PDF gisa gorde")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::useQtTranslations(c.idioma);
        uint32_t duena = 1;
        bool encima = false;
        QTimer::singleShot(0, [&] {
            Desktop::waitFor([&] {
                QWidget* d = QApplication::activeModalWidget();
                return d && Desktop::activeWindow() == Desktop::windowOf(*d);
            });
            if (QWidget* d = QApplication::activeModalWidget()) {
                duena = Desktop::transientFor(*d);
                principal.clicEnMenu();
                Desktop::waitFor([] { return false; }, 100);
                encima = Desktop::above(*d, *principal.window());
                Desktop::capture(c.nombre);
                d->close();
            }
        });
        c.abrir();
        EXPECT_EQ(duena, Desktop::windowOf(*principal.window()));
        EXPECT_TRUE(encima);
    }
    ui::useQtTranslations("es");
    ui::installScriptedSink();
}

TEST_F(Escritorio, AWindowOfAnotherProgramOwnsTheWindowsShownWithoutOneOfTheirOwn) {
    // The main program's window that starts the print program, as the print program meets it:
    // a window of the X server that is none of its own.
    Principal otra;
    ASSERT_TRUE(otra.mostrar());
    const std::string id = std::to_string(Desktop::windowOf(*otra.window()));
    otra.Hide();
    ui::setOutsideOwner(id);
    Dialogo f(ui::vbFixedDialog, 6000, 3000);
    f.Show();
    ASSERT_TRUE(Desktop::waitFor([&] { return f.window()->isVisible(); }));
    EXPECT_EQ(std::to_string(Desktop::transientFor(*f.window())), id);
    f.Unload();
    ui::setOutsideOwner({});
}

// On the platform the windows were designed on, a disabled window takes no activation: the
// user's click on the main window that a command greys, or the window manager's choice when a
// box over another window closes, goes on to the window that disables it, the one it owns that
// was active last, which comes to the front; and a box that closes gives the activation back to
// the window it opened over. So under every window manager that the tests run.
TEST_F(Escritorio, TheGreyedMainWindowPassesTheActivationOnAndABoxGivesItBack) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    const uint32_t idPrincipal = Desktop::windowOf(*principal.window());
    // Two windows over the main window, side by side in its upper half; the first one active
    // last.
    Dialogo uno(ui::vbSizable, 5400, 3000), otro(ui::vbFixedDialog, 5400, 3000);
    uno.Move(600, 1500, uno.Width(), uno.Height());
    otro.Move(7500, 1500, otro.Width(), otro.Height());
    for (Dialogo* f : {&uno, &otro}) {
        f->Show();
        ASSERT_TRUE(Desktop::waitFor([&] {
            return Desktop::framed(*f->window()) &&
                   Desktop::activeWindow() == Desktop::windowOf(*f->window());
        })) << f->Name()
            << " never active";
    }
    const uint32_t idUno = Desktop::windowOf(*uno.window());
    ASSERT_TRUE(Desktop::activate(idUno));
    principal.setEnabled(false);
    // A click in the lower half of the main window, which no window covers.
    const QRect marco = Desktop::frame(*principal.window());
    ASSERT_TRUE(Desktop::click(marco.center().x(), marco.bottom() - 60));
    EXPECT_TRUE(Desktop::waitFor([&] { return Desktop::activeWindow() == idUno; }, 5000))
        << "after the click the active window is " << Desktop::activeWindow() << ", not " << idUno
        << " (the main window " << idPrincipal << ")";
    EXPECT_TRUE(Desktop::above(*uno.window(), *principal.window()));
    // A box over it, closed with Enter.
    ui::installQtServices();
    bool cajaActiva = false;
    QTimer::singleShot(0, [&] {
        cajaActiva = Desktop::waitFor([] {
            QWidget* caja = QApplication::activeModalWidget();
            return caja && Desktop::activeWindow() == Desktop::windowOf(*caja);
        });
        Desktop::key("Return");
    });
    ui::MsgBox("Texto", ui::vbInformation, "Caja");
    ui::installScriptedSink();
    EXPECT_TRUE(cajaActiva) << "the box never came active";
    EXPECT_TRUE(Desktop::waitFor([&] { return Desktop::activeWindow() == idUno; }, 5000))
        << "after the box the active window is " << Desktop::activeWindow() << ", not " << idUno
        << " (the main window " << idPrincipal << ")";
    principal.setEnabled(true);
    uno.Unload();
    otro.Unload();
}

}  // namespace
}  // namespace korva
