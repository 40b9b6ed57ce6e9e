#include "platform/ui/repaint.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korva::platform::ui
