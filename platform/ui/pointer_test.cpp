/*
 * Checks that the link pointer belongs to one control, that wrong uses fail with their error
 * numbers, and that a label reports clicks properly. The click test sends a press and a release to
 * the label's widget and counts the calls of its handler.
 */
#include "platform/ui/pointer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using korva::testing::failureOf;

TEST(ControlPointer, TheLinkPointerShowsOverItsControlOnly) {
    korva::testing::ensureQtApp();
    Form f("frmPuntero");
    auto& enlace = f.add<Label>("lblEnlace");
    auto& otra = f.add<Label>("lblOtra");
    EXPECT_EQ(MousePointer(enlace), vbPointerDefault);
    setMousePointer(enlace, vbPointerLink);
    EXPECT_EQ(MousePointer(enlace), vbPointerLink);
    EXPECT_EQ(enlace.widget()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(MousePointer(otra), vbPointerDefault);
    setMousePointer(enlace, vbPointerDefault);
    EXPECT_EQ(MousePointer(enlace), vbPointerDefault);
    // 7 is a valid shape number for setMousePointerShape, but this function takes just the default
    // and the link.
    EXPECT_EQ(failureOf([&] { setMousePointer(enlace, 7); }), 380);
    // A timer has no widget to carry a cursor, hence 438.
    auto& reloj = f.add<Timer>("tmr");
    EXPECT_EQ(failureOf([&] { setMousePointer(reloj, vbPointerLink); }), 438);
}

// A press at one point of the widget and the release at another.
void pulsar(QWidget* w, QPoint abajo, QPoint arriba, Qt::MouseButton boton = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, abajo, w->mapToGlobal(abajo), boton, boton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // Goes to the same widget even when the point lies outside it, as Qt does while a button is
    // held. The button is named as the cause but no longer listed as held.
    QMouseEvent release(QEvent::MouseButtonRelease, arriba, w->mapToGlobal(arriba), boton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

TEST(ControlPointer, ALabelReportsALeftClickThatEndsInsideIt) {
    korva::testing::ensureQtApp();
    Form f("frmEtiqueta");
    auto& l = f.add<Label>("lblEnlace");
    l.Move(0, 0, 1500, 300);
    int clicks = 0;
    l.onClick = [&] { ++clicks; };
    f.Show();
    const QPoint dentro(5, 5);
    pulsar(l.widget(), dentro, dentro);
    EXPECT_EQ(clicks, 1);
    // The label is 1500 twips wide, 100 pixels, so x = 500 is well past its edge.
    pulsar(l.widget(), dentro, QPoint(500, 5));  // released outside
    pulsar(l.widget(), dentro, dentro, Qt::RightButton);
    // Still 1: neither the release outside nor the right button counted.
    EXPECT_EQ(clicks, 1);
    f.Unload();
}

}  // namespace
}  // namespace korva::platform::ui
