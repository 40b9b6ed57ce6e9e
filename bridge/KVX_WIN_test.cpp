#include "bridge/KVX_WIN.h"

#include <gtest/gtest.h>

#include <QFrame>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

// The list views of a window get their fixed single border back; other controls are left
// alone.
TEST(KVX_WIN, RefreshingTheBordersSetsEveryListViewsBorderAgain) {
    korva::testing::ensureQtApp();
    ui::Form frm("frmBordes");
    auto& lista = frm.add<ui::ListView>("lvDetalles");
    auto& etiqueta = frm.add<ui::Label>("lblNota");
    frm.Load();
    auto* marco = qobject_cast<QFrame*>(lista.widget());
    ASSERT_NE(marco, nullptr);
    marco->setFrameShape(QFrame::NoFrame);
    KVX_WIN::RefrescarBordesControles(frm);
    EXPECT_NE(marco->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(etiqueta.BorderStyle(), 0);
    frm.Unload();
}

}  // namespace
}  // namespace korva
