/*
 * Drives both progress windows through load, advance and unload, and checks what the bars, labels
 * and flags hold afterwards. Each test builds its own window, sets the options that are read at
 * the load, shows it and then advances it. Stored values are read from the controls, while a Qt
 * event filter checks what F_AVANCE really painted. For frmProgreso the checks look at the width
 * of the bar and at the count behind it.
 */
#include "common/presentacion/F_AVANCE.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QThread>
#include <vector>

#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

using presentacion::F_AVANCE;
using presentacion::frmProgreso;
using presentacion::kMantenerMensaje;

// Qt needs its application object before any widget exists, so it is ensured here, ahead of the
// windows that the test bodies build.
class Avance : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        korva::testing::sink();
    }
};

TEST_F(Avance, BarRunsToItsMaximumAndStays) {
    F_AVANCE frm;
    frm.Show();
    EXPECT_EQ(frm.Pgb().Value().toLong(), 1);
    // The bar starts at 1, so 99 steps of 1 reach exactly 100; one more has to leave it there.
    for (int i = 0; i < 99; ++i) frm.Avanzar("paso");
    EXPECT_EQ(frm.Pgb().Value().toLong(), 100);
    frm.Avanzar("paso");
    EXPECT_EQ(frm.Pgb().Value().toLong(), 100);
    frm.Incrementar(-200, kMantenerMensaje);  // below the minimum is refused by the bar
    frm.Descargar(false);
    EXPECT_FALSE(frm.booCargado());
}

TEST_F(Avance, AutoReverseRestartsAtTheMinimumPlusTheStep) {
    F_AVANCE frm;
    frm.lngMinimo = 1;
    frm.lngMaximo = 5;
    frm.booAutoReverse = true;
    frm.Show();
    frm.Incrementar(50, "x");  // past the maximum: stops exactly there
    EXPECT_EQ(frm.Pgb().Value().toLong(), 5);
    // The bar is full, so this call first returns to 1 and then adds the step of 1, which gives 2
    // and not 1.
    frm.Avanzar("x");
    EXPECT_EQ(frm.Pgb().Value().toLong(), 2);
    frm.Descargar(false);
}

TEST_F(Avance, TheKeepMessageKeepsTheMessage) {
    F_AVANCE frm;
    frm.strMensaje("antes de cargar");
    frm.strTitulo("Título");
    frm.Show();
    EXPECT_EQ(frm.lblMensaje().Caption(), "antes de cargar");
    EXPECT_EQ(frm.lblTitulo().Caption(), "Título");
    frm.Avanzar(kMantenerMensaje);
    EXPECT_EQ(frm.lblMensaje().Caption(), "antes de cargar");
    // Only the exact keep text is special; an empty message is a real one and clears the label.
    frm.Avanzar("");
    EXPECT_EQ(frm.lblMensaje().Caption(), "");
    EXPECT_FALSE(frm.cmdCancelar().Enabled());
    frm.Descargar(false);
}

TEST_F(Avance, FastUnloadRunsThroughEveryValue) {
    F_AVANCE frm;
    frm.Show();
    frm.Incrementar(9, "x");
    EXPECT_EQ(frm.Pgb().Value().toLong(), 10);
    frm.Descargar(true);
    EXPECT_FALSE(frm.booCargado());
    // The controls outlive the unload, so the last value can still be read.
    EXPECT_EQ(frm.Pgb().Value().toLong(), 100);
    frm.Avanzar("después");  // not loaded: nothing
    EXPECT_EQ(frm.Pgb().Value().toLong(), 100);
}

// The values a progress bar showed, one each time it was drawn.
class Dibujos : public QObject {
public:
    // Does not own the bar, so it has to be declared after the window in order to be destroyed
    // before it. The cast is unchecked and expects the widget of a ProgressBar.
    explicit Dibujos(QWidget* p_barra) : barra(static_cast<QProgressBar*>(p_barra)) {
        barra->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // Records the value at the moment of painting, so values that were set but replaced before
        // a paint do not appear.
        if (e->type() == QEvent::Paint) valores.push_back(barra->value());
        // Letting the event through is what allows the bar to paint itself.
        return false;
    }
    // Whether the last drawing shows the bar's value; the events run meanwhile, for a second
    // at most.
    bool muestraElValor() {
        QElapsedTimer reloj;
        reloj.start();
        while (valores.empty() || valores.back() != barra->value()) {
            if (reloj.elapsed() > 1000) return false;
            QCoreApplication::processEvents();
            // A short sleep between rounds gives a delayed paint time to fall due without a busy
            // loop.
            QThread::msleep(2);
        }
        return true;
    }
    QProgressBar* barra;
    std::vector<int> valores;
};

TEST_F(Avance, TheBarEndsDrawnWithItsLastValueHoweverFastItAdvances) {
    F_AVANCE frm;
    frm.Show();
    Dibujos dibujos(frm.Pgb().widget());
    for (int i = 0; i < 40; ++i) frm.Avanzar("x");
    // The value is exact at once, 1 plus 40 steps; the painting may lag behind, which is why the
    // next check waits.
    EXPECT_EQ(frm.Pgb().Value().toLong(), 41);
    EXPECT_TRUE(dibujos.muestraElValor());
    // The fast unload shows the end of the bar before the window goes.
    frm.Incrementar(5, "x");
    frm.Descargar(true);
    // Stops the test here when nothing was painted, as back() on an empty vector is undefined.
    ASSERT_FALSE(dibujos.valores.empty());
    EXPECT_EQ(dibujos.valores.back(), dibujos.barra->maximum());
    // Shown again, the window draws its bar again.
    dibujos.valores.clear();
    // Loads the window again, which puts the bar back to its minimum, so the advance below moves
    // it to 2.
    frm.Show();
    frm.Avanzar("x");
    EXPECT_TRUE(dibujos.muestraElValor());
    frm.Descargar(false);
}

TEST_F(Avance, AStepOfZeroCannotHangTheFastUnload) {
    F_AVANCE frm;
    // Stepping by 0 would leave the bar at 1 for good, so reaching the end of this test is itself
    // the check.
    frm.lngIncremento = 0;
    frm.Show();
    frm.Descargar(true);
    EXPECT_FALSE(frm.booCargado());
}

TEST_F(Avance, CancelOnlySetsTheFlag) {
    F_AVANCE frm;
    frm.booHabilitarCancelar = true;
    frm.Show();
    // The press must neither close the window nor block later advances: the bar still goes from 1
    // to 2.
    frm.cmdCancelar().press();
    EXPECT_TRUE(frm.booCancelarPulsado);
    EXPECT_TRUE(frm.booCargado());
    frm.Avanzar("sigue");
    EXPECT_EQ(frm.Pgb().Value().toLong(), 2);
    frm.Descargar(false);
}

TEST_F(Avance, ProgressBarWidthFollowsTheDoneCount) {
    struct Caso {
        int32_t total;
        int32_t avances;
        double ancho;
    };
    // A full bar is the frame's 4995 less 100, so each of 4 items adds 1223.75. A total of 0 gives
    // no width, and a fifth item of 4 is cut to 4945. The tolerance of 15 still separates that
    // from the 4895 of a full count.
    const Caso casos[] = {
        {4, 1, 1223.75}, {4, 2, 2447.5}, {4, 3, 3671.25},
        {4, 4, 4895},    {0, 3, 0},      {4, 5, 4995 - 50},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.total) + "/" + std::to_string(c.avances));
        frmProgreso frm;
        // The step of this window is 0 by default, so without this line the count would not move.
        frm.lngIncremento = 1;
        frm.lngTotal(c.total);
        frm.Show();
        for (int i = 0; i < c.avances; ++i) frm.Avanzar("Declarante");
        EXPECT_TRUE(frm.lblProgreso().Visible());
        EXPECT_NEAR(frm.lblProgreso().Width(), c.ancho, 15);
        EXPECT_EQ(frm.lblProceso().Caption(), "Declarante");
        frm.Descargar();
    }
}

// A negative step still shows the bar and the message, but skips the count and the width
// altogether.
TEST_F(Avance, NegativeAdvanceShowsTheBarAndKeepsTheCount) {
    frmProgreso frm;
    frm.lngTotal(4);
    frm.Show();
    frm.Incrementar(-1, "mensaje");
    EXPECT_TRUE(frm.lblProgreso().Visible());
    EXPECT_EQ(frm.lngHechos(), 0);
    EXPECT_EQ(frm.lblProceso().Caption(), "mensaje");
    frm.Descargar();
}

// The title is stored until the load and the process text is not, so only the first survives being
// given early.
TEST_F(Avance, TitleBeforeLoadingGoesToTheTitleBarProcessDoesNot) {
    frmProgreso frm;
    frm.strTitulo("Transmisión");
    frm.strProceso("no aparece");
    frm.Show();
    EXPECT_EQ(frm.Caption(), "Transmisión");
    EXPECT_EQ(frm.lblProcesoGeneral().Caption(), "");
    frm.Descargar();
}

}  // namespace
}  // namespace korva
