// Every window of both programs on a desktop with a window manager (openbox on an X server of
// the test's own), in Spanish and in Basque: each visible control lies wholly inside the
// window's client area, the client area has the size that the window's design gives it where the
// design gives one, whatever frame the manager draws, and the window carries the program's icon;
// the document viewer opens maximized and the filing manager's progress window opens where it
// places itself. Skipped, with the reason, where no X server with openbox starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/presentacion/F_AVANCE.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_services.h"
#include "render/documents/F_DOC_KVO.h"
#include "shell/escritorio_testing.h"
#include "shell/ventanas_testing.h"
#include "testing/desktop.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using escritorio_test::Principal;
using korva::testing::Desktop;
using ventanas_test::fueraDelCliente;
using ventanas_test::kVentanas;
using ventanas_test::Ventana;

// The client areas that the windows' designs give, in twips.
const std::map<std::string, QSize> kAreasCliente = {
    {"F_LISTA", {5460, 3540}},
    {"F_LISTA (título largo)", {5460, 3540}},
    {"frmProgreso", {5235, 2220}},
    {"F_AVANCE", {4740, 1545}},
    {"F_ORDEN", {5490, 4485}},
    {"F_INICIO", {4320, 5565}},
    {"F_ELEGIR", {6705, 3795}},
    {"F_GUARDAR", {5565, 3720}},
    {"F_INFORME_CS", {7365, 6135}},
    {"F_REQUER", {5175, 3135}},
    {"F_RECTIF", {5175, 3135}},
    {"F_RECURSO", {5175, 3135}},
    {"F_CAB_REQ", {6945, 3000}},
    {"F_CAB_REC", {6945, 2985}},
    {"F_IDENTIFICACION", {7545, 5205}},
    {"F_PERSONAS", {8865, 5760}},
    {"F_SOL_SUSPENSION", {8835, 4890}},
    {"F_ALEG_DOCU", {8895, 4290}},
    {"F_LISTA (adjuntos)", {9135, 5190}},
};

// The program's shield.
std::string escudo() { return korva::testing::stageDir() + "/images/escudo.svg"; }

// Whether a window's icon is the program's.
bool iconoDelPrograma(const QIcon& p_icono) {
    const QImage esperado = QApplication::windowIcon().pixmap(QSize(16, 16)).toImage();
    return !esperado.isNull() && p_icono.pixmap(QSize(16, 16)).toImage() == esperado;
}

class AjusteEnEscritorio : public ventanas_test::EntornoVentanas {
protected:
    void SetUp() override {
        NEED_DESKTOP();
        EntornoVentanas::SetUp();
        ui::Form::modalShown() = [](ui::Form& modal) { modal.Unload(); };
        ASSERT_TRUE(ui::installProgramIcon(escudo()));
    }
    void TearDown() override {
        QApplication::setWindowIcon(QIcon());
        EntornoVentanas::TearDown();
    }
};

TEST_F(AjusteEnEscritorio, EveryWindowShowsAllItHoldsInTheClientAreaItsDesignGivesWithTheIcon) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    EXPECT_TRUE(Desktop::hasIcon(Desktop::windowOf(*principal.window()), escudo()));
    CadaVentanaMostrada([&](const std::string& idioma, const Ventana& v, ui::Form& f) {
        QWidget& ventana = *f.window()->window();
        if (f.MDIChild()) {
            auto* marco = qobject_cast<QMdiSubWindow*>(f.window()->parentWidget());
            ASSERT_NE(marco, nullptr);
            EXPECT_TRUE(iconoDelPrograma(marco->windowIcon())) << "not the program's icon";
        } else {
            ASSERT_TRUE(Desktop::waitFor([&] { return Desktop::framed(ventana); }))
                << "never framed";
            EXPECT_TRUE(Desktop::hasIcon(Desktop::windowOf(ventana), escudo())) << "no icon";
        }
        // The window manager has framed it; the window takes its place and size after. A
        // window widened for its title once its frame is known has asked the window system for
        // its new size, and the window system tells the size that it had until then first: the
        // client area is read once the window system has answered.
        Desktop::waitFor([] { return false; }, 100);
        if (auto it = kAreasCliente.find(v.nombre); it != kAreasCliente.end()) {
            const QSize esperado(ui::twipsToPixels(it->second.width()),
                                 ui::twipsToPixels(it->second.height()));
            Desktop::waitFor(
                [&] {
                    const QSize c = f.clientArea()->size();
                    return std::abs(c.width() - esperado.width()) <= 1 &&
                           std::abs(c.height() - esperado.height()) <= 1;
                },
                3000);
            const QSize cliente = f.clientArea()->size();
            EXPECT_LE(std::abs(cliente.width() - esperado.width()), 1)
                << cliente.width() << " pixels wide, not " << esperado.width();
            EXPECT_LE(std::abs(cliente.height() - esperado.height()), 1)
                << cliente.height() << " pixels high, not " << esperado.height();
        }
        const std::vector<std::string> fuera = fueraDelCliente(f);
        EXPECT_TRUE(fuera.empty()) << ::testing::PrintToString(fuera);
        if (std::string(v.nombre).rfind("F_LISTA", 0) == 0 ||
            v.nombre == std::string("frmProgreso"))
            Desktop::capture(std::string(v.nombre) + "-" + idioma);
        f.Unload();
    });
}

class AperturaEnEscritorio : public ::testing::Test {
protected:
    void SetUp() override { NEED_DESKTOP(); }
};

TEST_F(AperturaEnEscritorio, TheDocumentViewerOpensMaximizedOverTheWholeScreen) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    F_DOC_KVO f;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        f.Show();
        const QWidget& ventana = *f.window();
        EXPECT_TRUE(Desktop::waitFor([&] {
            return Desktop::framed(ventana) && ventana.isMaximized() &&
                   Desktop::frame(ventana).width() >= area.width() &&
                   ventana.width() <= area.width();
        })) << Desktop::frame(ventana).width()
            << "x" << Desktop::frame(ventana).height() << ", maximized " << ventana.isMaximized();
        EXPECT_EQ(f.WindowState(), ui::vbMaximized);
        EXPECT_TRUE(fueraDelCliente(f).empty()) << ::testing::PrintToString(fueraDelCliente(f));
        f.Unload();
    }
}

TEST_F(AperturaEnEscritorio, TheFilingProgressWindowOpensWhereItPlacesItselfAtEveryShowing) {
    Principal principal;
    ASSERT_TRUE(principal.mostrar());
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    presentacion::F_AVANCE f;
    for (int vez = 0; vez < 10; ++vez) {
        SCOPED_TRACE(vez);
        f.Show();
        const QWidget& ventana = *f.window();
        // Horizontally centred, one window height above the centred place (outer sizes).
        const int alto = ui::twipsToPixels(f.Height()), ancho = ui::twipsToPixels(f.Width());
        const QPoint esperado((pantalla.width() - ancho) / 2,
                              (pantalla.height() - alto) / 2 - alto);
        ASSERT_TRUE(Desktop::waitFor([&] { return Desktop::framed(ventana); }));
        // The place holds once the window manager has framed the window. It is the place of the
        // design's window, which a window widened for its title holds in its middle, beside its
        // client area.
        Desktop::waitFor([] { return false; }, 150);
        const QPoint en = Desktop::frame(ventana).topLeft() + QPoint(f.clientArea()->x(), 0);
        EXPECT_LE((en - esperado).manhattanLength(), 2)
            << "at " << en.x() << "," << en.y() << ", not " << esperado.x() << "," << esperado.y();
        f.Descargar(false);
    }
}

}  // namespace
}  // namespace korva
