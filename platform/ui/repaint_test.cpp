#include "platform/ui/repaint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include "testing/paint_counter.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using testing::Contador;

// While another program runs, a part of a window that has to be drawn again is drawn.
TEST(Repintado, AWindowRepaintsWhileTheWaitGoesOn) {
    testing::ensureQtApp();
    Contador w;
    w.resize(200, 100);
    w.show();
    waitRepainting([n = 0]() mutable { return ++n < 3; }, 5);
    const int antes = w.pintadas;
    w.update();
    int vueltas = 0;
    waitRepainting([&] { return ++vueltas < 4; }, 5);
    EXPECT_EQ(vueltas, 4);
    EXPECT_GT(w.pintadas, antes);
}

// A press of the mouse on a button and a Space on it, as the window system hands them in.
void pulsar(QPushButton& p_boton) {
    const QPointF centro(p_boton.width() / 2.0, p_boton.height() / 2.0);
    const QPointF global = p_boton.mapToGlobal(centro);
    QCoreApplication::postEvent(
        &p_boton, new QMouseEvent(QEvent::MouseButtonPress, centro, global, Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        &p_boton, new QMouseEvent(QEvent::MouseButtonRelease, centro, global, Qt::LeftButton,
                                  Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        &p_boton, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    QCoreApplication::postEvent(
        &p_boton, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
}

// A click and a key given while another program runs are dropped: nothing happens once the
// wait is over. The same input outside a wait presses the button twice.
TEST(Repintado, InputGivenDuringTheWaitIsDroppedNotKept) {
    testing::ensureQtApp();
    QPushButton boton("Salir");
    boton.resize(120, 40);
    boton.show();
    boton.setFocus();
    QApplication::setActiveWindow(&boton);
    int pulsaciones = 0;
    QObject::connect(&boton, &QPushButton::clicked, [&] { ++pulsaciones; });
    int vueltas = 0;
    waitRepainting(
        [&] {
            if (vueltas++ == 0) pulsar(boton);
            return vueltas < 4;
        },
        5);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(pulsaciones, 0);
    pulsar(boton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(pulsaciones, 2);
}

}  // namespace
}  // namespace korva::platform::ui
