/*
 * Runs the page list window without a user: the tests open it on a made-up page index, select or
 * tick rows directly, and call the click handlers. They then check the result fields, whether the
 * window is still loaded, and the message boxes caught by the scripted sink. The shared open()
 * helper sets the window's fields, shows it and activates it, in that order. The last test does
 * these steps by hand in order to leave the page index unset.
 */
#include "render/output/F_LISTA_PAGINAS.h"

#include <gtest/gtest.h>

#include "platform/ui/listview.h"
#include "render/output/FakePrintProcessor_testing.h"
#include "render/output/output_windows_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

using output_testing::numbers;
using output_testing::pageIndex;

// Makes the protected Form_Activate callable, so a test can trigger the filling of the list
// itself.
class ListWindow : public F_LISTA_PAGINAS {
public:
    using F_LISTA_PAGINAS::Form_Activate;
};

class F_LISTA_PAGINASTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        // Puts the texts the window asks for into the message table of pi, which open() then
        // passes on.
        output_testing::addWindowMessages(pi);
    }
    // Opens the window on n pages.
    std::unique_ptr<ListWindow> open(int32_t pages, bool selection, int32_t selected = 0,
                                     const std::string& title = {}) {
        auto w = std::make_unique<ListWindow>();
        w->objGesMensajes = pi.objGesMensajes();
        w->colPaginas = pageIndex(pages);
        w->booModoSeleccion = selection;
        w->lngPaginaSeleccionada = selected;
        w->strTituloAlternativo = title;
        // The fields have to be set by now, because loading reads the mode and title, and
        // activation reads the pages and the selected row.
        w->Show();
        // Harmless if Show has already activated the window, since the list is filled on the first
        // activation alone.
        w->Form_Activate();
        return w;
    }
    output_testing::FakePrintProcessor pi;
    platform::ui::ScriptedSink* boxes = nullptr;
};

TEST_F(F_LISTA_PAGINASTest, RowsColumnsAndTexts) {
    auto w = open(3, false);
    auto& lv = w->lvPaginas();
    ASSERT_EQ(lv.ListItemCount(), 3);
    EXPECT_EQ(lv.ListItems(2).Text(), "2");
    // SubItems(1) is the second column; the first is the item's own text.
    EXPECT_EQ(lv.ListItems(2).SubItems(1), "H2");
    EXPECT_EQ(lv.ListItems(2).SubItems(2), "Hoja número 2");
    ASSERT_EQ(lv.ColumnHeaderCount(), 3);
    EXPECT_EQ(lv.ColumnHeaders(1).Text(), "Pos.");
    EXPECT_EQ(lv.ColumnHeaders(1).Alignment(), platform::ui::lvwColumnLeft);
    EXPECT_EQ(lv.ColumnHeaders(2).Alignment(), platform::ui::lvwColumnCenter);
    EXPECT_EQ(lv.ColumnHeaders(1).Width(), 800);
    EXPECT_FALSE(lv.Checkboxes());
    // The constructor's caption ends in " _"; the loaded message text has replaced it.
    EXPECT_EQ(w->Caption(), "Páginas del documento");
    EXPECT_EQ(w->control("cmd", 0).Caption(), "&Aceptar");
    EXPECT_TRUE(boxes->shown().empty());

    EXPECT_EQ(open(1, false, 0, "Elija una hoja")->Caption(), "Elija una hoja");
}

TEST_F(F_LISTA_PAGINASTest, TheRowSelectedAtOpening) {
    struct Case {
        int32_t asked;
        int32_t selected;
    };
    // On 5 pages: a valid row is kept, 0 falls back on the first row, and 9 lies past the end and
    // selects nothing.
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{9, 0}}) {
        SCOPED_TRACE(c.asked);
        auto w = open(5, false, c.asked);
        int32_t selected = 0;
        // Going downwards leaves the lowest selected row in the variable, or 0 if there is none.
        for (int32_t row = 5; row >= 1; --row)
            if (w->lvPaginas().ListItems(row).Selected()) selected = row;
        EXPECT_EQ(selected, c.selected);
    }
}

TEST_F(F_LISTA_PAGINASTest, AcceptingOnePage) {
    // Asking for row 9 of 5 is the way to open the window with nothing selected.
    auto w = open(5, false, 9);
    w->cmd_Click(0);  // nothing selected: the window stays
    EXPECT_FALSE(w->booAceptar);
    EXPECT_TRUE(w->isLoaded());
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Seleccione una página");
    // The refused accept has not overwritten the caller's value.
    EXPECT_EQ(w->lngPaginaSeleccionada, 9);

    w->lvPaginas().ListItems(4).setSelected(true);
    // Selecting row 2 after row 4 moves the selection, so the double click accepts page 2.
    w->lvPaginas().ListItems(2).setSelected(true);
    w->lvPaginas_DblClick();
    EXPECT_TRUE(w->booAceptar);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(w->lngPaginaSeleccionada, 2);

    auto c = open(5, false, 4);
    // Cancelling closes the window and leaves the page number passed in, 4, as it was.
    c->cmd_Click(1);
    EXPECT_FALSE(c->booAceptar);
    EXPECT_EQ(c->lngPaginaSeleccionada, 4);
    EXPECT_FALSE(c->isLoaded());
}

TEST_F(F_LISTA_PAGINASTest, TickedPagesInListOrder) {
    auto w = open(8, true);
    EXPECT_TRUE(w->lvPaginas().Checkboxes());
    // In selection mode no row is preselected, although lngPaginaSeleccionada is 0, which would
    // pick row 1 in the other mode.
    for (int32_t row = 1; row <= 8; ++row) EXPECT_FALSE(w->lvPaginas().ListItems(row).Selected());
    w->cmd_Click(0);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Marque las páginas");
    EXPECT_TRUE(w->isLoaded());
    // Ticked out of order on purpose: the result must be 2, 3, 7, the order of the list.
    for (int32_t row : {7, 2, 3}) w->lvPaginas().ListItems(row).setChecked(true);
    w->cmd_Click(0);
    EXPECT_TRUE(w->booAceptar);
    EXPECT_EQ(numbers(*w->colPaginasSeleccionadas), (std::vector<int32_t>{2, 3, 7}));
}

// With colPaginas left null the window opens with no rows, and accepting is refused with the same
// message as when no row is selected.
TEST_F(F_LISTA_PAGINASTest, NoPagesGiveAnEmptyList) {
    auto w = std::make_unique<ListWindow>();
    w->objGesMensajes = pi.objGesMensajes();
    w->Show();
    w->Form_Activate();
    EXPECT_EQ(w->lvPaginas().ListItemCount(), 0);
    w->cmd_Click(0);
    EXPECT_FALSE(w->booAceptar);
    EXPECT_EQ(boxes->shown().back().text, "Seleccione una página");
}

}  // namespace
}  // namespace korva
