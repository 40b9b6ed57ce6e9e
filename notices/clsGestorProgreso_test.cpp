/*
 * Exercises the progress manager together with its real window, reaching the controls by name
 * through ventana(). Message boxes go to a scripted sink, which supplies the answers and keeps
 * what was asked. The drawing tests count the paint events of the bar with an event filter and
 * wait for real time to pass, because the limit on drawing runs on the steady clock.
 */
#include "notices/clsGestorProgreso.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <thread>

#include "notices/frmProgreso.h"
#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using platform::Currency;

class ProgresoTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is made, and each test creates a
    // window.
    void SetUp() override { testing::ensureQtApp(); }
    ui::Control& control(clsGestorProgreso& g, const char* name) {
        // The control belongs to the form inside g, so the reference must not be used after g is
        // gone.
        return g.ventana().control(name);
    }
    // The counts of shown boxes in the tests rely on the sink starting empty.
    ui::ScriptedSink& boxes = testing::sink();
};

TEST_F(ProgresoTest, ButtonCaptionFollowsTheLanguageAtLoad) {
    // " c " passes because the language is trimmed and its case ignored; "CAS" and the empty text
    // are not "C" and so give the Basque caption.
    const std::pair<const char*, const char*> kCases[] = {
        {"C", "&Cancelar"}, {" c ", "&Cancelar"}, {"", "&Ezeztatu"},
        {"E", "&Ezeztatu"}, {"EUS", "&Ezeztatu"}, {"CAS", "&Ezeztatu"},
    };
    for (const auto& [idioma, caption] : kCases) {
        SCOPED_TRACE(idioma);
        clsGestorProgreso g;
        g.strIdioma(idioma);
        // This setter is what loads the window. Form_Load empties the title first and the new one
        // is written afterwards, so it stays.
        g.strTituloProceso("Impresión");
        EXPECT_EQ(control(g, "cmdCancelar").Caption(), caption);
        EXPECT_EQ(g.ventana().Caption(), "Impresión");
        // Once loaded, a new language does not change the button.
        g.strIdioma(std::string(caption) == "&Cancelar" ? "E" : "C");
        // Goes through cargada again, which finds the window loaded and does not run Form_Load a
        // second time.
        g.strProcesoEnCurso("Paso");
        EXPECT_EQ(control(g, "cmdCancelar").Caption(), caption);
    }
}

// One percentage and the state it must leave. The text, its place and its colour are compared only
// when the bar is visible, so the zero case has no text.
struct BarCase {
    Currency valor;
    bool visible;
    double widthTwips;  // as set; drawn in whole pixels
    const char* texto;
    bool centred;
    bool blue;
    int32_t readBack;
};

TEST_F(ProgresoTest, BarAndPercentage) {
    const BarCase kCases[] = {
        {Currency::fromLong(150), true, 4995, "100%", true, true, 100},
        {Currency::fromLong(100), true, 4995, "100%", true, true, 100},
        {Currency::fromLong(0), false, 0, nullptr, false, false, 0},
        {Currency::fromLong(5), true, 249.75, "5%", false, false, 5},
        {Currency::fromLong(6), true, 299.7, "6%", true, true, 6},
        {Currency::fromLong(57), true, 2847.15, "57%", true, true, 57},
        {Currency::parse("12.5"), true, 624.375, "12,5%", true, true, 12},
    };
    // One manager goes through the cases in order, so each starts from the state the last one
    // left: zero has to hide a full bar, and 5 has to bring both controls back.
    clsGestorProgreso g;
    g.strIdioma("C");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.widthTwips);
        g.curProgreso(c.valor);
        ui::Control& barra = control(g, "lblProgreso");
        ui::Control& texto = control(g, "lblPorcentajeProgreso");
        EXPECT_EQ(barra.Visible() && texto.Visible(), c.visible);
        EXPECT_NEAR(barra.Width(), c.widthTwips, ui::kTwipsPerPixel);
        // Read from the width as set, so pixel rounding does not disturb it: 299.7 twips give
        // exactly 6, while 12.5 rounds to the even 12.
        EXPECT_EQ(g.curProgreso(), Currency::fromLong(c.readBack));
        if (!c.visible) {
            EXPECT_EQ(texto.Left(), barra.Left());
            continue;
        }
        EXPECT_EQ(texto.Caption(), c.texto);
        EXPECT_EQ(texto.BackColor(),
                  c.blue ? ui::rgb(0, 0, 255) : clsGestorProgreso::lngColorMenu());
        // The text's left edge and width may each be off by rounding to pixels, hence the wider
        // tolerance for its centre.
        const double centro = texto.Left() + texto.Width() / 2;
        if (c.centred)
            EXPECT_NEAR(centro, barra.Left() + c.widthTwips / 2, 2 * ui::kTwipsPerPixel);
        else
            EXPECT_EQ(texto.Left(), barra.Left());
    }
    // The value read back plus 50, after 50, fills the bar.
    g.curProgreso(Currency::fromLong(50));
    g.curProgreso(g.curProgreso() + Currency::fromLong(50));
    EXPECT_EQ(control(g, "lblPorcentajeProgreso").Caption(), "100%");
    // A negative value keeps the bar's width.
    g.curProgreso(Currency::fromLong(-3));
    // The bar was full before, so 100 is read back although the text shows the negative value.
    EXPECT_EQ(g.curProgreso(), Currency::fromLong(100));
    EXPECT_EQ(control(g, "lblPorcentajeProgreso").Caption(), "-3%");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ProgresoTest, CancelAsksForConfirmation) {
    clsGestorProgreso g;
    g.strIdioma("C");
    g.strTituloProceso("Presentación");
    g.strMensajeCancelacion("¿Cancelar la presentación?");
    g.Mostrar();
    EXPECT_EQ(ui::screenMousePointer(), ui::vbHourglass);
    // The form adds cmdCancelar as a CommandButton; the cast gives access to setValue, which
    // stands for a click here.
    auto& boton = static_cast<ui::CommandButton&>(control(g, "cmdCancelar"));
    // The answer has to be ready before the click, since the question is asked and answered inside
    // it.
    boxes.answer(ui::vbNo);
    boton.setValue(true);
    EXPECT_FALSE(g.booCancelado());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "¿Cancelar la presentación?");
    // The question takes its title from the window's caption, set above by strTituloProceso.
    EXPECT_EQ(boxes.shown()[0].title, "Presentación");
    EXPECT_EQ(boxes.shown()[0].style, ui::vbQuestion | ui::vbYesNo);
    boxes.answer(ui::vbYes);
    boton.setValue(true);
    EXPECT_TRUE(g.booCancelado());
    // A confirmed cancellation from the button only sets the mark; the window stays until the run
    // ends it.
    EXPECT_TRUE(g.ventana().Visible());
    // A later No does not clear the mark.
    boxes.answer(ui::vbNo);
    boton.setValue(true);
    EXPECT_TRUE(g.booCancelado());
}

TEST_F(ProgresoTest, ClosingTheWindowAsksTheSameQuestion) {
    clsGestorProgreso g;
    g.Mostrar();
    EXPECT_EQ(boxes.shown().size(), 0u);
    boxes.answer(ui::vbNo);
    // Closing the window reaches Form_QueryUnload as the user's own closing. After No it sets
    // cancel, which keeps the window open.
    g.ventana().window()->close();
    EXPECT_TRUE(g.ventana().Visible());
    EXPECT_FALSE(g.booCancelado());
    ASSERT_EQ(boxes.shown().size(), 1u);
    // No question was set in this test, so the one given by the manager's constructor appears.
    EXPECT_EQ(boxes.shown()[0].text, "¿Está Vd. seguro que desea cancelar el proceso?");
    boxes.answer(ui::vbYes);
    g.ventana().window()->close();
    // Unlike the button, a closing confirmed with Yes takes the window away as well as setting the
    // mark.
    EXPECT_FALSE(g.ventana().Visible());
    EXPECT_TRUE(g.booCancelado());
}

// Counts the paint events a widget receives.
class Pintados : public QObject {
public:
    int veces = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++veces;
        // False lets the event go on to the widget, so counting does not stop the painting.
        return false;
    }
};

// A run passing its percentage many times a second has the window drawn at once only now and
// then; the last state is drawn with the next events, and at once when an interval has passed.
TEST_F(ProgresoTest, QuickChangesAreDrawnNowAndThenAndTheLastOneAlways) {
    clsGestorProgreso g;
    g.Mostrar();
    // Handles the paint events left over from showing the window, so that they are not counted
    // below.
    QCoreApplication::processEvents();
    Pintados pintados;
    QWidget* barra = control(g, "lblProgreso").widget();
    barra->installEventFilter(&pintados);
    const auto inicio = std::chrono::steady_clock::now();
    // Three rounds of 21 values with two setters each make 126 changes, far more than the drawings
    // allowed.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (int i = 0; i <= 100; i += 5) {
            g.curProgreso(Currency::fromLong(i));
            g.strProcesoEnCurso("Declaración " + std::to_string(i));
        }
    }
    // The time is measured rather than assumed, so a slow machine raises the limit with it: 120 ms
    // divided by 50 gives 2 whole intervals, and so 3 drawings at most.
    const auto pasado = std::chrono::steady_clock::now() - inicio;
    // At most one drawing at once for each interval that passed, and the first.
    EXPECT_LE(pintados.veces, 1 + pasado / clsGestorProgreso::kIntervaloRepintado);
    EXPECT_EQ(control(g, "lblPorcentajeProgreso").Caption(), "100%");
    EXPECT_EQ(control(g, "lblProceso").Caption(), "Declaración 100");

    // The last changes drawn by the next events.
    pintados.veces = 0;
    QCoreApplication::processEvents();
    // No setter is called here: the changed controls had already asked to be drawn, and the events
    // are enough.
    EXPECT_GE(pintados.veces, 1);

    // After an interval, the next change is drawn at once.
    std::this_thread::sleep_for(clsGestorProgreso::kIntervaloRepintado);
    pintados.veces = 0;
    // The value must differ from the 100 shown, as an unchanged percentage draws nothing.
    g.curProgreso(Currency::fromLong(50));
    // No events were processed since the change, so this one drawing comes from Refresh, although
    // several controls changed.
    EXPECT_EQ(pintados.veces, 1);
    EXPECT_EQ(control(g, "lblPorcentajeProgreso").Caption(), "50%");
    barra->removeEventFilter(&pintados);
}

// The same percentage passed again (a bar already full) leaves the window as it is and draws
// nothing, however long after; a new one is drawn as before.
TEST_F(ProgresoTest, ThePercentageAgainDrawsNothing) {
    clsGestorProgreso g;
    g.Mostrar();
    g.curProgreso(Currency::fromLong(100));
    QCoreApplication::processEvents();
    Pintados pintados;
    QWidget* barra = control(g, "lblProgreso").widget();
    barra->installEventFilter(&pintados);
    // Without this wait, the missing drawing could be due to the interval and not to the unchanged
    // percentage.
    std::this_thread::sleep_for(clsGestorProgreso::kIntervaloRepintado);
    g.curProgreso(Currency::fromLong(100));
    // Any value above 100 sets the same state as 100, so it counts as no change either.
    g.curProgreso(Currency::fromLong(150));
    // Gives a pending request to draw the chance to show up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(pintados.veces, 0);
    ui::Control& texto = control(g, "lblPorcentajeProgreso");
    EXPECT_EQ(texto.Caption(), "100%");
    EXPECT_EQ(texto.BackColor(), ui::rgb(0, 0, 255));
    EXPECT_TRUE(texto.Visible());
    EXPECT_EQ(control(g, "lblProgreso").Width(), clsGestorProgreso::kAnchoBarra);
    g.curProgreso(Currency::fromLong(40));
    EXPECT_EQ(pintados.veces, 1);
    EXPECT_EQ(texto.Caption(), "40%");
    // The text sits at the middle of a bar filled to 40 percent, that is 0.2 of the full 4995
    // twips, or 999 twips from its left edge.
    EXPECT_NEAR(texto.Left() + texto.Width() / 2,
                control(g, "lblProgreso").Left() + clsGestorProgreso::kAnchoBarra * 0.2,
                2 * ui::kTwipsPerPixel);
    barra->removeEventFilter(&pintados);
}

TEST_F(ProgresoTest, ReleaseClosesWithoutAskingAndRestoresThePointer) {
    {
        // The inner block ends the manager's life before the checks, so its destructor has already
        // unloaded the window and reset the pointer.
        clsGestorProgreso g;
        g.Mostrar();
        EXPECT_TRUE(g.ventana().Visible());
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(ui::screenMousePointer(), ui::vbDefault);
}

}  // namespace
}  // namespace korva
