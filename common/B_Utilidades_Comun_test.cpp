#include "common/B_Utilidades_Comun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "testing/support.h"

namespace korva {
namespace {

TEST(B_Utilidades_Comun, EnterBecomesATabKeyPress) {
    korva::testing::ensureQtApp();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    QApplication::processEvents();
    int16_t key = 13;
    B_Utilidades_Comun::EnviarTecla_Tab(key);
    QApplication::processEvents();
    EXPECT_EQ(key, 0);
    EXPECT_EQ(QApplication::focusWidget(), second);

    // Without a control that has the focus nothing is sent, and the key is dropped all the same.
    window.hide();
    QApplication::processEvents();
    key = 13;
    B_Utilidades_Comun::EnviarTecla_Tab(key);
    EXPECT_EQ(key, 0);
}

}  // namespace
}  // namespace korva
