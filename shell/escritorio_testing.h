#pragma once
// What the tests on a desktop with a window manager share: the skip where no desktop starts,
// and a main window as the main program's.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QPoint>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/desktop.h"

// The desktop, or a skip that says why there is none.
#define NEED_DESKTOP()                                                       \
    do {                                                                     \
        std::string porQue;                                                  \
        if (!korva::testing::Desktop::start(porQue)) GTEST_SKIP() << porQue; \
    } while (0)

namespace korva::escritorio_test {

// A main window as the main program's: a menu bar over a multiple-document area, 1024 pixels
// wide as the design asks, on a 1024 x 768 screen.
class Principal : public platform::ui::MdiForm {
public:
    Principal() : MdiForm("MDI") {
        setCaption("Hacienda Foral - Modelos 110/111 2008");
        add<platform::ui::Menu>("MnuDeclarante").setCaption("Declarante");
        add<platform::ui::Menu>("MnuImpresion").setCaption("Impresión/Internet");
        Move(0, 0, 15360, 10800);
    }
    // Shows the window and waits until the window manager has framed it and made it active.
    bool mostrar() {
        using korva::testing::Desktop;
        Show();
        return Desktop::waitFor(
            [this] {
                return Desktop::framed(*window()) &&
                       Desktop::activeWindow() == Desktop::windowOf(*window());
            },
            30000);
    }
    // A click on the menu bar, beside its entries.
    bool clicEnMenu() {
        QMenuBar* barra = menuBar();
        const QPoint punto = barra->mapToGlobal(QPoint(barra->width() - 20, barra->height() / 2));
        return korva::testing::Desktop::click(punto.x(), punto.y());
    }
};

}  // namespace korva::escritorio_test
