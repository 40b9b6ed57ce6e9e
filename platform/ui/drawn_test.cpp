#include "platform/ui/drawn.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <memory>

#include "testing/paint_counter.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using testing::Contador;

// Lets the event loop run until `hecho` answers true, or a second has gone.
template <class F>
void Esperar(F hecho) {
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < 1000) QCoreApplication::processEvents();
}

// A window that is not shown has nothing to wait for; a window being shown is drawn before
// the action, which never runs inside the call, even when the window was drawn already.
TEST(AfterDrawn, RunsOnceTheWindowIsOnTheScreen) {
    testing::ensureQtApp();
    struct Caso {
        const char* nombre;
        bool booMostrar;
        bool booEsperarDibujo;  // shown and drawn before the call
        bool booAlMomento;
    };
    const Caso casos[] = {
        {"sin mostrar", false, false, true},
        {"recien mostrada", true, false, false},
        {"ya dibujada", true, true, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Contador w;
        w.resize(200, 100);
        if (caso.booMostrar) w.show();
        if (caso.booEsperarDibujo) Esperar([&] { return w.pintadas > 0; });
        int pintadasAlCorrer = -1;
        afterDrawn(&w, [&] { pintadasAlCorrer = w.pintadas; });
        EXPECT_EQ(pintadasAlCorrer >= 0, caso.booAlMomento);
        Esperar([&] { return pintadasAlCorrer >= 0; });
        ASSERT_GE(pintadasAlCorrer, 0);
        if (caso.booMostrar) {
            EXPECT_GT(pintadasAlCorrer, 0);
        }
    }
}

// A window destroyed before it is drawn takes its action with it.
TEST(AfterDrawn, AWindowGoneFirstTakesItsActionWithIt) {
    testing::ensureQtApp();
    bool booCorrida = false;
    {
        auto w = std::make_unique<Contador>();
        w->resize(200, 100);
        w->show();
        afterDrawn(w.get(), [&] { booCorrida = true; });
    }
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < 100) QCoreApplication::processEvents();
    EXPECT_FALSE(booCorrida);
}

}  // namespace
}  // namespace korva::platform::ui
