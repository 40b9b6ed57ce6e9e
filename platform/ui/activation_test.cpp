// The windows while the program waits for another program, and a main window whose child
// window's controls are disabled for a while (a run): the child windows keep their order.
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
// would reach first).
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
