// The focus of a window whose controls are disabled for a while (a run), and of a main window
// whose child window's controls are: it comes back to the control the user was on, and the
// child windows keep their order.
#include "platform/ui/internal/activation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/repaint.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

class Activacion : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        testing::sink();
    }
};

// A modal window over the active window, closed once it is active.
bool mostrarCaja(const char* p_strNombre) {
    Form caja(p_strNombre);
    bool activa = false;
    QTimer::singleShot(0, caja.window(), [&] {
        activa = QTest::qWaitFor([&] { return caja.window()->isActiveWindow(); }, 2000);
        caja.Hide();
    });
    caja.Show(vbModal);
    return activa;
}

std::string nombreDeFoco(const std::vector<CommandButton*>& p_botones) {
    const QWidget* foco = QApplication::focusWidget();
    for (const CommandButton* b : p_botones)
        if (b->widget() == foco) return b->Name() + std::to_string(b->arrayIndex());
    return foco ? foco->metaObject()->className() : "nothing";
}

// A window with three buttons, the focus on the last one. What happens while it is away, then
// its controls enabled again: the focus comes back to it unless the user or the program put it
// on another control meanwhile.
TEST_F(Activacion, AControlDisabledWithTheFocusTakesItBackOnceEnabledAgain) {
    struct Caso {
        const char* nombre;
        bool todos;        // every control disabled, else the focused one only
        bool ventana;      // the window itself disabled as well
        bool caja;         // a box over the window meanwhile
        const char* otro;  // "click", "tab" or "program": the focus put elsewhere meanwhile
        int foco;          // the button with the focus at the end
    };
    const Caso casos[] = {
        {"a box over the window meanwhile", true, false, true, "", 2},
        {"the window disabled meanwhile", false, true, false, "", 2},
        {"the window and its controls disabled", true, true, false, "", 2},
        {"a click on another button meanwhile", false, false, false, "click", 0},
        {"Tab from the button it went on to", false, false, false, "tab", 1},
        {"the program's choice of another button", false, false, false, "program", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Form f("frmVentana");
        std::vector<CommandButton*> botones;
        for (int32_t i = 0; i < 3; ++i) {
            auto& b = f.add<CommandButton>("cmd", i);
            b.Move(120 + 1500.0 * i, 120, 1400, 400);
            botones.push_back(&b);
        }
        f.Show();
        f.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
        botones[2]->SetFocus();
        ASSERT_EQ(QApplication::focusWidget(), botones[2]->widget());
        for (CommandButton* b : botones)
            if (c.todos || b == botones[2]) b->setEnabled(false);
        if (c.ventana) f.window()->setEnabled(false);
        if (c.caja) {
            ASSERT_TRUE(mostrarCaja("frmCaja"));
        }
        const std::string otro = c.otro;
        if (otro == "click") QTest::mouseClick(botones[0]->widget(), Qt::LeftButton);
        if (otro == "tab") {
            // Gone on to the first button, Tab takes it to the second.
            ASSERT_EQ(QApplication::focusWidget(), botones[0]->widget());
            QTest::keyClick(botones[0]->widget(), Qt::Key_Tab);
        }
        if (otro == "program") botones[1]->SetFocus();
        if (c.ventana) f.window()->setEnabled(true);
        for (CommandButton* b : botones) b->setEnabled(true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.window()->isActiveWindow(); }, 2000));
        EXPECT_EQ(nombreDeFoco(botones), "cmd" + std::to_string(c.foco));
        f.Unload();
    }
}

// The child windows of a main window, from the bottom to the top.
std::vector<std::string> apiladas(MdiForm& p_principal) {
    std::vector<std::string> nombres;
    auto* area = static_cast<QMdiArea*>(p_principal.clientArea());
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        for (Form* f : p_principal.children())
            if (f->window()->parentWidget() == sub) nombres.push_back(f->Name());
    return nombres;
}

// A run from the child window on top disables that child's controls, shows a dialog over the
// main window and closes it: the main window made active again keeps its child windows in their
// order and gives the keys to the child on top (not to the other child's button, which Tab
// would reach first), and once the controls are enabled again the focus is back on the button
// that started the run.
TEST_F(Activacion, AMainWindowMadeActiveAgainKeepsTheChildWindowOnTopInFront) {
    MdiForm principal("MDIPrincipal");
    principal.Show();
    principal.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.window()));
    Form lista("frmLista", FormOptions{true}), declaracion("frmDeclaracion", FormOptions{true});
    lista.add<CommandButton>("cmdModificar").setCaption("&Modificar");
    auto& imprimir = declaracion.add<CommandButton>("cmdImprimir");
    imprimir.setCaption("&Imprimir");
    auto& aceptar = declaracion.add<CommandButton>("cmdAceptar");
    aceptar.setCaption("&Aceptar");
    aceptar.Move(1600, 0, 1200, 400);
    lista.Show();
    declaracion.Show();
    imprimir.SetFocus();
    const std::vector<std::string> antes = apiladas(principal);
    ASSERT_EQ(antes, (std::vector<std::string>{"frmLista", "frmDeclaracion"}));
    for (Control* c : declaracion.Controls()) c->setEnabled(false);
    ASSERT_TRUE(mostrarCaja("frmOpciones"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return principal.window()->isActiveWindow(); }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(apiladas(principal), antes);
    // The keys are for the child on top, not for a control of the other one.
    const QWidget* foco = QApplication::focusWidget();
    const QWidget* marco = declaracion.window()->parentWidget();
    EXPECT_TRUE(foco && (foco == marco || marco->isAncestorOf(foco)));
    for (Control* c : declaracion.Controls()) c->setEnabled(true);
    EXPECT_EQ(QApplication::focusWidget(), imprimir.widget());
    EXPECT_EQ(apiladas(principal), antes);
    declaracion.Unload();
    lista.Unload();
    principal.Unload();
}

// While the program waits for another program its shown windows are disabled, and given back as
// they were once it is over: a window that was disabled before stays so.
TEST_F(Activacion, TheWindowsAreDisabledWhileTheProgramWaitsForAnotherOne) {
    Form una("frmUna"), otra("frmOtra"), deshabilitada("frmDeshabilitada");
    for (Form* f : {&una, &otra, &deshabilitada}) f->Show();
    deshabilitada.window()->setEnabled(false);
    std::vector<bool> durante;
    int vueltas = 0;
    waitRepainting(
        [&] {
            if (vueltas++ == 1)
                for (Form* f : {&una, &otra, &deshabilitada})
                    durante.push_back(f->window()->isEnabled());
            return vueltas < 3;
        },
        5);
    EXPECT_EQ(durante, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(una.window()->isEnabled());
    EXPECT_TRUE(otra.window()->isEnabled());
    EXPECT_FALSE(deshabilitada.window()->isEnabled());
    deshabilitada.window()->setEnabled(true);
    for (Form* f : {&una, &otra, &deshabilitada}) f->Unload();
}

}  // namespace
}  // namespace korva::platform::ui
