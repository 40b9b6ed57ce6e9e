// Every window of both programs as a user meets it twice in one start: the same layout and no
// other box at the second showing as at the first, a size that fits a 1024 x 768 screen, a title
// shown whole, and Escape closing every dialog that has a cancel button; and a long title given
// while it shows gives the window that it gives before it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/title_bar.h"
#include "shell/ventanas_testing.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using ventanas_test::kVentanas;
using ventanas_test::Ventana;

// Where the window and every control stand, how large they are and whether they show.
std::vector<std::string> disposicion(const ui::Form& f) {
    auto px = [](double twips) { return std::to_string(ui::twipsToPixels(twips)); };
    std::vector<std::string> v{"window " + px(f.Width()) + "x" + px(f.Height())};
    for (const ui::Control* c : f.Controls()) {
        const QWidget* w = c->widget();
        if (!w) continue;
        const QRect r = w->geometry();
        // What a list holds, which a second load must not add to.
        std::string columnas;
        if (auto* lista = dynamic_cast<const ui::ListView*>(c))
            columnas = " " + std::to_string(lista->ColumnHeaderCount()) + " columns " +
                       std::to_string(lista->ListItemCount()) + " rows";
        else if (auto* entradas = dynamic_cast<const ui::ListControl*>(c))
            columnas = " " + std::to_string(entradas->ListCount()) + " entries";
        v.push_back(c->Name() + "(" + std::to_string(c->arrayIndex()) + ") " +
                    std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
                    std::to_string(r.width()) + "x" + std::to_string(r.height()) + columnas +
                    (w->isVisibleTo(w->parentWidget()) ? "" : " hidden"));
    }
    return v;
}

// The window's cancel button, which Escape presses; none where the window made none.
const ui::CommandButton* botonCancelar(const ui::Form& f) {
    return dynamic_cast<const ui::CommandButton*>(f.cancelButton());
}

class TodasLasVentanas : public ventanas_test::EntornoVentanas {};

TEST_F(TodasLasVentanas, TheSecondShowingLooksAsTheFirstAndFitsScreenTitleAndEscape) {
    for (const Ventana& v : kVentanas) {
        SCOPED_TRACE(v.nombre);
        std::unique_ptr<ui::Form> f = v.crear(entorno);
        f->Load();
        // The size the window asks for fits a 1024 x 768 screen.
        EXPECT_LE(ui::twipsToPixels(f->Width()), 1024);
        EXPECT_LE(ui::twipsToPixels(f->Height()), 768);
        std::vector<std::vector<std::string>> vistas, avisos;
        const ui::CommandButton* cancelar = nullptr;
        for (int vez = 0; vez < 2; ++vez) {
            if (vez == 1) boxes->clear();
            f->Show();
            QApplication::setActiveWindow(f->window());
            ui::DoEvents();
            // Wide enough for its title to show whole.
            const QWidget* marco = f->window()->window();
            EXPECT_GE(marco->frameGeometry().width(), ui::titleBarWidth(marco->windowTitle()))
                << "title cut: " << marco->windowTitle().toStdString();
            vistas.push_back(disposicion(*f));
            avisos.push_back({});
            for (const auto& b : boxes->shown()) avisos.back().push_back(b.title + "|" + b.text);
            if (vez == 0) cancelar = botonCancelar(*f);
            if (v.escapeCierra && cancelar && cancelar->widget()->isEnabled() &&
                cancelar->widget()->isVisible()) {
                QWidget* destino = QApplication::focusWidget();
                if (!destino || destino->window() != f->window()) destino = f->window();
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                QCoreApplication::sendEvent(destino, &escape);
                ui::DoEvents();
                EXPECT_FALSE(f->Visible()) << "Escape left it open, showing " << vez;
            }
            if (f->Visible()) f->Unload();
        }
        EXPECT_EQ(vistas[1], vistas[0]);
        // Loading it again shows no box that the first load did not.
        EXPECT_EQ(avisos[1], avisos[0]);
        boxes->clear();
    }
}

// Lets the window system and the windows' own timers run for a while.
void esperar(int p_ms) {
    QEventLoop bucle;
    QTimer::singleShot(p_ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// Where a window stands.
std::string medidas(const ui::Form& f) {
    return ventanas_test::medidas(f.window()->window()->frameGeometry(), f);
}

// A title given while a window shows gives the window that the same title gives before it
// shows: the same frame, inside the screen, and the same client area, every visible control
// inside it. The title comes at once after the showing, while the place that the showing gave
// is still given again at every look at the frame (every 50 ms): a few looks tell where the
// window stays.
TEST_F(TodasLasVentanas, ALongTitleGivesTheWindowThatItGivesBeforeTheWindowShows) {
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Ventana& v : kVentanas) {
        SCOPED_TRACE(v.nombre);
        std::string antes;
        for (const bool mostrada : {false, true}) {
            SCOPED_TRACE(mostrada ? "given while it shows" : "given before it shows");
            std::unique_ptr<ui::Form> f = v.crear(entorno);
            f->Load();
            if (!f->isLoaded()) break;
            if (!mostrada) f->setCaption(ventanas_test::kTituloLargo);
            f->Show();
            if (!f->Visible()) break;
            if (mostrada) {
                f->setCaption(ventanas_test::kTituloLargo);
                esperar(120);
            }
            ui::DoEvents();
            const QRect marco = f->window()->window()->frameGeometry();
            EXPECT_TRUE(pantalla.contains(marco)) << medidas(*f);
            const std::vector<std::string> fuera = ventanas_test::fueraDelCliente(*f);
            EXPECT_TRUE(fuera.empty()) << ::testing::PrintToString(fuera);
            if (mostrada)
                EXPECT_EQ(medidas(*f), antes);
            else
                antes = medidas(*f);
            f->Unload();
        }
    }
}

}  // namespace
}  // namespace korva
