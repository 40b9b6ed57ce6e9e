#include "platform/ui/pointer.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(failureOf([&] { setMousePointer(enlace, 7); }), 380);
    auto& reloj = f.add<Timer>("tmr");
    EXPECT_EQ(failureOf([&] { setMousePointer(reloj, vbPointerLink); }), 438);
}

}  // namespace
}  // namespace korva::platform::ui
