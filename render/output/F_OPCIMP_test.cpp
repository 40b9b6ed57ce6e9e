/*
 * Drives the print options window through its public handlers and checks the pages, printer and
 * copies it hands back. The fixture replaces the system printers with two recording ones and
 * captures message boxes, so the cases need no printer and no user. Tests open a window with
 * chosen bounds, pick an option, set texts and call cmd_Click. The last test also works through
 * the real page list window.
 */
#include "render/output/F_OPCIMP.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "render/output/output_windows_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace print = platform::print;
namespace ui = platform::ui;
using output_testing::numbers;

class F_OPCIMPTest : public ::testing::Test {
protected:
    // The Qt application has to exist before a window is created, so it comes first.
    void SetUp() override {
        korva::testing::ensureQtApp();
        print::installRecordingPrinters({"Láser Planta 1", "Color"});
        boxes = &korva::testing::sink();
        output_testing::addWindowMessages(pi);
    }
    // Puts the system printers back, since the recording ones would otherwise stay installed for
    // later tests.
    void TearDown() override { print::installSystemPrinters(); }

    // Sets the inputs before Show because loading the window checks the bounds and looks up the
    // printer. Show is not modal here, so the test keeps control.
    std::unique_ptr<F_OPCIMP> open(int32_t min = 1, int32_t max = 12, int32_t current = 3,
                                   const std::string& printer = {}) {
        auto w = std::make_unique<F_OPCIMP>();
        w->objGestorMensajes = pi.objGesMensajes();
        w->lngPaginaMin = min;
        w->lngPaginaMax = max;
        w->lngPaginaActual = current;
        w->strImpresora = printer;
        w->colPaginasDocumento = output_testing::pageIndex(max);
        w->Show();
        return w;
    }
    // Calls the click handler explicitly, so enabling the range controls does not depend on
    // setValue raising the event.
    void choose(F_OPCIMP& w, int32_t option) {
        w.control("optOpciones", option).setValue(true);
        w.optOpciones_Click(option);
    }

    output_testing::FakePrintProcessor pi;
    ui::ScriptedSink* boxes = nullptr;
};

struct RangeCase {
    const char* text;
    std::vector<int32_t> pages;  // empty: refused
};

// Uses the default bounds of 1 to 12, which is why "0" and "13" are refused. "2.5" and "3.5" pin
// down the rounding of halves to even, and "1,2," shows that a trailing comma is tolerated while
// "1,,2" is not.
TEST_F(F_OPCIMPTest, RangeTexts) {
    const RangeCase cases[] = {
        {"1, 5, 4-8", {1, 5, 4, 5, 6, 7, 8}},
        {"  3 - 3  ", {3}},
        {"8-4", {}},
        {"4-", {}},
        {"-4", {}},
        {"1,,2", {}},
        {"1,2,", {1, 2}},
        {"0", {}},
        {"13", {}},
        {"2.5", {2}},
        {"3.5", {4}},
        {"", {}},
        {"dos", {}},
        {"1-2-3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The message box record is shared by the whole loop, so it is emptied before each case
        // for the count of one to hold.
        boxes->clear();
        auto w = open();
        choose(*w, 2);
        w->txtRango().setText(c.text);
        w->cmd_Click(0);
        if (c.pages.empty()) {
            EXPECT_FALSE(w->booAceptar);
            EXPECT_TRUE(w->isLoaded());
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, "Rango de páginas incorrecto");
            // Cancelling after a refusal must also clear pages collected before the bad part.
            w->cmd_Click(1);
            EXPECT_FALSE(w->booAceptar);
            EXPECT_EQ(w->colPaginas->Count(), 0);
        } else {
            EXPECT_TRUE(w->booAceptar);
            EXPECT_EQ(numbers(*w->colPaginas), c.pages);
            EXPECT_TRUE(boxes->shown().empty());
        }
    }
}

TEST_F(F_OPCIMPTest, CurrentAndAllPages) {
    auto w = open(1, 4, 3);
    EXPECT_EQ(w->Caption(), "Opciones de impresión");
    EXPECT_FALSE(w->txtRango().Enabled());
    w->cmd_Click(0);
    EXPECT_EQ(numbers(*w->colPaginas), std::vector<int32_t>{3});
    w = open(1, 4, 3);
    choose(*w, 1);
    w->cmd_Click(0);
    EXPECT_EQ(numbers(*w->colPaginas), (std::vector<int32_t>{1, 2, 3, 4}));
    w = open(1, 4, 7);  // a current page outside the bounds prints nothing
    w->cmd_Click(0);
    EXPECT_TRUE(w->booAceptar);
    EXPECT_EQ(w->colPaginas->Count(), 0);

    w = open(1, 4, 1);
    choose(*w, 2);
    EXPECT_TRUE(w->txtRango().Enabled());
    EXPECT_TRUE(w->control("cmdRango").Enabled());
    choose(*w, 0);
    EXPECT_FALSE(w->control("lblRango").Enabled());
}

// The three cases cover no printer asked for, a name differing in case and spaces, and an unknown
// name that falls back to the first printer.
TEST_F(F_OPCIMPTest, PrinterChoice) {
    struct Case {
        const char* asked;
        const char* chosen;
    };
    const Case cases[] = {
        {"", "Láser Planta 1"}, {"  color ", "Color"}, {"Otra", "Láser Planta 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        auto w = open(1, 2, 1, c.asked);
        EXPECT_EQ(w->cboImpresoras().ListCount(), 2);
        EXPECT_TRUE(w->control("cmd", 0).Enabled());
        w->cmd_Click(0);
        EXPECT_EQ(w->strImpresora, c.chosen);
    }
    print::installRecordingPrinters({});
    EXPECT_FALSE(open()->control("cmd", 0).Enabled());
    // With a printer installed again, only the page bounds can keep Accept disabled in the two
    // checks that follow: a minimum of 0, then a maximum below the minimum.
    print::installRecordingPrinters({"A"});
    EXPECT_FALSE(open(0, 3)->control("cmd", 0).Enabled());
    EXPECT_FALSE(open(3, 2)->control("cmd", 0).Enabled());
}

// An empty text and "-4" are raised to 1, and "250" is lowered to 99. The window is accepted in
// each case instead of showing an error.
TEST_F(F_OPCIMPTest, CopiesStayBetweenOneAndNinetyNine) {
    const std::pair<const char*, int32_t> cases[] = {
        {"1", 1}, {"3", 3}, {"2.5", 2}, {"7 copias", 7}, {"0", 1}, {"", 1}, {"-4", 1}, {"250", 99}};
    for (const auto& [typed, copies] : cases) {
        SCOPED_TRACE(typed);
        auto w = open();
        w->txtCopias().setText(typed);
        w->cmd_Click(0);
        EXPECT_TRUE(w->booAceptar);
        EXPECT_EQ(w->lngCopias, copies);
    }
}

TEST_F(F_OPCIMPTest, PagesPickedFromTheList) {
    auto w = open(1, 8);
    choose(*w, 2);
    // The page list opens modal: tick pages 7, 2 and 3 in it and accept.
    output_testing::whenShown([](QWidget* top) {
        auto* tree = top->findChild<QTreeWidget*>();
        // The count of 8 rows matches the document opened above and tells that the page list is
        // filled.
        if (!tree || tree->topLevelItemCount() != 8) return false;
        // Rows count from 0 and pages from 1. The ticks are set out of order on purpose: the
        // expected text "2, 3, 7" shows that the list returns document order.
        for (int row : {7, 2, 3}) tree->topLevelItem(row - 1)->setCheckState(0, Qt::Checked);
        for (auto* button : top->findChildren<QPushButton*>())
            if (button->text() == "&Aceptar") button->click();
        return true;
    });
    // This call blocks until the list closes, so the action that ticks and accepts had to be
    // registered before it.
    w->cmdRango_Click();
    EXPECT_EQ(w->txtRango().Text(), "2, 3, 7");
    w->cmd_Click(0);
    EXPECT_EQ(numbers(*w->colPaginas), (std::vector<int32_t>{2, 3, 7}));
    EXPECT_TRUE(boxes->shown().empty());
}

}  // namespace
}  // namespace korva
